/*
 * Pins the theme's values: colour roles, text styles, swatches and the assembled theme data are
 * compared with tables written out here. Roles and styles are looked up by property name through
 * Qt's meta-object system, so one loop serves a whole table and the name doubles as the failure
 * message. Further tests cover blending between two themes, and the last one switches the shared
 * KitTheme and puts it back.
 */
#include <gtest/gtest.h>

#include <QMetaProperty>

#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/velmar_color.h"
#include "ui_kit/theme/velmar_color_scheme.h"
#include "ui_kit/theme/velmar_swatch_color.h"
#include "ui_kit/theme/velmar_text_theme.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

// fromRgba keeps the alpha byte, whereas QColor's own constructor from a QRgb ignores it and makes
// the colour opaque.
QColor argb(QRgb v) {
  return QColor::fromRgba(v);
}

struct RoleCase {
  const char* role;
  QRgb light;
  QRgb dark;
};

// The first twenty rows are accents, equal in both brightnesses except for the secondaryContainer
// pair, which trade values. The surface and outline rows after them differ between light and dark,
// and the lerp test relies on this split.
const RoleCase kRoles[] = {
    {"success", 0xFF66B432, 0xFF66B432},
    {"onSuccess", 0xFFFFFFFF, 0xFFFFFFFF},
    {"successContainer", 0xFFDAEFCC, 0xFFDAEFCC},
    {"onSuccessContainer", 0xFF39641D, 0xFF39641D},
    {"warning", 0xFFE5A01A, 0xFFE5A01A},
    {"onWarning", 0xFFFFFFFF, 0xFFFFFFFF},
    {"warningContainer", 0xFFFFF1D6, 0xFFFFF1D6},
    {"onWarningContainer", 0xFFD58D00, 0xFFD58D00},
    {"primary", 0xFF266E9E, 0xFF266E9E},
    {"onPrimary", 0xFFFFFFFF, 0xFFFFFFFF},
    {"primaryContainer", 0xFFDAE8F1, 0xFFDAE8F1},
    {"onPrimaryContainer", 0xFF1B4F71, 0xFF1B4F71},
    {"secondary", 0xFF9D9D9D, 0xFF9D9D9D},
    {"onSecondary", 0xFFFFFFFF, 0xFFFFFFFF},
    {"secondaryContainer", 0xFFE6E6E6, 0xFF4C4C4C},
    {"onSecondaryContainer", 0xFF4C4C4C, 0xFFE6E6E6},
    {"error", 0xFFD44646, 0xFFD44646},
    {"onError", 0xFFFFFFFF, 0xFFFFFFFF},
    {"errorContainer", 0xFFFBDADA, 0xFFFBDADA},
    {"onErrorContainer", 0xFF842928, 0xFF842928},
    {"surfaceDim", 0xFFE1E6EA, 0xFF171B1E},
    {"surface", 0xFFFFFFFF, 0xFF101518},
    {"surfaceBright", 0xFFFCFCFD, 0xFF2C343A},
    {"surfaceContainerLowest", 0xFFFFFFFF, 0xFF0B0D0F},
    {"surfaceContainerLow", 0xFFF3F5F6, 0xFF1B1F23},
    {"surfaceContainer", 0xFFECEFF2, 0xFF21272C},
    {"surfaceContainerHigh", 0xFFE7EBEE, 0xFF252C31},
    {"surfaceContainerHighest", 0xFFE1E6EA, 0xFF303940},
    {"onSurface", 0xFF2C343A, 0xFFDAE8F1},
    {"onSurfaceVariant", 0xFF414D56, 0xFFF4F8FE},
    {"outline", 0xFF566876, 0xFF8B9BA7},
    {"outlineVariant", 0xFFC4CDD4, 0xFF414E58},
};

// Reads the property from a plain value, with no QObject needed. The name must match a declared
// property exactly, since indexOfProperty gives -1 for an unknown one.
QColor role(const VelmarColorScheme& scheme, const char* name) {
  const QMetaObject& meta = VelmarColorScheme::staticMetaObject;
  return meta.property(meta.indexOfProperty(name)).readOnGadget(&scheme).value<QColor>();
}

struct StyleCase {
  const char* style;
  double size;
  int weight;
  double spacing;
  double line;
};

