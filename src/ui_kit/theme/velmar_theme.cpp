/*
 * Builds a whole kit theme from one flag. The flag picks a colour scheme, the scheme colours the
 * text styles, and two helpers copy the matching roles of both into the toolkit's types. The
 * component settings are then drawn from the same two values, which are stored whole as kit
 * extensions at the end, next to the swatch.
 */
#include "ui_kit/theme/velmar_theme.h"

#include "ui_kit/theme/velmar_color.h"

namespace {

// Starts from invalid colours rather than from baseline(), so a role added to the toolkit type
// stays invalid until it is copied here.
VelmarAmbientColorScheme ambientScheme(const VelmarColorScheme& k) {
  VelmarAmbientColorScheme s;
  // Stays false for the dark scheme as well, in step with darkBrightness below; the flag therefore
  // does not tell which colours were copied.
  s.dark = false;
  s.primary = k.primary;
  s.onPrimary = k.onPrimary;
  s.primaryContainer = k.primaryContainer;
  s.onPrimaryContainer = k.onPrimaryContainer;
  s.secondary = k.secondary;
  s.onSecondary = k.onSecondary;
  s.secondaryContainer = k.secondaryContainer;
  s.onSecondaryContainer = k.onSecondaryContainer;
  s.error = k.error;
  s.onError = k.onError;
  s.errorContainer = k.errorContainer;
  s.onErrorContainer = k.onErrorContainer;
  s.surface = k.surface;
  s.onSurface = k.onSurface;
  s.surfaceDim = k.surfaceDim;
  s.surfaceBright = k.surfaceBright;
  s.surfaceContainerLowest = k.surfaceContainerLowest;
  s.surfaceContainerLow = k.surfaceContainerLow;
  s.surfaceContainer = k.surfaceContainer;
  s.surfaceContainerHigh = k.surfaceContainerHigh;
  s.surfaceContainerHighest = k.surfaceContainerHighest;
  s.onSurfaceVariant = k.onSurfaceVariant;
  s.outline = k.outline;
  s.outlineVariant = k.outlineVariant;
  s.surfaceTint = k.primary;
  return s;
}

// Eight of the kit's 23 styles, the bold and extra-size ones among them, have no toolkit role and
// are reachable only through kitText.
VelmarAmbientTextTheme ambientText(const VelmarTextTheme& k) {
  VelmarAmbientTextTheme t;
  t.displayLarge = k.displayLarge;
  t.displayMedium = k.displayMedium;
  t.displaySmall = k.displaySmall;
  t.headlineLarge = k.headlineLarge;
  t.headlineMedium = k.headlineMedium;
  t.headlineSmall = k.headlineSmall;
  t.titleLarge = k.titleLarge;
  t.titleMedium = k.titleMedium;
  t.titleSmall = k.titleSmall;
  t.labelLarge = k.labelLarge;
  t.labelMedium = k.labelMedium;
  t.labelSmall = k.labelSmall;
  t.bodyLarge = k.bodyLarge;
  t.bodyMedium = k.bodyMedium;
  t.bodySmall = k.bodySmall;
  return t;
}

}  // namespace

VelmarThemeData VelmarTheme::fromBrightness(bool light) {
  const VelmarColorScheme colors = light ? VelmarColorScheme::light() : VelmarColorScheme::dark();
  const VelmarTextTheme text = VelmarTextTheme::withColor(colors.onSurface);

  VelmarThemeData t;
  t.useMaterial3 = true;
  t.darkBrightness = false;
  t.fontFamily = VelmarTextTheme::kFamily;
  t.colorScheme = ambientScheme(colors);
  t.textTheme = ambientText(text);
  t.primaryColor = colors.primary;
  t.scaffoldBackground = colors.surface;
  t.canvasColor = colors.surface;
  t.hoverColor = VelmarColor::withAlpha(colors.primary, 26);
  t.disabledColor = colors.disabled;
  t.dividerColor = colors.outlineVariant;
  t.hintColor = colors.outlineVariant;
  t.appBarBackground = colors.surface;
  t.appBarForeground = colors.onSurface;
  t.appBarIconColor = colors.onSurfaceVariant;
  t.appBarHeight = 64;
  // Only the app bar's title is recoloured: titleLarge keeps onSurface in both textTheme and
  // kitText.
  t.appBarTitleStyle = text.titleLarge.withColor(colors.onSurfaceVariant);
  t.iconColor = colors.onSurfaceVariant;
  t.iconSize = 24;
  t.drawerBackground = colors.surface;
  t.bottomSheetBackground = colors.surface;
  t.progressIndicatorColor = colors.primary;
  // Inverts the surface pair, so a tooltip stands out against the page in either brightness.
  t.tooltipBackground = colors.onSurface;
  t.tooltipTextColor = colors.surface;
  t.inputLabelColor = colors.onSurface;
  t.inputBorderColor = colors.outline;
  t.inputBorderWidth = 1;
  t.inputBorderRadius = 4;
  t.dividerThickness = 1;
  t.dividerIndent = 16;
  t.popupMenuRadius = 4;
  t.popupMenuLabelStyle = text.bodyLarge;
  t.dialogRadius = 8;
  t.listTileSelectedColor = VelmarColor::withAlpha(colors.primary, 26);
  t.scrollbarThickness = 4;
  t.kitColors = colors;
  t.kitText = text;
  // standard() takes no brightness, so the light and dark themes ask for the same swatch.
  t.swatch = std::make_shared<const VelmarSwatchColor>(VelmarSwatchColor::standard());
  return t;
}
