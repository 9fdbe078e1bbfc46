/*
 * Checks the rules behind the kit's inputs and popups by calling them straight from C++, with no
 * QML loaded. Rules with many combinations are walked as a table: a row holds the inputs and the
 * expected result, and its name or inputs are streamed into the failure message to tell which row
 * broke. Popups are covered in two steps, first the height a list may take beside its leader, then
 * its placement, because a list cut to that height must also land without covering the leader.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/storage/preference_store.h"
#include "ui_kit/inputs/custom_text_field_rules.h"
#include "ui_kit/inputs/velmar_input_decoration.h"
#include "ui_kit/inputs/velmar_password_popup_code.h"
#include "ui_kit/kit_fields.h"
#include "ui_kit/popup/popup_placement.h"
#include "ui_kit/theme/velmar_color.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

using PopupPlacement::FollowerAnchor;

// The list opens under the leader and lines up with the leader's horizontal centre; the follower
// anchor says which point of the list's top edge sits there. Each axis falls back on its own:
// first to the other side of the leader, then to a window edge if that side is too small as well.
TEST(PopupPlacementTest, ListsStayInsideTheOverlay) {
  const QSizeF overlay(800, 600);
  struct Case {
    const char* name;
    QRectF leader;
    QSizeF list;
    FollowerAnchor anchor;
    QPointF expected;
  };
  // Row one: the leader spans 100 to 148, so its centre is 124, and a 200-wide list centred there
  // starts at 24. In the third row 548 + 150 passes 600, so the list ends at the leader's top: 500
  // - 150 = 350. In the fourth neither side holds 580, which leaves 600 - 580 = 20, overlapping
  // the leader.
  const std::vector<Case> cases = {
      {"fits: top centre under the anchor", {100, 100, 48, 48}, {200, 150}, FollowerAnchor::topCenter, {24, 148}},
      {"top right ends at the anchor's centre", {300, 100, 48, 48}, {200, 150}, FollowerAnchor::topRight, {124, 148}},
      {"past the bottom: above the anchor", {100, 500, 48, 48}, {200, 150}, FollowerAnchor::topCenter, {24, 350}},
      {"fits neither way: on the bottom edge", {100, 100, 48, 48}, {200, 580}, FollowerAnchor::topCenter, {24, 20}},
      {"past the right edge: left of the anchor", {700, 100, 48, 48}, {200, 150}, FollowerAnchor::topCenter,
       {500, 148}},
      {"left of the anchor would start off-window: on the right edge", {150, 100, 48, 48}, {760, 150},
       FollowerAnchor::topLeft, {40, 148}},
      {"right of the anchor would end off-window: on the left edge", {150, 100, 48, 48}, {760, 150},
       FollowerAnchor::topCenter, {0, 148}},
      {"past the left edge: right of the anchor", {0, 100, 48, 48}, {200, 150}, FollowerAnchor::topRight,
       {48, 148}},
  };
  for (const Case& c : cases) {
    const QRectF placed = PopupPlacement::place(c.leader, c.list, overlay, c.anchor, false);
    EXPECT_EQ(placed.topLeft(), c.expected) << c.name;
    // Without forced width, placing may move a list but must not resize it, not even the 760-wide
    // ones.
    EXPECT_EQ(placed.size(), c.list) << c.name;
  }
}

TEST(PopupPlacementTest, ForcedWidthOpensStraightUnderTheAnchorWhereverItSits) {
  // The last position is the tight one: 560 + 240 = 800 touches the right edge and must still
  // count as fitting.
  for (double x : {0.0, 40.0, 300.0, 560.0}) {
    const QRectF leader(x, 60, 240, 40);
    // The last argument forces the width: the list asks for 120 and gets the leader's 240, while
    // its height of 300 stays.
    const QRectF placed = PopupPlacement::place(leader, {120, 300}, {800, 600}, FollowerAnchor::topCenter, true);
    EXPECT_EQ(placed, QRectF(x, 100, 240, 300)) << x;
  }
}

TEST(PopupPlacementTest, AListTooTallForOneSideKeepsTheRoomOfTheSideWithMore) {
  struct Case {
    const char* name;
    QRectF leader;
    double wanted;
    double expected;
  };
  // Room above is the leader's top, room under is 600 minus its bottom. A leader from 300 to 340
  // leaves 300 above and 260 under, so a wanted 500 is cut to 300. In the last row the bottom is
  // at 620, which makes the room under negative, and the 580 above is used.
  const std::vector<Case> cases = {
      {"fits under: whole", {0, 100, 200, 40}, 300, 300},
      {"fits only above: whole", {0, 400, 200, 40}, 300, 300},
      {"more room above: cut to it", {0, 300, 200, 40}, 500, 300},
      {"more room under: cut to it", {0, 200, 200, 40}, 500, 360},
      {"equal room: under, cut to it", {0, 280, 200, 40}, 500, 280},
      {"leader past the bottom: above", {0, 580, 200, 40}, 700, 580},
  };
  for (const Case& c : cases) {
    const double height = PopupPlacement::heightBeside(c.leader, c.wanted, 600);
    EXPECT_EQ(height, c.expected) << c.name;
    // Placed with that height, the list fits the window and leaves the leader uncovered.
    const QRectF placed =
        PopupPlacement::place(c.leader, {200, height}, {800, 600}, FollowerAnchor::topLeft, true);
    EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(placed)) << c.name;
    // Touching the leader is allowed, hence the inclusive comparisons: a list cut to its side's
    // room fills it exactly.
    EXPECT_TRUE(placed.top() >= c.leader.bottom() || placed.bottom() <= c.leader.top()) << c.name;
  }
}

class DecorationTest : public ::testing::Test {
 protected:
  const VelmarThemeData theme = VelmarTheme::themeData();
  // Refers into the theme member above, so that member has to be declared, and thereby
  // initialised, first.
  const VelmarColorScheme& kit = theme.kitColors;
};

// Precedence of the label colour: disabled comes before focus, error before focus, and the
// caller's own style applies when none of these holds.
TEST_F(DecorationTest, LabelColourFollowsTheState) {
  VelmarInputDecoration d;
  d.labelText = QStringLiteral("Name");
  d.labelStyle = VelmarTextStyle().withColor(QColor(0xFF112233));
  d.focusColor = QColor(0xFF00AA00);
  struct Case {
    const char* name;
    bool error, focused, enabled;
    QColor expected;
  };
  const std::vector<Case> cases = {
      {"disabled dims whatever the style", false, false, false, VelmarColor::withAlpha(kit.onSurfaceVariant, 140)},
      {"disabled with focus is still dimmed", false, true, false,
       VelmarColor::withAlpha(kit.onSurfaceVariant, 140)},
      {"enabled unfocused keeps the style's", false, false, true, QColor(0xFF112233)},
      {"focused takes the focus colour", false, true, true, QColor(0xFF00AA00)},
      {"error takes the error style's", true, true, true, kit.error},
  };
  for (const Case& c : cases) {
    const auto r = VelmarResolvedDecoration::resolve(theme, d, c.error, c.focused, c.enabled);
    EXPECT_EQ(r.labelStyle.color(), c.expected) << c.name;
  }
  d.suffixIconColor = QColor(0xFF445566);
  // The dimming replaces the alpha of a caller's suffix icon colour too, here fully opaque before
  // resolving.
  EXPECT_EQ(VelmarResolvedDecoration::resolve(theme, d, false, false, false).suffixIconColor.alpha(), 140);
}

// With left padding present, the 16 moves out of the padding into a gap of its own, so paddingLeft
// reads 0 and leadingGap 16. What fills that gap depends on the prefix: nothing given leaves a
// blank box, a text takes its place, an icon removes both.
TEST_F(DecorationTest, LeftPaddingBecomesALeadingBoxOrThePrefixText) {
  VelmarInputDecoration d;
  auto r = VelmarResolvedDecoration::resolve(theme, d, false, false, true);
  EXPECT_EQ(r.paddingLeft, 0);
  EXPECT_EQ(r.paddingTop, 16);
  EXPECT_EQ(r.leadingGap, 16);
  EXPECT_EQ(r.prefix, VelmarResolvedDecoration::emptyLeadingBox);

  d.prefixText = QStringLiteral("$");
  EXPECT_EQ(VelmarResolvedDecoration::resolve(theme, d, false, false, true).prefix,
            VelmarResolvedDecoration::prefixTextInRow);
  d.prefixText.clear();
  d.hasPrefixIcon = true;
  EXPECT_EQ(VelmarResolvedDecoration::resolve(theme, d, false, false, true).prefix,
            VelmarResolvedDecoration::noPrefix);
  // With zero left padding there is no gap to fill, so the prefix text goes inline. The icon flag
  // is still set from the step above, which shows that the text is considered first here.
  d.contentPadding = QMarginsF(0, 4, -3, 4);
  d.prefixText = QStringLiteral("$");
  r = VelmarResolvedDecoration::resolve(theme, d, false, false, true);
  EXPECT_EQ(r.prefix, VelmarResolvedDecoration::prefixTextInline);
  EXPECT_EQ(r.paddingRight, 0);  // raised to zero
}

TEST_F(DecorationTest, AGivenSuffixWinsOverTheClearButton) {
  VelmarInputDecoration d;
  d.showClear = true;
  EXPECT_EQ(VelmarResolvedDecoration::resolve(theme, d, false, false, true).suffix,
            VelmarResolvedDecoration::clearButton);
  // The clear flag stays on, so both suffixes compete and the given one has to win.
  d.hasSuffixIcon = true;
  EXPECT_EQ(VelmarResolvedDecoration::resolve(theme, d, false, false, true).suffix,
            VelmarResolvedDecoration::givenSuffix);
}

TEST(OutlinedFieldTest, ClearButtonByVisibilityFocusAndError) {
  KitFields* fields = KitFields::create(nullptr, nullptr);
  struct Case {
    int visibility;
    bool focused, showClear, error, expected;
  };
  // With visibility 1 the button shows for the clear flag or an error, without focus. With
  // visibility 0 the clear flag counts once the field is focused, and an error on an unfocused
  // field doesn't bring the button up.
  const std::vector<Case> cases = {
      {1, false, false, false, false}, {1, false, true, false, true},  {1, false, false, true, true},
      {0, false, true, false, false},  {0, true, true, false, true},   {0, false, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fields->outlinedSuffixVisible(c.visibility, c.focused, c.showClear, c.error), c.expected)
        << c.visibility << c.focused << c.showClear << c.error;
  }
}

TEST(CustomTextFieldRulesTest, BordersByStateAndMode) {
  using namespace CustomTextFieldRules;
  struct Case {
    const char* name;
    BorderState state;
    bool underline, noBorder;
    std::optional<QColor> borderColor;
    QColor expected;
  };
  // A dropped border is reported as the transparent colour, not as a missing value; an empty
  // optional in the rows means that the caller gave no colour.
  const QColor clear(Qt::transparent);
  // A caller's colour replaces the focused default but not the error red. Dropping the border
  // spares the red outline, yet removes the red underline and the focused line.
  const std::vector<Case> cases = {
      {"focused default", BorderState::focused, false, false, {}, QColor(0xFF2B63F3)},
      {"focused with the caller's colour", BorderState::focused, false, false, QColor(Qt::green),
       QColor(Qt::green)},
      {"focused error default", BorderState::focusedError, true, false, {}, QColor(0xFFC62828)},
      {"error ignores the caller's colour", BorderState::error, false, false, QColor(Qt::green),
       QColor(0xFFC62828)},
      {"no border keeps the red outline", BorderState::error, false, true, {}, QColor(0xFFC62828)},
      {"no border drops the red underline", BorderState::error, true, true, {}, clear},
      {"no border drops the focused line", BorderState::focused, false, true, {}, clear},
      {"enabled default", BorderState::enabled, true, false, {}, QColor(0xFFEFF1F5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(border(c.state, c.underline, c.noBorder, c.borderColor, std::nullopt).color, c.expected) << c.name;
  }
  // The enabled border is an outline even in underline mode.
  EXPECT_FALSE(border(BorderState::enabled, true, false, {}, {}).underline);
  EXPECT_TRUE(border(BorderState::focused, true, false, {}, {}).underline);
  EXPECT_EQ(width(std::nullopt, 1200), 450);
  // A width that is given is returned as it is; the computed one above applies when there is none.
  EXPECT_EQ(width(600, 1200), 600);
  EXPECT_EQ(inputMethodHints(true, Qt::ImhNone), Qt::ImhDigitsOnly);
  // A caller's tap action replaces the eye's toggle.
  EXPECT_EQ(suffixTap(true, true, false), SuffixTap::callersAction);
  EXPECT_EQ(suffixTap(false, true, true), SuffixTap::toggleObscured);
}

// The comparison is exact: surrounding spaces aren't trimmed, and neither a shorter nor a longer
// code passes.
TEST(VelmarPasswordPopupCodeTest, TheSettingOrTheDefaultComparedExactly) {
  QTemporaryDir dir;
  PreferenceStore store;
  store.open(dir.filePath(QStringLiteral("prefs.json")));
  const VelmarPasswordPopupCode code(store);
  EXPECT_TRUE(code.matches(QStringLiteral("73914")));
  for (const char* wrong : {"", " 73914", "73914 ", "7391", "739140"}) {
    EXPECT_FALSE(code.matches(QString::fromLatin1(wrong))) << wrong;
  }
  // The code object already exists when the setting changes, so it must look the setting up when
  // matching rather than keep what it saw at construction. Once set, the setting replaces the
  // default instead of adding a second accepted code.
  store.set(VelmarPasswordPopupCode::kSettingKey, "51515");
  EXPECT_TRUE(code.matches(QStringLiteral("51515")));
  EXPECT_FALSE(code.matches(QStringLiteral("73914")));
}

}  // namespace

namespace {

TEST(MenuItemOverlayTest, HoverAndPressWinOverTheSelectedTint) {
  KitFields* fields = KitFields::create(nullptr, nullptr);
  const VelmarThemeData theme = VelmarTheme::themeData();
  const QColor hover = theme.colorScheme.secondaryContainer;
  const QColor tint = VelmarColor::withOpacity(theme.colorScheme.onSurface, 0.12);
  struct Case {
    bool disabled, pressed, hovered, selected;
    QColor expected;
  };
  // Hover and press give the same colour and beat the tint of a selected item. Disabled beats them
  // all: with every flag set the overlay is transparent, as it is with none set.
  const std::vector<Case> cases = {
      {false, false, true, true, hover},  {false, true, false, true, hover},
      {false, false, false, true, tint},  {true, true, true, true, QColor(Qt::transparent)},
      {false, false, false, false, QColor(Qt::transparent)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fields->menuItemOverlay(c.disabled, c.pressed, c.hovered, c.selected), c.expected)
        << c.disabled << c.pressed << c.hovered << c.selected;
  }
}

}  // namespace