// Bold variants can differ in more than weight: displayMedium sets 48 px text on a line of 52,
// displayMediumBold on one of 56.
const StyleCase kStyles[] = {
    {"displayLarge", 56, 400, -0.25, 64},  {"displayMedium", 48, 400, 0, 52},
    {"displaySmall", 36, 400, 0, 44},      {"displayMediumBold", 48, 700, 0, 56},
    {"headlineLargeBold", 32, 700, 0, 40}, {"headlineLarge", 32, 400, 0, 40},
    {"headlineMedium", 28, 600, 0, 36},    {"headlineSmall", 24, 600, 0, 32},
    {"titleLarge", 22, 600, 0, 28},        {"titleMedium", 18, 700, 0.15, 24},
    {"titleSmall", 14, 700, 0.1, 20},      {"titleSmallMedium", 14, 500, 0.1, 20},
    {"labelXLarge", 32, 700, 0.1, 38},     {"labelXXLarge", 48, 700, 0.1, 56},
    {"labelLarge", 24, 600, 0.1, 30},      {"labelMedium", 22, 500, 0.5, 24},
    {"labelSmall", 20, 500, 0.5, 24},      {"labelXSmallSemiBold", 16, 600, 0.5, 16},
    {"labelXSmall", 16, 500, 0.5, 20},     {"labelXXSmall", 14, 500, 0.5, 20},
    {"bodyLarge", 16, 400, 0.5, 24},       {"bodyMedium", 14, 400, 0.25, 20},
    {"bodySmall", 12, 400, 0.4, 16},
};

VelmarTextStyle style(const VelmarTextTheme& theme, const char* name) {
  const QMetaObject& meta = VelmarTextTheme::staticMetaObject;
  return meta.property(meta.indexOfProperty(name)).readOnGadget(&theme).value<VelmarTextStyle>();
}

}  // namespace

TEST(VelmarColorSchemeValues, EveryRoleInBothBrightnesses) {
  const VelmarColorScheme light = VelmarColorScheme::light();
  const VelmarColorScheme dark = VelmarColorScheme::dark();
  // Catches a role added or removed without a look at this test. The table has 32 rows; the
  // disabled colour is blended from two others and has its own test below.
  ASSERT_EQ(VelmarColorScheme::roleNames().size(), 33);
  for (const RoleCase& c : kRoles) {
    EXPECT_EQ(role(light, c.role), argb(c.light)) << c.role;
    EXPECT_EQ(role(dark, c.role), argb(c.dark)) << c.role;
  }
}

// Red in the light scheme is 44/255 * 0.12 + 0.88, about 0.9007. An 8-bit channel widens to a
// multiple of 257 in 16 bits; this one comes to about 59028, which is 175 above 229 * 257, so a
// remainder shows that the precision was kept.
TEST(VelmarColorSchemeValues, DisabledIsOnSurfaceAtTwelvePercentOverSurfaceOnFractions) {
  const VelmarColorScheme light = VelmarColorScheme::light();
  const VelmarColorScheme dark = VelmarColorScheme::dark();
  // The shift picks the channel: 16 for red, 8 for green and 0 for blue.
  const auto expected = [](QRgb on, QRgb surface, int shift) {
    const double f = ((on >> shift) & 0xFF) / 255.0;
    const double b = ((surface >> shift) & 0xFF) / 255.0;
    return f * 0.12 + b * 0.88;
  };
  EXPECT_NEAR(light.disabled.redF(), expected(0xFF2C343A, 0xFFFFFFFF, 16), 1e-4);
  EXPECT_NEAR(light.disabled.greenF(), expected(0xFF2C343A, 0xFFFFFFFF, 8), 1e-4);
  EXPECT_NEAR(dark.disabled.blueF(), expected(0xFFDAE8F1, 0xFF101518, 0), 1e-4);
  // The blend is already laid over the surface, so the result is opaque and not a translucent
  // onSurface.
  EXPECT_EQ(light.disabled.alpha(), 255);
  EXPECT_NE(light.disabled, light.onSurface);
  // Kept finer than 8 bits: 0.12 * 44/255 + 0.88 is not a whole step of 1/255.
  EXPECT_NE(light.disabled.rgba64().red() % 257, 0);
}

