/*
 * Pins the colours, text styles and selection rules of the application themes. Most tests build
 * theme data through AppTheme or VelmarTheme and compare single fields with literal ARGB values,
 * so a changed colour shows up here as a failure. Others cover the typography getters laid over a
 * theme, the role colours of an edition, and the font size by width. The Dravon screen tests
 * differ in that they work on a cached theme shared by the whole process, so they reset it before
 * and after use and put the interface brightness back.
 */
#include <gtest/gtest.h>

#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/app_theme.h"
#include "ui_kit/theme/custom_typography.h"
#include "ui_kit/theme/dravon_screen_theme.h"
#include "ui_kit/theme/role_palette.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

// fromRgba keeps the alpha held in the top byte, whereas the QColor constructor taking a QRgb
// ignores it and gives an opaque colour.
QColor argbAppTheme(QRgb v) {
  return QColor::fromRgba(v);
}

// Pairs a theme with a label, so that a failure inside a loop tells which theme broke.
struct Named {
  const char* name;
  VelmarThemeData theme;
};

// A theme missing from this list escapes the tooltip test, so a new one has to be added by hand.
// Both brightnesses of the Dravon theme are listed because they are built separately.
std::vector<Named> allThemes() {
  return {{"light", AppTheme::light()},
          {"dark", AppTheme::dark()},
          {"dravon light", AppTheme::dravon(true)},
          {"dravon dark", AppTheme::dravon(false)},
          {"quenda", AppTheme::quenda()}};
}

}  // namespace

