/*
 * Builds the application's themes in layers: a colour scheme is filled in, base() turns it into a
 * theme, and lightOrDark() or edition() then replaces single fields. The public functions add the
 * last colours of an edition, and forRoot() chooses a theme and gives it the kit theme's
 * extensions. The order matters, since base() copies colours out of the scheme and a later change
 * to the scheme would not reach those fields.
 */
#include "ui_kit/theme/app_theme.h"

#include "ui_kit/theme/velmar_theme.h"

namespace {

// fromRgba keeps the alpha byte, where QColor's constructor from a QRgb would ignore it:
// 0x0A000000 stays an almost invisible black.
QColor argb(QRgb v) {
  return QColor::fromRgba(v);
}

const QColor kWhite = argb(0xFFFFFFFF);
const QColor kBlack = argb(0xFF000000);
const QColor kRed = argb(0xFFF44336);
const QColor kLightGreen = argb(0xFF8BC34A);
const QColor kBlueAccent = argb(0xFF448AFF);
const QColor kGrey800 = argb(0xFF424242);
const QColor kDravon = argb(0xFF293C43);
const QColor kSlate = argb(0xFF4A637C);

VelmarTextStyle sized(double size, int weight, const QColor& color) {
  VelmarTextStyle s;
  s.sizeValue = size;
  s.weightValue = weight;
  s.colorValue = color;
  return s;
}

// What every application theme shares: Material 3, invisible tooltips, the
// light kit theme's extensions.
VelmarThemeData base(const VelmarAmbientColorScheme& scheme, const QColor& textColor) {
  // The extensions come from the light kit theme even for a dark scheme; forRoot() later takes
  // them by brightness instead.
  VelmarThemeData t = VelmarThemeData().withExtensionsOf(VelmarTheme::themeData());
  t.useMaterial3 = true;
  t.darkBrightness = scheme.dark;
  t.colorScheme = scheme;
  t.textTheme = VelmarAmbientTextTheme::material3(textColor);
  t.canvasColor = scheme.surface;
  t.hoverColor = argb(0x0A000000);
  t.disabledColor = argb(scheme.dark ? 0x62FFFFFF : 0x61000000);
  t.dividerColor = scheme.outlineVariant;
  t.iconColor = textColor;
  t.drawerBackground = scheme.surfaceContainerLow;
  t.bottomSheetBackground = scheme.surfaceContainerLow;
  t.tooltipBackground = Qt::transparent;
  t.tooltipTextColor = Qt::transparent;
  t.tooltipExcludedFromSemantics = true;
  t.inputBorderColor = kBlack;
  t.inputBorderWidth = 1;
  t.inputBorderRadius = 4;
  t.appBarHeight = 56;
  // A copy: changing titleLarge after base() returns leaves the app bar title as it was.
  t.appBarTitleStyle = t.textTheme.titleLarge;
  return t;
}

VelmarThemeData lightOrDark(bool dark) {
  VelmarAmbientColorScheme s = VelmarAmbientColorScheme::baseline(dark);
  s.primary = argb(0xFF2B63F3);
  s.onPrimary = dark ? kWhite : kBlack;
  s.secondary = argb(0xFF1976D2);
  s.onSecondary = dark ? kBlack : kWhite;
  s.error = kRed;
  s.onError = dark ? kBlack : kWhite;
  s.surface = dark ? argb(0xFF212121) : kWhite;
  s.onSurface = dark ? kWhite : kBlack;
  s.primaryContainer = dark ? kBlack : kWhite;
  // Set after surface, whose final value it copies.
  s.surfaceTint = s.surface;
  VelmarThemeData t = base(s, s.onSurface);
  t.primaryColor = argb(0xFFE4EEFB);
  t.scaffoldBackground = dark ? kBlack : kWhite;
  t.hintColor = dark ? kGrey800 : argb(0xFFF5F5F5);
  t.appBarBackground = dark ? kBlack : kWhite;
  t.appBarForeground = s.onSurface;
  t.appBarIconColor = s.onSurface;
  t.progressIndicatorColor = argb(0xFF2B63F3);
  t.inputLabelColor = dark ? kWhite : kBlack;
  return t;
}

// The two edition themes: a dark scheme, white progress, slate sheets.
VelmarThemeData edition(const QColor& primary, const QColor& textColor, const QColor& labelLargeColor) {
  // The baseline is the dark one, yet surface and onSurface are then set to white and black; roles
  // not named here stay as the baseline has them.
  VelmarAmbientColorScheme s = VelmarAmbientColorScheme::baseline(true);
  s.primary = primary;
  s.onPrimary = kWhite;
  s.secondary = kLightGreen;
  s.onSecondary = kWhite;
  s.error = kRed;
  s.onError = kWhite;
  s.surface = kWhite;
  s.onSurface = kBlack;
  // The text colour is passed apart from the scheme because it can differ from onSurface:
  // dravon(false) passes white while onSurface is black.
  VelmarThemeData t = base(s, textColor);
  t.canvasColor = kSlate;
  t.hintColor = kGrey800;
  t.bottomSheetBackground = kSlate;
  t.progressIndicatorColor = kWhite;
  t.inputLabelColor = kBlack;
  t.appBarForeground = kWhite;
  // A reference, so that the merges change t itself. titleLarge is not among them, so the app bar
  // title copied in base() still equals it.
  VelmarAmbientTextTheme& x = t.textTheme;
  x.displayLarge = x.displayLarge.merge(sized(36, 200, textColor));
  x.displayMedium = x.displayMedium.merge(sized(24, 400, textColor));
  x.titleMedium = x.titleMedium.merge(sized(18, 400, textColor));
  x.bodyLarge = x.bodyLarge.merge(sized(16, 400, textColor));
  x.bodySmall = x.bodySmall.merge(sized(14, 400, textColor));
  x.labelLarge = x.labelLarge.merge(sized(16, 700, labelLargeColor));
  x.labelMedium = x.labelMedium.merge(sized(16, 400, textColor));
  x.labelSmall = x.labelSmall.merge(sized(16, 400, textColor));
  return t;
}

}  // namespace