TEST(VelmarTextThemeValues, EveryStyleInMontserratAndDarkDiffersOnlyInColour) {
  const VelmarTextTheme light = VelmarTheme::fromBrightness(true).kitText;
  const VelmarTextTheme dark = VelmarTheme::fromBrightness(false).kitText;
  // Equals the number of rows in kStyles, so a new style needs both a row there and a new count
  // here.
  ASSERT_EQ(VelmarTextTheme::styleNames().size(), 23);
  for (const StyleCase& c : kStyles) {
    const VelmarTextStyle s = style(light, c.style);
    EXPECT_EQ(s.family(), "Montserrat") << c.style;
    EXPECT_EQ(s.pixelSize(), c.size) << c.style;
    EXPECT_EQ(s.weight(), c.weight) << c.style;
    EXPECT_DOUBLE_EQ(s.letterSpacing(), c.spacing) << c.style;
    EXPECT_NEAR(s.lineHeight(), c.line, 1e-9) << c.style;
    EXPECT_EQ(s.color(), argb(0xFF2C343A)) << c.style;
    const VelmarTextStyle d = style(dark, c.style);
    EXPECT_EQ(d.color(), argb(0xFFDAE8F1)) << c.style;
    // Giving the dark style the light colour must make the two equal, which proves that no other
    // field differs.
    EXPECT_EQ(d.withColor(s.color()), s) << c.style;
  }
  // The first three leave the weight to the toolkit's normal one.
  EXPECT_FALSE(light.displayLarge.weightValue.has_value());
  // Here 400 is set explicitly. weight() reads 400 for displayLarge too, so only weightValue tells
  // a set weight from an unset one.
  EXPECT_EQ(light.headlineLarge.weightValue, 400);
}

// Asking for dark changes the colours, while both brightness flags stay false; code that tests
// those flags will not notice the dark theme.
TEST(VelmarThemeFromBrightness, DarkKeepsToolkitBrightnessLightWithDarkColours) {
  const VelmarThemeData dark = VelmarTheme::fromBrightness(false);
  EXPECT_FALSE(dark.darkBrightness);
  EXPECT_FALSE(dark.colorScheme.dark);
  EXPECT_EQ(dark.colorScheme.surface, argb(0xFF101518));
  EXPECT_EQ(dark.scaffoldBackground, argb(0xFF101518));
  EXPECT_EQ(dark.textTheme.bodyMedium.color(), argb(0xFFDAE8F1));
  EXPECT_EQ(dark.fontFamily, "Montserrat");
  // The hover colour is the primary at alpha 26 of 255, about a tenth.
  EXPECT_EQ(dark.hoverColor, VelmarColor::withAlpha(argb(0xFF266E9E), 26));
  EXPECT_EQ(dark.disabledColor, dark.kitColors.disabled);
  EXPECT_EQ(dark.appBarHeight, 64);
  EXPECT_EQ(dark.popupMenuLabelStyle, dark.kitText.bodyLarge);
  // The toolkit roles are the very kit styles.
  EXPECT_EQ(dark.textTheme.labelSmall, dark.kitText.labelSmall);
  EXPECT_EQ(dark.textTheme.bodySmall, dark.kitText.bodySmall);
  EXPECT_EQ(VelmarTheme::themeData().colorScheme.surface, argb(0xFFFFFFFF));
}

TEST(VelmarThemeExtensionLerp, AnotherKindOrNoneGivesTheReceiverItself) {
  const std::shared_ptr<const VelmarThemeExtension> scheme =
      std::make_shared<const VelmarColorScheme>(VelmarColorScheme::light());
  const std::shared_ptr<const VelmarThemeExtension> text =
      std::make_shared<const VelmarTextTheme>(VelmarTextTheme::withColor(Qt::black));
  const std::shared_ptr<const VelmarThemeExtension> swatch =
      std::make_shared<const VelmarSwatchColor>(VelmarSwatchColor::standard());
  // Comparing shared pointers compares addresses, so this demands the very same object and not
  // just an equal one.
  EXPECT_EQ(scheme->lerp(text, 0.5), scheme);
  EXPECT_EQ(scheme->lerp(nullptr, 0.5), scheme);
  EXPECT_EQ(text->lerp(swatch, 0.5), text);
  EXPECT_EQ(swatch->lerp(scheme, 0.5), swatch);
  // With a target of the same kind, a new object comes back, still of the receiver's type.
  const auto towards =
      scheme->lerp(std::make_shared<const VelmarColorScheme>(VelmarColorScheme::dark()), 0.5);
  EXPECT_NE(towards, scheme);
  EXPECT_NE(dynamic_cast<const VelmarColorScheme*>(towards.get()), nullptr);
}