TEST(AppThemes, LightAndDarkCarryTheirSchemesAndTheLightKitExtensions) {
  const VelmarThemeData light = AppTheme::light();
  const VelmarThemeData dark = AppTheme::dark();
  EXPECT_TRUE(light.useMaterial3);
  EXPECT_FALSE(light.colorScheme.dark);
  EXPECT_TRUE(dark.colorScheme.dark);
  EXPECT_EQ(light.primaryColor, argbAppTheme(0xFFE4EEFB));
  EXPECT_EQ(light.colorScheme.primary, argbAppTheme(0xFF2B63F3));
  EXPECT_EQ(light.colorScheme.onPrimary, argbAppTheme(0xFF000000));
  EXPECT_EQ(dark.colorScheme.onPrimary, argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(dark.colorScheme.onSecondary, argbAppTheme(0xFF000000));
  EXPECT_EQ(dark.colorScheme.surface, argbAppTheme(0xFF212121));
  EXPECT_EQ(dark.colorScheme.surfaceTint, argbAppTheme(0xFF212121));
  EXPECT_EQ(light.scaffoldBackground, argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(dark.scaffoldBackground, argbAppTheme(0xFF000000));
  EXPECT_EQ(light.hintColor, argbAppTheme(0xFFF5F5F5));
  EXPECT_EQ(dark.hintColor, argbAppTheme(0xFF424242));
  EXPECT_EQ(dark.progressIndicatorColor, argbAppTheme(0xFF2B63F3));
  EXPECT_EQ(dark.inputLabelColor, argbAppTheme(0xFFFFFFFF));
  // Inside an application theme, kit components see the light kit scheme.
  EXPECT_EQ(dark.kitColors.surface, argbAppTheme(0xFFFFFFFF));
  // themeData() without arguments is the light kit theme, so the whole kit scheme is compared here
  // and not just its surface.
  EXPECT_EQ(dark.kitColors, VelmarTheme::themeData().kitColors);
}

// Tooltips are hidden by zero alpha on both ground and text, so the checks look at alpha and not
// at the full colour. They must also be kept out of the semantics tree, where a transparent
// tooltip would otherwise still be present.
TEST(AppThemes, TooltipsShowNothingInEveryTheme) {
  for (const Named& t : allThemes()) {
    EXPECT_EQ(t.theme.tooltipBackground.alpha(), 0) << t.name;
    EXPECT_EQ(t.theme.tooltipTextColor.alpha(), 0) << t.name;
    EXPECT_TRUE(t.theme.tooltipExcludedFromSemantics) << t.name;
    EXPECT_EQ(t.theme.kitText, VelmarTheme::themeData().kitText) << t.name;
  }
}

TEST(AppThemes, RootThemeTakesTheKitExtensionsOfTheCurrentBrightness) {
  // After the edition, the arguments are the light flag, whether the interface state has loaded,
  // and whether this is the customer display. Here that means dark, loaded, and not the customer
  // display.
  const VelmarThemeData root = AppTheme::forRoot(AppInterface::velmarpos, false, true, false);
  EXPECT_TRUE(root.colorScheme.dark);
  // The dark kit surface marks the difference from AppTheme::dark(), whose kit colours stay light.
  EXPECT_EQ(root.kitColors.surface, argbAppTheme(0xFF101518));
  // Until the interface state has loaded, and on the customer display: light.
  EXPECT_FALSE(AppTheme::forRoot(AppInterface::quenda, true, false, false).colorScheme.dark);
  // This call and the next differ in the last argument alone: the customer display turns the
  // scaffold white, while the main screen keeps the edition's own dark ground although the light
  // flag is set.
  EXPECT_EQ(AppTheme::forRoot(AppInterface::quenda, true, true, true).scaffoldBackground, argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(AppTheme::forRoot(AppInterface::quenda, true, true, false).scaffoldBackground, argbAppTheme(0xFF2C2B2C));
  EXPECT_EQ(AppTheme::forRoot(AppInterface::yorv, true, true, false).scaffoldBackground, argbAppTheme(0xFF293C43));
}

TEST(DravonTheme, BrightnessChangesTextIconsAndDrawerButKeepsSchemeAndScaffold) {
  const VelmarThemeData light = AppTheme::dravon(true);
  const VelmarThemeData dark = AppTheme::dravon(false);
  for (const VelmarThemeData* t : {&light, &dark}) {
    // The scheme stays dark in the light variant too, so colorScheme.dark cannot be used to tell
    // the two Dravon variants apart.
    EXPECT_TRUE(t->colorScheme.dark);
    EXPECT_EQ(t->colorScheme.primary, argbAppTheme(0xFF293C43));
    EXPECT_EQ(t->scaffoldBackground, argbAppTheme(0xFF293C43));
    EXPECT_EQ(t->appBarBackground, argbAppTheme(0xFF293C43));
    EXPECT_EQ(t->bottomSheetBackground, argbAppTheme(0xFF4A637C));
    EXPECT_EQ(t->progressIndicatorColor, argbAppTheme(0xFFFFFFFF));
    EXPECT_EQ(t->textTheme.labelLarge.color(), argbAppTheme(0xFF293C43));
    EXPECT_EQ(t->textTheme.labelLarge.weight(), 700);
    EXPECT_EQ(t->textTheme.displayLarge.pixelSize(), 36);
    EXPECT_EQ(t->textTheme.displayLarge.weight(), 200);
  }
  EXPECT_EQ(light.textTheme.bodyLarge.color(), argbAppTheme(0xFF000000));
  EXPECT_EQ(dark.textTheme.bodyLarge.color(), argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(light.iconColor, argbAppTheme(0xFF000000));
  EXPECT_EQ(dark.appBarIconColor, argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(light.drawerBackground, argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(dark.drawerBackground, argbAppTheme(0xFF4A637C));
  EXPECT_EQ(light.textTheme.titleSmall.pixelSize(), 16);
}

TEST(QuendaTheme, OwnTextsAndNoTitleSmallOfItsOwn) {
  const VelmarThemeData q = AppTheme::quenda();
  EXPECT_EQ(q.colorScheme.primary, argbAppTheme(0xFF448AFF));
  EXPECT_EQ(q.appBarBackground, argbAppTheme(0xFF4A637C));
  EXPECT_EQ(q.textTheme.labelLarge.color(), argbAppTheme(0xFF4A637C));
  EXPECT_EQ(q.textTheme.bodySmall.pixelSize(), 14);
  EXPECT_EQ(q.textTheme.bodySmall.color(), argbAppTheme(0xFFFFFFFF));
  // The toolkit's default title-small serves.
  EXPECT_EQ(q.textTheme.titleSmall.pixelSize(), 14);
  // Size 14 and weight 500 come from the default, in contrast to the Dravon theme, which sets its
  // own title-small at 16.
  EXPECT_EQ(q.textTheme.titleSmall.weight(), 500);
}

TEST(Typography, GettersLayFixedValuesOverTheThemeRoles) {
  const VelmarThemeData q = AppTheme::quenda();
  // This getter passes the theme's role through unchanged, while the next ones override parts of a
  // role.
  EXPECT_EQ(QuendaTypography(q).titleLarge(), q.textTheme.titleLarge);
  const VelmarTextStyle display = QuendaTypography(q).displayMedium();
  EXPECT_EQ(display.pixelSize(), 24);
  EXPECT_EQ(display.weight(), 400);
  // displayMedium takes its colour from the displayLarge role, so a change to that role's colour
  // also changes this style.
  EXPECT_EQ(display.color(), q.textTheme.displayLarge.color());
  EXPECT_EQ(QuendaTypography(q).labelLarge().color(), argbAppTheme(0xFF4A637C));
  // The colour is the theme's own, but the weight is fixed at 400 by the getter.
  EXPECT_EQ(QuendaTypography(q).labelLarge().weight(), 400);

  const VelmarThemeData kit = VelmarTheme::themeData();
  const VelmarTextStyle h5 = CustomTypography(kit).header5();
  EXPECT_EQ(h5.pixelSize(), 16);
  EXPECT_EQ(h5.weight(), 600);
  EXPECT_TRUE(h5.ellipsis());
  // header5 fixes size, weight and ellipsis, takes family and letter spacing from headlineSmall,
  // and takes its colour from the scheme's onSurface. A new font in the theme therefore reaches
  // it, but a new headline size does not.
  EXPECT_EQ(h5.family(), kit.textTheme.headlineSmall.family());
  EXPECT_EQ(h5.letterSpacing(), kit.textTheme.headlineSmall.letterSpacing());
  EXPECT_EQ(h5.color(), kit.colorScheme.onSurface);
  EXPECT_EQ(CustomTypography(kit).header6().color(), argbAppTheme(0xFF26292C));
  EXPECT_EQ(CustomTypography(kit).caption().pixelSize(), 13);
  EXPECT_EQ(CoreTextStyles::iInfoTitleBold(kit).color(), argbAppTheme(0xFF2979FF));
  EXPECT_EQ(CoreTextStyles::iErrorTitleBold(kit).weight(), 700);
  EXPECT_EQ(CustomTextThemeExtensions::bodySmallBlack(kit).color(), argbAppTheme(0xFF000000));
  EXPECT_EQ(CoreColors::iShadow(), argbAppTheme(0xFFE0E0E0));
}

// Each edition takes the role colours of the look its screens are drawn in:
// the Tovel edition's tables are the Vantor ones, with their dark slate for a
// free table.
TEST(AppThemes, EachEditionTakesTheRoleColoursOfItsLook) {
  struct Case {
    AppInterface edition;
    ThemeFamily family;
    quint32 freeTable;
  };
  const std::vector<Case> cases{
      {AppInterface::velmarpos, ThemeFamily::velmar, 0xFF27AD5D},
      {AppInterface::quenda, ThemeFamily::quenda, 0xFFCFCFCF},
      {AppInterface::tovel, ThemeFamily::vantor, 0xFF515672},
      {AppInterface::yorv, ThemeFamily::yorv, 0xFF27AD5D},
  };
  for (const Case& c : cases) {
    const ThemeFamily family = AppTheme::familyOf(c.edition);
    EXPECT_EQ(family, c.family) << static_cast<int>(c.edition);
    // Goes from edition to family and then to colour, the two steps a screen's role colour depends
    // on. rgba() includes the alpha, so a translucent colour would fail as well.
    EXPECT_EQ(RolePalette::color(ColorRole::tableFree, family, true).rgba(), c.freeTable)
        << static_cast<int>(c.edition);
  }
}

TEST(DravonScreenSizes, FontSizeFollowsTheWidthBands) {
  struct Case {
    double width;
    double plain;
    double custom30;
  };
  // The pairs 699/700 and 1399/1400 pin the band edges, with the upper width belonging to the next
  // band. The narrow band takes 6 off the base and the middle one 3, so 30 gives 24, 27 and 30.
  // The plain sizes 14, 17 and 20 match a base of 20 under the same subtraction.
  const Case cases[] = {{320, 14, 24}, {699, 14, 24}, {700, 17, 27}, {1399, 17, 27}, {1400, 20, 30}, {2560, 20, 30}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(DravonResponsiveUtils::getResponsiveFontSize(c.width), c.plain) << c.width;
    EXPECT_DOUBLE_EQ(DravonResponsiveUtils::getResponsiveFontSize(c.width, 30), c.custom30) << c.width;
    EXPECT_DOUBLE_EQ(DravonSizes().fontSize(c.width), c.plain) << c.width;
    EXPECT_DOUBLE_EQ(DravonSizes().fontSize(c.width, 30), c.custom30) << c.width;
  }
}

TEST(DravonScreenTheme, IsWhiteWithItsOwnColoursAndKeepsTheBrightnessOfItsFirstUse) {
  for (bool firstLight : {true, false}) {
    SCOPED_TRACE(firstLight ? "first used light" : "first used dark");
    // Drops the kept theme; without this the second pass would get the one built in the first pass
    // and fail its brightness check.
    YorvUIConstants::resetForTests();
    const VelmarThemeData& first = YorvUIConstants::dravonThemeData(firstLight);
    EXPECT_EQ(first.scaffoldBackground, argbAppTheme(0xFFFFFFFF));
    EXPECT_EQ(first.appBarBackground, argbAppTheme(0xFFFFFFFF));
    EXPECT_EQ(first.hintColor, argbAppTheme(0xFFE0E0E0));
    EXPECT_EQ(first.primaryColor, argbAppTheme(0xFF56B7E2));
    EXPECT_EQ(first.dividerColor, argbAppTheme(0xFFB1B6B8));
    EXPECT_EQ(first.kitColors, VelmarTheme::fromBrightness(firstLight).kitColors);
    // A later switch of the brightness leaves the kept theme as it was.
    const VelmarThemeData& later = YorvUIConstants::dravonThemeData(!firstLight);
    // Equal addresses show that the second call returns the kept object itself, not an equal copy
    // built again.
    EXPECT_EQ(&later, &first);
    EXPECT_EQ(later.kitColors, VelmarTheme::fromBrightness(firstLight).kitColors);
    // Guards the check above: if the light and dark kit colours were the same, that equality would
    // prove nothing.
    EXPECT_NE(later.kitColors, VelmarTheme::fromBrightness(!firstLight).kitColors);
  }
  YorvUIConstants::resetForTests();
}

// The screens read the theme through the singleton, which builds it with
// the interface brightness of its first read and keeps it through a switch.
TEST(DravonScreenTheme, TheScreensReadTheKeptThemeOfTheBrightnessAtItsFirstRead) {
  // The interface brightness is shared by the process, so it is remembered here and restored at
  // the end.
  const bool before = KitTheme::instance().light();
  YorvUIConstants::resetForTests();
  // Has to come before the first read through DravonTheme, because that read decides which kit
  // colours are kept.
  KitTheme::instance().setLight(false);
  const DravonTheme theme;
  EXPECT_EQ(theme.background(), argbAppTheme(0xFFFFFFFF));
  EXPECT_EQ(theme.text(), argbAppTheme(0xFF000000));
  EXPECT_EQ(theme.divider(), argbAppTheme(0xFFB1B6B8));
  KitTheme::instance().setLight(true);
  // The interface is light by now, yet the kit colours must still be the dark ones from the first
  // read.
  EXPECT_EQ(theme.theme().kitColors, VelmarTheme::fromBrightness(false).kitColors);
  KitTheme::instance().setLight(before);
  // The theme kept here was built for dark, so it is dropped to let a later test make its own
  // first read.
  YorvUIConstants::resetForTests();
}
