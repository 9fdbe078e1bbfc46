#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui_kit/theme/role_palette.h"
#include "ui_kit/theme/velmar_color_scheme.h"
#include "ui_kit/theme/velmar_screen_colors.h"

namespace {

constexpr ThemeFamily kRolePaletteFamilies[] = {ThemeFamily::velmar, ThemeFamily::quenda, ThemeFamily::vantor,
                                                ThemeFamily::yorv};

quint32 rolePaletteArgb(ColorRole role, ThemeFamily family, bool light) {
  return RolePalette::color(role, family, light).rgba();
}

}  // namespace

// A role added to the enumeration without its colours would draw as
// transparent black everywhere.
TEST(RolePaletteTest, EveryRoleHasItsColours) {
  for (int i = 0; i < kColorRoleCount; ++i) EXPECT_TRUE(RolePalette::defines(static_cast<ColorRole>(i))) << i;
}

// The same status reads differently in each edition's room view; where a
// family sets nothing it shares the Velmar colour.
TEST(RolePaletteTest, TheTableStatusesTakeTheirFamilysColours) {
  struct Case {
    ColorRole role;
    quint32 velmar, quenda, vantor, yorv;
  };
  const std::vector<Case> cases{
      {ColorRole::tableFree, 0xFF27AD5D, 0xFFCFCFCF, 0xFF515672, 0xFF27AD5D},
      {ColorRole::tableOwn, 0xFFE2100C, 0xFFADD326, 0xFFA4535E, 0xFFE2100C},
      {ColorRole::tableUnsent, 0xFFF6AB32, 0xFFF6AB32, 0xFFF6AB32, 0xFFF6AB32},
      {ColorRole::tableOther, 0xFF607D8B, 0xFF607D8B, 0xFF607D8B, 0xFF607D8B},
      {ColorRole::tableOwnFill, 0x7F3CB141, 0x7F3CB141, 0x7F3CB141, 0xB32196F3},
      {ColorRole::tableOtherFill, 0xFFD9D4D4, 0xFFD9D4D4, 0xFFD9D4D4, 0xFFDEE0E1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    EXPECT_EQ(rolePaletteArgb(c.role, ThemeFamily::velmar, true), c.velmar);
    EXPECT_EQ(rolePaletteArgb(c.role, ThemeFamily::quenda, true), c.quenda);
    EXPECT_EQ(rolePaletteArgb(c.role, ThemeFamily::vantor, true), c.vantor);
    EXPECT_EQ(rolePaletteArgb(c.role, ThemeFamily::yorv, true), c.yorv);
  }
}

// Lines, error texts, bar shadows and empty hints follow the brightness;
// every other role, the table statuses among them, keeps its colour in both.
TEST(RolePaletteTest, OnlyTheSurfaceBoundRolesChangeWithTheBrightness) {
  struct Case {
    ColorRole role;
    quint32 light, dark;
  };
  const std::vector<Case> differing{
      {ColorRole::hairline, 0xFFEFF1F5, 0xFF2A3137},
      {ColorRole::errorText, 0xFFAD1457, 0xFFF06292},
      {ColorRole::barShadow, 0x33000000, 0x66000000},
      {ColorRole::hint, 0xFFBDBDBD, 0xFF757575},
      {ColorRole::dialogSheet, 0xFFFFFFFF, 0xFF101518},
      {ColorRole::dialogSheetPressed, 0xFFE7EBEE, 0xFF252C31},
      {ColorRole::dialogSheetLine, 0xFFC4CDD4, 0xFF414E58},
      {ColorRole::onDialogSheet, 0xFF2C343A, 0xFFDAE8F1},
  };
  for (const Case& c : differing) {
    EXPECT_EQ(rolePaletteArgb(c.role, ThemeFamily::velmar, true), c.light) << static_cast<int>(c.role);
    EXPECT_EQ(rolePaletteArgb(c.role, ThemeFamily::velmar, false), c.dark) << static_cast<int>(c.role);
  }
  for (int i = 0; i < kColorRoleCount; ++i) {
    const auto role = static_cast<ColorRole>(i);
    const bool listed =
        std::any_of(differing.begin(), differing.end(), [role](const Case& c) { return c.role == role; });
    if (listed) continue;
    for (ThemeFamily family : kRolePaletteFamilies)
      EXPECT_EQ(rolePaletteArgb(role, family, true), rolePaletteArgb(role, family, false)) << i;
  }
}

// A colour that came with the data is shown as it came, in any family.
TEST(RolePaletteTest, ADataColourPassesThrough) {
  for (ThemeFamily family : kRolePaletteFamilies) {
    EXPECT_EQ(RolePalette::color(ShownColour(QRgb(0xFF123456)), family, false).rgba(), 0xFF123456u);
    EXPECT_EQ(RolePalette::color(ShownColour(ColorRole::selected), family, true).rgba(), 0xFF1A72DDu);
  }
}

// The roles QML reads are the palette's, so a screen and a decision naming
// the same role show the same colour.
TEST(RolePaletteTest, TheScreensRolesAreThePalettes) {
  for (const bool light : {true, false}) {
    const VelmarScreenColors screen = VelmarScreenColors::of(light);
    EXPECT_EQ(screen.selected, RolePalette::color(ColorRole::selected, ThemeFamily::velmar, light));
    EXPECT_EQ(screen.attention, RolePalette::color(ColorRole::attention, ThemeFamily::velmar, light));
    EXPECT_EQ(screen.muted, RolePalette::color(ColorRole::muted, ThemeFamily::velmar, light));
    EXPECT_EQ(screen.hairline, RolePalette::color(ColorRole::hairline, ThemeFamily::velmar, light));
    EXPECT_EQ(screen.failure, RolePalette::color(ColorRole::failure, ThemeFamily::velmar, light));
  }
}

namespace {

// WCAG 2's relative luminance of an opaque colour.
double rolePaletteLuminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double rolePaletteContrast(const QColor& a, const QColor& b) {
  const double la = rolePaletteLuminance(a);
  const double lb = rolePaletteLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Text on every role it sits on reads at WCAG AA in each edition's family
// and in both brightnesses; a ground that lets the page through is no
// ground for text.
TEST(RolePaletteTest, TextOnEveryGroundPassesTheContrastMinimum) {
  ASSERT_FALSE(RolePalette::textPairs().empty());
  for (ThemeFamily family : kRolePaletteFamilies) {
    for (const bool light : {true, false}) {
      for (const RolePalette::TextPair& pair : RolePalette::textPairs()) {
        SCOPED_TRACE(testing::Message()
                     << "family " << static_cast<int>(family) << (light ? " light" : " dark") << " ground "
                     << static_cast<int>(pair.ground) << " text " << static_cast<int>(pair.text));
        const QColor ground = RolePalette::color(pair.ground, family, light);
        const QColor text = RolePalette::color(pair.text, family, light);
        EXPECT_EQ(ground.alpha(), 255);
        EXPECT_EQ(text.alpha(), 255);
        EXPECT_GE(rolePaletteContrast(ground, text), 4.5)
            << ground.name().toStdString() << " / " << text.name().toStdString();
      }
    }
  }
}

// The dark layout's dialogs (the dining option, the line's texts, the
// clients, the choice of a payment device) stand on its dark ground in either
// brightness, as its panels do; a sheet dialog of the main look is the kit's
// own surface.
TEST(RolePaletteTest, TheDarkLayoutsDialogCardsAreDark) {
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    const VelmarColorScheme kit = light ? VelmarColorScheme::light() : VelmarColorScheme::dark();
    EXPECT_EQ(RolePalette::color(ColorRole::dialogSheet, ThemeFamily::velmar, light), kit.surface);
    EXPECT_EQ(RolePalette::color(ColorRole::onDialogSheet, ThemeFamily::velmar, light), kit.onSurface);
    for (ColorRole role : {ColorRole::dialogCard, ColorRole::dialogCardButton, ColorRole::dialogSheet,
                           ColorRole::dialogSheetPressed}) {
      EXPECT_LT(rolePaletteLuminance(RolePalette::color(role, ThemeFamily::vantor, light)), 0.1)
          << static_cast<int>(role);
    }
    EXPECT_GT(rolePaletteLuminance(RolePalette::color(ColorRole::dialogCard, ThemeFamily::velmar, light)), 0.5);
  }
}