TEST(VelmarThemeExtensionLerp, EndsMatchEachSideAndAccentsStayBetweenBrightnesses) {
  const VelmarColorScheme light = VelmarColorScheme::light();
  const VelmarColorScheme dark = VelmarColorScheme::dark();
  EXPECT_EQ(light.lerp(dark, 0), light);
  EXPECT_EQ(light.lerp(dark, 1), dark);
  const VelmarColorScheme mid = light.lerp(dark, 0.5);
  const QStringList names = VelmarColorScheme::roleNames();
  // roles() and roleNames() run in parallel, so index i names the member it points to.
  for (int i = 0; i < VelmarColorScheme::kRoleCount; ++i) {
    const auto r = VelmarColorScheme::roles()[i];
    const bool swapped = names[i] == "secondaryContainer" || names[i] == "onSecondaryContainer";
    // Accents that are equal on both sides stay unchanged halfway. The swapped pair does not:
    // secondaryContainer runs from E6 to 4C, so its middle differs from the light value, as do the
    // roles from index 20 on.
    if (i < 20 && !swapped)
      EXPECT_EQ(mid.*r, light.*r) << names[i].toStdString();
    else
      EXPECT_NE(mid.*r, light.*r) << names[i].toStdString();
  }
  const VelmarTextTheme lightText = VelmarTextTheme::withColor(light.onSurface);
  const VelmarTextTheme darkText = VelmarTextTheme::withColor(dark.onSurface);
  EXPECT_EQ(lightText.lerp(darkText, 0), lightText);
  EXPECT_EQ(lightText.lerp(darkText, 1), darkText);
  const VelmarSwatchColor& swatch = VelmarSwatchColor::standard();
  EXPECT_EQ(swatch.lerp(swatch, 0.3), swatch);
}

// A swatch's base is one of its tones: for blue it is tone 40. The red D44646, which the scheme
// uses for error, sits at tone 55, and tone 50 is a different red.
TEST(VelmarSwatchColorValues, PalettesRunFromBlackToWhite) {
  const VelmarSwatchColor& s = VelmarSwatchColor::standard();
  EXPECT_EQ(s.blue.base, argb(0xFF266E9E));
  EXPECT_EQ(s.blue.tone(40), argb(0xFF266E9E));
  EXPECT_EQ(s.blue.tone(95), argb(0xFFECF3F7));
  EXPECT_EQ(s.grey.tone(60), argb(0xFF9D9D9D));
  EXPECT_EQ(s.red.tone(55), argb(0xFFD44646));
  EXPECT_EQ(s.red.tone(50), argb(0xFFCF3030));
  EXPECT_EQ(s.blueGrey.tone(35), argb(0xFF4D5B65));
  for (const VelmarSwatch* p : {&s.blue, &s.grey, &s.red, &s.blueGrey, &s.green, &s.amber}) {
    EXPECT_EQ(p->tone(0), QColor(Qt::black));
    EXPECT_EQ(p->tone(100), QColor(Qt::white));
    EXPECT_GE(p->tones.size(), 18u);
  }
}

// The screens' own roles switch with the kit's brightness; the light set
// stays at hand for pages drawn light whatever the brightness.
TEST(VelmarScreenColorsValues, FollowTheKitBrightness) {
  // The instance is shared by the whole process, so the brightness is saved here and restored at
  // the end. The checks between are EXPECTs, which carry on after a failure and so still reach the
  // restore.
  KitTheme& kit = KitTheme::instance();
  const bool wasLight = kit.light();
  kit.setLight(false);
  EXPECT_EQ(kit.screenColors(), VelmarScreenColors::dark());
  EXPECT_EQ(kit.lightScreenColors(), VelmarScreenColors::light());
  EXPECT_NE(VelmarScreenColors::dark(), VelmarScreenColors::light());
  kit.setLight(true);
  EXPECT_EQ(kit.screenColors(), VelmarScreenColors::light());
  kit.setLight(wasLight);
}