VelmarThemeData AppTheme::light() {
  return lightOrDark(false);
}

VelmarThemeData AppTheme::dark() {
  return lightOrDark(true);
}

// The brightness changes only the text, icon and drawer colours; the scheme and the page and app
// bar backgrounds are the same in both.
VelmarThemeData AppTheme::dravon(bool lightBrightness) {
  const QColor c = lightBrightness ? kBlack : kWhite;
  VelmarThemeData t = edition(kDravon, c, kDravon);
  t.textTheme.titleSmall = t.textTheme.titleSmall.merge(sized(16, 400, c));
  t.primaryColor = kWhite;
  t.scaffoldBackground = kDravon;
  t.appBarBackground = kDravon;
  t.appBarIconColor = c;
  t.iconColor = c;
  t.drawerBackground = lightBrightness ? kWhite : kSlate;
  return t;
}

// Takes no brightness: the text colour is white in either case, with labelLarge in slate.
VelmarThemeData AppTheme::quenda() {
  VelmarThemeData t = edition(kBlueAccent, kWhite, kSlate);
  t.primaryColor = kBlueAccent;
  t.scaffoldBackground = argb(0xFF2C2B2C);
  t.appBarBackground = kSlate;
  t.appBarIconColor = kWhite;
  t.iconColor = kWhite;
  return t;
}

VelmarThemeData AppTheme::newVelmarTheme(bool lightBrightness) {
  return VelmarTheme::fromBrightness(lightBrightness);
}

// tovel maps to the vantor family here, while forRoot() gives it the plain light or dark theme.
// velmarpos and a value outside the enum end at velmar.
ThemeFamily AppTheme::familyOf(AppInterface edition) {
  switch (edition) {
    case AppInterface::quenda:
      return ThemeFamily::quenda;
    case AppInterface::tovel:
      return ThemeFamily::vantor;
    case AppInterface::yorv:
      return ThemeFamily::yorv;
    case AppInterface::velmarpos:
      break;
  }
  return ThemeFamily::velmar;
}

VelmarThemeData AppTheme::forRoot(AppInterface edition, bool lightBrightness, bool interfaceLoaded,
                                  bool customerDisplay) {
  // Stays light for a customer display, or until the interface has loaded, whatever the
  // brightness.
  VelmarThemeData theme = light();
  if (interfaceLoaded && !customerDisplay) {
    switch (edition) {
      case AppInterface::quenda:
        theme = quenda();
        break;
      case AppInterface::yorv:
        theme = dravon(lightBrightness);
        break;
      case AppInterface::velmarpos:
      case AppInterface::tovel:
        theme = lightBrightness ? light() : dark();
        break;
    }
  }
  // Done after the choice so that it covers every branch: the extensions follow lightBrightness
  // even where the theme itself stayed light.
  return theme.withExtensionsOf(newVelmarTheme(lightBrightness));
}
