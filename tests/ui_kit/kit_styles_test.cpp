/*
 * Checks the kit's style rules as plain functions, without loading QML: each test passes a state,
 * size or text and compares the returned colours, measures or pieces with values taken from one
 * shared theme. The button, selection and app bar tests mostly walk tables of cases, which fix
 * which state wins when several are set. The rest covers helpers for highlighting, separators,
 * table columns and captions, with their empty and boundary inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_kit/painters/velmar_checkbox_painter.h"
#include "ui_kit/styles/field_caption.h"
#include "ui_kit/styles/highlighted_text_spans.h"
#include "ui_kit/styles/interleaved.h"
#include "ui_kit/styles/velmar_app_bar_rules.h"
#include "ui_kit/styles/velmar_button_style.h"
#include "ui_kit/styles/velmar_selection_style.h"
#include "ui_kit/styles/velmar_table_columns.h"
#include "ui_kit/theme/velmar_color.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

using Style = VelmarButtonStyle;
using VelmarColor::withOpacity;

const VelmarThemeData kTheme = VelmarTheme::themeData();
// Refers into kTheme, so it has to be defined after it: objects in one file are initialised in the
// order they are written.
const VelmarAmbientColorScheme& c = kTheme.colorScheme;

}  // namespace

// Both disabled and selected are set to prove that disabled wins; the plain outlined button
// afterwards shows the border of 1 that the disabled one loses.
TEST(VelmarButtonStyleRules, DisabledBaseButtonsShowDisabledColoursAndOutlinedLosesItsBorder) {
  for (Style::Variant v : {Style::Variant::filled, Style::Variant::outlined, Style::Variant::text}) {
    const Style s =
        Style::base(v, 56, -1, -1, Style::TipsSize::large, {.disabled = true, .selected = true}, kTheme);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.background, kTheme.disabledColor);
    EXPECT_EQ(s.foreground, withOpacity(c.onSurface, 0.12));
    EXPECT_EQ(s.borderWidth, 0);
  }
  const Style outlined =
      Style::base(Style::Variant::outlined, 56, -1, -1, Style::TipsSize::large, {}, kTheme);
  EXPECT_EQ(outlined.borderWidth, 1);
  EXPECT_EQ(outlined.borderColor, c.outlineVariant);
}

// Selection swaps the background and foreground and leaves the overlay transparent. A press alone
// does the reverse: the foreground stays onSurface and the feedback is a 12 percent primary
// overlay.
TEST(VelmarButtonStyleRules, SelectedTextAndOutlinedButtonsShowThePrimaryFill) {
  for (Style::Variant v : {Style::Variant::outlined, Style::Variant::text}) {
    const Style s = Style::base(v, 56, -1, -1, Style::TipsSize::large, {.selected = true}, kTheme);
    EXPECT_EQ(s.background, c.primary);
    EXPECT_EQ(s.foreground, c.onPrimary);
    EXPECT_EQ(s.overlay.alpha(), 0);
    const Style pressed = Style::base(v, 56, -1, -1, Style::TipsSize::large, {.pressed = true}, kTheme);
    EXPECT_EQ(pressed.overlay, withOpacity(c.primary, 0.12));
    EXPECT_EQ(pressed.foreground, c.onSurface);
  }
}

TEST(VelmarButtonStyleRules, HeightChoosesLabelGapAndDefaultPadding) {
  struct Case {
    double height;
    double label;
    double gap;
    double padH;
  };
  // The measures do not step together: the label stops growing at 64, while the gap grows again at
  // 72 and the horizontal padding changes only there.
  const Case cases[] = {{40, 16, 8, 24}, {56, 20, 8, 24}, {64, 24, 12, 24}, {72, 24, 16, 32}};
  for (const Case& k : cases) {
    // A negative padding asks for the default that belongs to the height; the two arguments are
    // horizontal, then vertical.
    const Style s = Style::base(Style::Variant::filled, k.height, -1, -1, Style::TipsSize::large, {}, kTheme);
    EXPECT_EQ(s.textStyle.pixelSize(), k.label) << k.height;
    EXPECT_EQ(s.iconGap, k.gap) << k.height;
    EXPECT_EQ(s.paddingHorizontal, k.padH) << k.height;
    EXPECT_EQ(s.paddingVertical, 10) << k.height;
    EXPECT_EQ(s.radius, 6);
  }
  // Given paddings replace both defaults, which at height 72 would be 32 and 10.
  const Style given = Style::base(Style::Variant::filled, 72, 5, 3, Style::TipsSize::large, {}, kTheme);
  EXPECT_EQ(given.paddingHorizontal, 5);
  EXPECT_EQ(given.paddingVertical, 3);
  EXPECT_EQ(Style::presetHeight(Style::Preset::xxSmall), 40);
  EXPECT_EQ(Style::presetHeight(Style::Preset::small), 56);
  EXPECT_EQ(Style::presetHeight(Style::Preset::medium), 64);
  // A preset brings its own padding: xxSmall is 40 high with 12 at the sides, where base alone
  // would pick 24 for that height.
  EXPECT_EQ(Style::presetPaddingHorizontal(Style::Preset::xxSmall), 12);
  // The custom preset has no height of its own, which a negative number signals.
  EXPECT_LT(Style::presetHeight(Style::Preset::custom), 0);
}

// The tips variant takes its colours from kitColors, not from colorScheme as the other variants
// do, and here too disabled beats selected.
TEST(VelmarButtonStyleRules, TipsButtonFaceAndPadding) {
  const Style::States disabledSelected{.disabled = true, .selected = true};
  EXPECT_EQ(Style::tipsContent(disabledSelected, kTheme), withOpacity(kTheme.kitColors.onSurface, 0.12));
  EXPECT_EQ(Style::tipsContent({.selected = true}, kTheme), kTheme.kitColors.onPrimary);
  EXPECT_EQ(Style::tipsContent({}, kTheme), kTheme.kitColors.onSurface);
  // The size argument decides the vertical padding: large gets 16 and medium gets 0, so a medium
  // button relies on its height alone.
  const Style large =
      Style::base(Style::Variant::tips, 124, -1, -1, Style::TipsSize::large, disabledSelected, kTheme);
  EXPECT_EQ(large.background, kTheme.kitColors.disabled);
  EXPECT_EQ(large.paddingVertical, 16);
  const Style medium =
      Style::base(Style::Variant::tips, 72, -1, -1, Style::TipsSize::medium, {.selected = true}, kTheme);
  EXPECT_EQ(medium.background, kTheme.kitColors.primary);
  EXPECT_EQ(medium.paddingHorizontal, 32);
  EXPECT_EQ(medium.paddingVertical, 0);
}

TEST(VelmarButtonStyleRules, IconButtonHoverOverlayByType) {
  struct Case {
    Style::IconType type;
    QColor overlay;
  };
  const Case cases[] = {{Style::IconType::standart, withOpacity(c.onSurface, 0.2)},
                        {Style::IconType::filled, kTheme.hoverColor},
                        {Style::IconType::outlined, withOpacity(c.onSurfaceVariant, 0.2)},
                        {Style::IconType::tonal, withOpacity(c.secondaryContainer, 0.2)}};
  for (const Case& k : cases) {
    // An invalid QColor means that no colour was given, so the type's own colours apply.
    const Style s = Style::icon(k.type, {.hovered = true}, QColor(), QColor(), kTheme);
    EXPECT_EQ(s.overlay, k.overlay) << int(k.type);
    EXPECT_EQ(Style::icon(k.type, {}, QColor(), QColor(), kTheme).overlay.alpha(), 0);
  }
  // Selected keeps its focused background without hover; a given colour wins.
  EXPECT_EQ(Style::icon(Style::IconType::standart, {.selected = true}, QColor(), QColor(), kTheme).background,
            withOpacity(c.onSurface, 0.2));
  // The last colour is the background, and it replaces the one that selection would otherwise
  // choose.
  EXPECT_EQ(Style::icon(Style::IconType::filled, {.selected = true}, QColor(), Qt::red, kTheme).background,
            QColor(Qt::red));
  const Style disabled = Style::icon(Style::IconType::tonal, {.disabled = true}, QColor(), QColor(), kTheme);
  EXPECT_EQ(disabled.background, kTheme.disabledColor);
  EXPECT_EQ(disabled.foreground, withOpacity(c.onSurface, 0.3));
  EXPECT_EQ(Style::icon(Style::IconType::outlined, {}, QColor(), QColor(), kTheme).borderWidth, 1);
}

// Side 64 gives a 32 icon and 24 px text, side 56 a 24 icon and 20 px text. The outlined type
// takes the surface and a border, the primary type a fill without one.
TEST(VelmarButtonStyleRules, SquareKeyBySideAndType) {
  const Style big = Style::square(Style::SquareType::outlined, 64, {}, kTheme);
  EXPECT_EQ(big.iconSize, 32);
  EXPECT_EQ(big.textStyle.pixelSize(), 24);
  EXPECT_EQ(big.background, c.surface);
  EXPECT_EQ(big.borderColor, c.outlineVariant);
  const Style small = Style::square(Style::SquareType::primary, 56, {.pressed = true}, kTheme);
  EXPECT_EQ(small.iconSize, 24);
  EXPECT_EQ(small.textStyle.pixelSize(), 20);
  EXPECT_EQ(small.background, c.primary);
  EXPECT_EQ(small.overlay, kTheme.hoverColor);
  EXPECT_EQ(small.borderWidth, 0);
}

TEST(VelmarSelectionRules, SwitchColoursByState) {
  const VelmarColorScheme& k = kTheme.kitColors;
  struct Case {
    bool selected, disabled, pressed;
    QColor thumb, track, outline;
  };
  // When on, disabled changes nothing, so the first two rows match. When off, a press changes just
  // the thumb, while disabled changes thumb, track and outline.
  const Case cases[] = {
      {true, false, false, k.onPrimary, k.primary, k.primary},
      {true, true, false, k.onPrimary, k.primary, k.primary},
      {false, false, true, k.onSurfaceVariant, k.surfaceContainerHighest, k.outlineVariant},
      {false, true, false, k.onSurface, k.surface, withOpacity(k.onSurface, 0.12)},
      {false, false, false, k.outlineVariant, k.surfaceContainerHighest, k.outlineVariant},
  };
  for (const Case& x : cases) {
    const VelmarSelectionStyle s =
        VelmarSelectionStyle::switchColors(x.selected, x.disabled, x.pressed, kTheme);
    // A failure prints the three flags as digits, such as 010 for disabled alone.
    EXPECT_EQ(s.thumb, x.thumb) << x.selected << x.disabled << x.pressed;
    EXPECT_EQ(s.track, x.track) << x.selected << x.disabled << x.pressed;
    EXPECT_EQ(s.trackOutline, x.outline) << x.selected << x.disabled << x.pressed;
  }
}

TEST(VelmarSelectionRules, CheckboxCycleAndListTile) {
  using V = std::optional<bool>;
  // The second argument allows the empty third state: the cycle is then false, true, empty and
  // back to false. Without it, true goes straight back to false.
  EXPECT_EQ(VelmarSelectionStyle::nextCheckboxValue(V(false), true), V(true));
  EXPECT_EQ(VelmarSelectionStyle::nextCheckboxValue(V(true), true), std::nullopt);
  EXPECT_EQ(VelmarSelectionStyle::nextCheckboxValue(std::nullopt, true), V(false));
  EXPECT_EQ(VelmarSelectionStyle::nextCheckboxValue(V(true), false), V(false));
  EXPECT_EQ(VelmarSelectionStyle::listTileMinHeight(false), 56);
  EXPECT_EQ(VelmarSelectionStyle::listTileMinHeight(true), 72);
  EXPECT_EQ(VelmarSelectionStyle::listTileBackground(true, kTheme), withOpacity(c.primary, 0.1));
  EXPECT_EQ(VelmarSelectionStyle::listTileBackground(false, kTheme), c.surface);
}

// The box is full size at both ends of the animation and smallest in the middle: at 0.5 each side
// moves in by 1, so 28 becomes 26 and the corner goes from 10 to 11.
TEST(VelmarCheckboxGeometry, BoxShrinksByOneOnEachSideHalfWay) {
  const QPointF origin(10, 10);
  EXPECT_EQ(VelmarCheckboxPainter::outerRect(origin, 0), QRectF(10, 10, 28, 28));
  EXPECT_EQ(VelmarCheckboxPainter::outerRect(origin, 1), QRectF(10, 10, 28, 28));
  EXPECT_EQ(VelmarCheckboxPainter::outerRect(origin, 0.5), QRectF(11, 11, 26, 26));
  // The fill is not blended along the way: at 0.3 it is already the full target colour, and at 0
  // it is still the starting one.
  EXPECT_EQ(VelmarCheckboxPainter::fillAt(0.3, Qt::transparent, Qt::blue), QColor(Qt::blue));
  EXPECT_EQ(VelmarCheckboxPainter::fillAt(0, Qt::transparent, Qt::blue).alpha(), 0);
}

TEST(HighlightedTextSpans, CutsTheTextAtNonEmptyMatches) {
  const auto spans = highlightSpans("banana", QRegularExpression("an"));
  // Neighbouring matches stay separate runs, and joining all runs gives the text back.
  const QList<HighlightSpan> expected{{"b", false}, {"an", true}, {"an", true}, {"a", false}};
  EXPECT_EQ(spans, expected);
  const QList<HighlightSpan> plain{{"banana", false}};
  // An empty, unmatched or invalid pattern leaves the whole text as one plain run, so a caller
  // still has something to draw.
  EXPECT_EQ(highlightSpans("banana", QRegularExpression("")), plain);
  EXPECT_EQ(highlightSpans("banana", QRegularExpression("xyz")), plain);
  EXPECT_EQ(highlightSpans("banana", QRegularExpression("(")), plain);  // invalid
  // Patterns that can match the empty string neither loop nor add empty runs.
  EXPECT_EQ(highlightSpans("banana", QRegularExpression("x*")), plain);
  const QList<HighlightSpan> starred{{"b", false}, {"a", true},  {"n", false},
                                     {"a", true},  {"n", false}, {"a", true}};
  // The star also matches emptily before b and each n; those matches are skipped, and the letters
  // between real matches become plain runs.
  EXPECT_EQ(highlightSpans("banana", QRegularExpression("a*")), starred);
  // Empty text still gives one run, an empty plain one, not an empty list.
  EXPECT_EQ(highlightSpans("", QRegularExpression("a")), QList<HighlightSpan>({{"", false}}));
}

// As a raw pattern "(l" would be invalid and "." would match every character; escaped, they match
// themselves. Case is ignored, yet the run keeps the text's own "(L".
TEST(HighlightedTextSpans, TypedTextIsSearchedLiterally) {
  const QList<HighlightSpan> paren{{"Soup ", false}, {"(L", true}, {")", false}};
  EXPECT_EQ(highlightSpans("Soup (L)", literalSearchPattern("(l")), paren);
  const QList<HighlightSpan> dot{{"1", false}, {".", true}, {"5", false}};
  EXPECT_EQ(highlightSpans("1.5", literalSearchPattern(".")), dot);
  // A literal "a+" does not occur in "aa", and a failed match has a captured length of 0.
  EXPECT_TRUE(literalSearchPattern("a+").match("aa").capturedLength() == 0);
}

TEST(Interleaved, SeparatorOnlyBetweenNeighbours) {
  using L = std::vector<std::string>;
  // Three items give 3 + 2 = 5 entries. The extra parentheses keep the macro from splitting the
  // braced list at its commas.
  EXPECT_EQ(interleaved(L{"row", "row", "row"}, std::string("gap")), (L{"row", "gap", "row", "gap", "row"}));
  EXPECT_EQ(interleaved(L{"row"}, std::string("gap")), L{"row"});
  EXPECT_TRUE(interleaved(L{}, std::string("gap")).empty());
}

TEST(VelmarTableColumnsRules, KeyOrderAndWidths) {
  const auto col = [](const QVariant& key, double width, double flex) {
    return QVariantMap{{"key", key}, {"width", width}, {"flex", flex}};
  };
  const VelmarTableColumns t =
      VelmarTableColumns::fromVariant({col("c", 0, 1), col("a", 100, 0), col("b", 0, 3)});
  // Columns come out sorted by key, not in the order given.
  EXPECT_EQ(t.keys(), (QVariantList{"a", "b", "c"}));
  // Two gaps of 1 leave 500 of the 502; the fixed column takes 100, and the other 400 is shared 3
  // to 1 as 300 and 100.
  EXPECT_EQ(t.widths(502, 1), (QList<double>{100, 300, 100}));
  const VelmarTableColumns numbers = VelmarTableColumns::fromVariant({col(10, 5, 0), col(2, 5, 0)});
  // Numeric keys sort by value; as text, 10 would come before 2.
  EXPECT_EQ(numbers.keys(), (QVariantList{2, 10}));
}

// The first flag wins over everything. Otherwise the second must be set for any leading item to
// appear, and then the third, the menu, goes before the fourth, the back button.
TEST(VelmarAppBarRulesTest, LeadingAndHeights) {
  using namespace VelmarAppBarRules;
  EXPECT_EQ(leading(false, true, true, true), Leading::menu);
  EXPECT_EQ(leading(false, true, false, false), Leading::none);
  EXPECT_EQ(leading(false, true, false, true), Leading::back);
  EXPECT_EQ(leading(true, true, true, true), Leading::given);
  EXPECT_EQ(leading(false, false, true, true), Leading::none);
  EXPECT_EQ(preferredHeight(Size::small), 64);
  EXPECT_EQ(preferredHeight(Size::medium), 108);
  EXPECT_EQ(preferredHeight(Size::large), 152);
  EXPECT_EQ(titleStyle(Size::large, kTheme), kTheme.textTheme.headlineMedium);
}

TEST(FieldCaptionRules, FormsDifferInCaseAndPadding) {
  using namespace FieldCaption;
  EXPECT_EQ(text(Form::textField, "name"), "Name");
  // A single letter is the edge case: nothing follows the capital.
  EXPECT_EQ(text(Form::textField, "n"), "N");
  EXPECT_EQ(text(Form::dropdown, "name"), "name");
  EXPECT_EQ(leftPadding(Form::textField), 16);
  EXPECT_EQ(rightPadding(Form::textField), 0);
  EXPECT_EQ(rightPadding(Form::dropdown), 16);
  EXPECT_FALSE(elides(Form::dropdown));
  EXPECT_TRUE(elides(Form::calculator));
}
