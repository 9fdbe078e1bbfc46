/*
 * Covers the kiosk's options from stored text to drawn style. apply() reads a JSON row into static
 * options, passes over missing and null keys, and returns the names of the keys it refused. It
 * also rebuilds the text styles from the font family, the scale and the text colour.
 * KioskTextFamily supplies size and weight for each role, and HexColor turns the colour texts into
 * ARGB numbers. Because the options are static, the tests reset them around each load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "domain/settings/kiosk_interface_settings.h"
#include "domain/settings/kiosk_text_themes.h"

namespace {

using KS = KioskInterfaceSettings;

// Options and styles are static, so the reset on both sides keeps one test's load out of the next.
class KioskOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { KS::resetForTests(); }
  void TearDown() override { KS::resetForTests(); }
};

// What a load leaves, after the start values.
struct KioskOptionCase {
  const char* name;
  Json row;
  // Called once the row is applied; it reads the static options, which is why it takes no
  // argument.
  std::function<void()> expect;
};

TEST_F(KioskOptionsTest, EachKeyParsesAsTheKioskReadsIt) {
  // Unreadable texts are treated in two ways. The font index, the session time-out and the font
  // scale fall back to a fixed value, while the background opacity keeps the one it had. Neither
  // counts as a refusal, since each row here must return an empty list.
  const KioskOptionCase cases[] = {
      {"a font index that is no number picks the first family", Json{{"font_index", "x"}},
       [] { EXPECT_EQ(KS::fontIndex, 0); }},
      {"an empty session time-out is a minute", Json{{"session_timeout", ""}},
       [] { EXPECT_EQ(KS::sessionTimeout, 60); }},
      {"the session time-out in seconds", Json{{"session_timeout", "90"}},
       [] { EXPECT_EQ(KS::sessionTimeout, 90); }},
      {"a font scale that is no number is 1.1", Json{{"font_scale", "big"}},
       [] { EXPECT_DOUBLE_EQ(KS::fontScale, 1.1); }},
      // A scale of nothing would draw the kiosk's every letter at no size.
      {"a font scale of 0 is 1.1", Json{{"font_scale", "0.00"}}, [] { EXPECT_DOUBLE_EQ(KS::fontScale, 1.1); }},
      {"a font scale below 0 is 1.1", Json{{"font_scale", "-2"}}, [] { EXPECT_DOUBLE_EQ(KS::fontScale, 1.1); }},
      {"a font scale is read as stored", Json{{"font_scale", "1.25"}}, [] { EXPECT_DOUBLE_EQ(KS::fontScale, 1.25); }},
      {"an empty pay list offers both ways", Json{{"pay_options", ""}},
       [] { EXPECT_TRUE(KS::payOptions.empty()); }},
      {"a list is read piece by piece", Json{{"order_options", "1"}, {"language_options", "0, 3,5"}},
       [] {
         // Blanks around a piece are allowed: "0, 3,5" gives 0, 3 and 5.
         EXPECT_EQ(KS::orderOptions, std::vector<int>{1});
         EXPECT_EQ(KS::languageOptions, (std::vector<int>{0, 3, 5}));
       }},
      {"show_in_drawer compares its text", Json{{"show_in_drawer", "01"}},
       [] { EXPECT_FALSE(KS::showInDrawer); }},
      {"always_show_stoplist compares its number", Json{{"always_show_stoplist", "01"}},
       [] { EXPECT_TRUE(KS::alwaysShowStoplist); }},
      {"blanks leave the picture addresses",
       Json{{"main_image_url", " https://img.example/a b.png "}, {"menu_image_url", "x y"}},
       [] {
         // Blanks inside the address go as well as those at its ends, so "a b.png" becomes
         // "ab.png".
         EXPECT_EQ(KS::mainImageUrl, QStringLiteral("https://img.example/ab.png"));
         EXPECT_EQ(KS::menuImageUrl, QStringLiteral("xy"));
       }},
      {"a background opacity that is no number keeps the last one", Json{{"transparent_background", "half"}},
       [] { EXPECT_EQ(KS::transparentBackground, 100); }},
      {"the opacity in percent", Json{{"transparent_background", "40"}, {"show_search", "2"}},
       [] {
         // The search option is kept as a number and not as a yes or no, so 2 stays distinct from
         // 1.
         EXPECT_EQ(KS::transparentBackground, 40);
         EXPECT_EQ(KS::showSearchField, 2);
       }},
      {"the colours", Json{{"primary_color", "FF0000"}, {"border_color", "80112233"}},
       [] {
         // Six digits get an opaque alpha of ff in front. Eight digits bring their own, here 80.
         EXPECT_EQ(KS::primaryColor.argb, 0xffff0000u);
         EXPECT_EQ(KS::borderColor.argb, 0x80112233u);
       }},
  };
  for (const KioskOptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    KS::resetForTests();
    KS::payOptions = {0};  // so that emptying it shows
    // Starts away from 0, so that the case falling back to the first family differs from an index
    // left untouched.
    KS::fontIndex = 1;
    EXPECT_TRUE(KS::apply(c.row).isEmpty());
    c.expect();
  }
}

// The second row names only the scale, so the pay list, the time-out and the group must come from
// the first one. A row can therefore carry just the keys that changed.
TEST_F(KioskOptionsTest, AMissingKeyKeepsWhatTheLastLoadGave) {
  KS::apply(Json{{"pay_options", "1"}, {"session_timeout", "30"}, {"items_group", "m12"}});
  KS::apply(Json{{"font_scale", "1.0"}});
  EXPECT_EQ(KS::payOptions, std::vector<int>{1});
  EXPECT_EQ(KS::sessionTimeout, 30);
  EXPECT_EQ(KS::itemsGroup, QStringLiteral("m12"));
  // A null counts as missing.
  KS::apply(Json{{"session_timeout", nullptr}});
  EXPECT_EQ(KS::sessionTimeout, 30);
}

// A bad value keeps only its own option; the keys after it still apply and
// the styles are rebuilt.
TEST_F(KioskOptionsTest, ABadValueKeepsItsOwnOptionAndTheRestStillApplies) {
  // Set to a list other than the one in the row, so a half-read "0,a" would show as a changed
  // list.
  KS::languageOptions = {0, 1, 2};
  const QStringList refused = KS::apply(Json{{"pay_options", "1"},
                                             {"language_options", "0,a"},
                                             {"print_options", "1"},
                                             {"font_index", "3"},
                                             {"font_scale", "1.0"},
                                             {"text_color", 12},
                                             {"show_in_drawer", "1"}});
  // The refused names follow neither the order of the row nor the alphabet: apply() goes through
  // the keys in an order of its own. The font index 3 is a number but lies past the three
  // families, 0 to 2, so it is refused, whereas a text like "x" is read as 0.
  EXPECT_EQ(refused, (QStringList{QStringLiteral("text_color"), QStringLiteral("font_index"),
                                  QStringLiteral("language_options")}));
  EXPECT_EQ(KS::languageOptions, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(KS::payOptions, std::vector<int>{1});
  EXPECT_EQ(KS::printOptions, std::vector<int>{1});
  // Still the start value, because the refused 3 was not stored.
  EXPECT_EQ(KS::fontIndex, 0);
  EXPECT_EQ(KS::textColor.argb, 0xff000000u);
  EXPECT_TRUE(KS::showInDrawer);
  // Rebuilt at the new scale in the family still in use.
  EXPECT_EQ(KS::headlineLargeTextStyle.family, QStringLiteral("RalewayMedium"));
  // The scale of 1.0 came in the same row as the refused keys, so the size is 45 * 1.0 and not 45
  // * 1.1.
  EXPECT_DOUBLE_EQ(KS::headlineLargeTextStyle.size, 45);
}

// A row with nothing but the index must still rebuild the styles, using the scale and the colour
// already held.
TEST_F(KioskOptionsTest, OnlyTheFontIndexSwitchesEveryStyleToComfortaa) {
  const HexColor primary = KS::primaryColor;
  KS::apply(Json{{"font_index", "2"}});
  for (KioskTextRole role : kKioskTextRoles) {
    const KioskTextStyle& style = KS::styleOf(role);
    EXPECT_EQ(style.family, QStringLiteral("ComfortaaMedium")) << int(role);
    // Compared with what the family itself gives at 1.1, the scale from before the load, so a
    // rebuild that lost the scale would fail here.
    EXPECT_DOUBLE_EQ(style.size, KioskTextFamily::at(2).style(role, 1.1).size) << int(role);
  }
  EXPECT_EQ(KS::fontIndex, 2);
  EXPECT_EQ(KS::primaryColor, primary);
  EXPECT_DOUBLE_EQ(KS::fontScale, 1.1);
  EXPECT_EQ(KS::sessionTimeout, 60);
}

TEST_F(KioskOptionsTest, TheStylesTakeTheTextColourAndTheScale) {
  // Before any load: Raleway at 1.1, the start button white.
  EXPECT_EQ(KS::kioskStartButtonTextStyle.color, HexColor(QStringLiteral("FFFFFF")));
  // Raleway gives this role a base size of 23. After the switch to Oswald below, the same role has
  // a base of 20.
  EXPECT_DOUBLE_EQ(KS::displayMediumTextStyle.size, 23 * 1.1);
  KS::apply(Json{{"text_color", "#336699"}, {"font_index", "1"}, {"font_scale", "1.0"}});
  // The start button's white lasts only until a load: from then on each role in the list takes the
  // text colour.
  for (KioskTextRole role : kKioskTextRoles)
    EXPECT_EQ(KS::styleOf(role).color, HexColor(QStringLiteral("#336699"))) << int(role);
  EXPECT_EQ(KS::headlineLargeTextStyle.family, QStringLiteral("OswaldRegular"));
  EXPECT_EQ(KS::headlineLargeTextStyle.weight, 400);
  EXPECT_DOUBLE_EQ(KS::headlineLargeTextStyle.size, 45);
  EXPECT_EQ(KS::displayMediumTextStyle.weight, 400);
  EXPECT_DOUBLE_EQ(KS::displayMediumTextStyle.size, 20);
  EXPECT_FALSE(KS::displayMediumTextStyle.italic);
}

// The family table: sizes and weights per role, Raleway's display medium the
// one irregular row, the label roles bold in every family.
TEST(KioskTextFamilies, SizesAndWeightsPerRole) {
  // Works on the family table alone, without the options fixture, so it calls the table's own
  // reset.
  KioskTextFamily::resetForTests();
  struct Row {
    KioskTextRole role;
    double size;
    // One weight per family, by index: 0 Raleway, 1 Oswald, 2 Comfortaa.
    int weights[3];
  };
  // Sizes are those at a scale of 1, shared by the three families. displayMedium has no row
  // because its size depends on the family; it is checked after the loop.
  const Row rows[] = {{KioskTextRole::lableSmall, 70, {700, 700, 700}},
                      {KioskTextRole::lableMedium, 100, {700, 700, 700}},
                      {KioskTextRole::lableLarge, 150, {700, 700, 700}},
                      {KioskTextRole::headlineSmall, 30, {500, 400, 400}},
                      {KioskTextRole::headlineMedium, 35, {500, 400, 400}},
                      {KioskTextRole::headlineLarge, 45, {500, 400, 400}},
                      {KioskTextRole::displaySmall, 15, {500, 400, 400}},
                      {KioskTextRole::displayLarge, 25, {500, 400, 400}},
                      {KioskTextRole::kioskStartButton, 50, {500, 400, 400}}};
  for (const Row& row : rows) {
    for (int family = 0; family < 3; ++family) {
      const KioskTextStyle style = KioskTextFamily::at(family).style(row.role, 1.1);
      // The style is asked for at 1.1, so the 70 of the first row has to come back as 77.
      EXPECT_DOUBLE_EQ(style.size, row.size * 1.1) << int(row.role) << " " << family;
      EXPECT_EQ(style.weight, row.weights[family]) << int(row.role) << " " << family;
    }
  }
  // Raleway has 23 at weight 700 where the other families have 20 and 400.
  EXPECT_DOUBLE_EQ(KioskTextFamily::at(0).style(KioskTextRole::displayMedium, 1.0).size, 23);
  EXPECT_EQ(KioskTextFamily::at(0).style(KioskTextRole::displayMedium, 1.0).weight, 700);
  EXPECT_DOUBLE_EQ(KioskTextFamily::at(1).style(KioskTextRole::displayMedium, 1.0).size, 20);
  EXPECT_EQ(KioskTextFamily::at(2).style(KioskTextRole::displayMedium, 1.0).weight, 400);
  // The picker's samples: 15 times the scale, no colour.
  const KioskTextStyle sample = KioskTextFamily::at(1).settingsSample(2.0);
  EXPECT_DOUBLE_EQ(sample.size, 30);
  EXPECT_EQ(sample.weight, 400);
  EXPECT_FALSE(sample.color);
  // The sample's weight follows the family: 500 in Raleway, 400 in Oswald.
  EXPECT_EQ(KioskTextFamily::at(0).settingsSample(1.0).weight, 500);
  EXPECT_EQ(KioskTextFamily::at(2).caption(), QStringLiteral("Comfortaa"));
}

TEST(KioskHexColor, ReadsTheOptionsTexts) {
  // The "#" signs are dropped first, then exactly six digits get ff in front, and the rest is read
  // as one hexadecimal number. "FFF" has three digits and gets no prefix, so it becomes 0x00000fff
  // with an alpha of 0. Empty or unreadable text gives opaque white.
  const struct {
    const char* text;
    std::uint32_t argb;
  } cases[] = {
      {"FF0000FF", 0xff0000ffu},  // alpha first: opaque blue
      {"00FF0000", 0x00ff0000u},  // a transparent red
      {"", 0xffffffffu},          // white
      {"not a colour", 0xffffffffu},
      {"##FF0000", 0xffff0000u},  // every "#" goes
      {"#4db6ac", 0xff4db6acu},   // either case
      {"4DB6AC", 0xff4db6acu},
      {"FFF", 0x00000fffu},  // one number, its top byte the alpha
  };
  for (const auto& c : cases) EXPECT_EQ(HexColor(QLatin1String(c.text)).argb, c.argb) << c.text;
  const HexColor half(QStringLiteral("80FF0000"));
  // The channels run from 0 to 1: an alpha byte of 0x80 is 128, or about 0.502.
  EXPECT_NEAR(half.alpha(), 128 / 255.0, 1e-9);
  EXPECT_DOUBLE_EQ(half.red(), 1.0);
  // The name is written with all eight digits, alpha first, so reading it back gives the same
  // colour.
  EXPECT_EQ(half.name(), QStringLiteral("#80FF0000"));
}

TEST(KioskDefaults, TheTwentyFiveKeysInOrderWithNoExitCode) {
  const Json defaults = KioskInterfaceSettings::getKioskInitSettings();
  std::vector<std::string> keys;
  // Collected by iteration, so the comparison also pins the order. That relies on Json keeping
  // keys as they were inserted, since the expected list is not alphabetical.
  for (auto it = defaults.begin(); it != defaults.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "new_start_title",    "main_image_url",         "menu_image_url",       "font_index",
      "font_scale",         "primary_color",          "background_color",     "text_color",
      "primary_text_color", "border_color",           "session_timeout",      "required_options",
      "order_options",      "transparent_background", "transparent_gradient", "pay_options",
      "items_group",        "language_options",       "print_options",        "pin",
      "show_search",        "divide_on_add",          "always_show_stoplist", "exit_pin_code",
      "show_in_drawer"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(defaults["exit_pin_code"], "");
  EXPECT_EQ(defaults["session_timeout"], "60");
  // Every value is a text, and the defaults load without a refusal.
  for (const auto& value : defaults) EXPECT_TRUE(value.is_string());
  // There is no fixture here, so the test resets the static options itself, before the load and
  // again after it.
  KioskInterfaceSettings::resetForTests();
  EXPECT_TRUE(KioskInterfaceSettings::apply(defaults).isEmpty());
  EXPECT_EQ(KioskInterfaceSettings::requiredFields, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  KioskInterfaceSettings::resetForTests();
}

}  // namespace
