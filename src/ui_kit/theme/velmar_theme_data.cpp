/*
 * Provides the toolkit's default colours and text styles, and handles the extensions a theme
 * carries. The defaults follow from a brightness flag or a text colour alone, with no shared
 * state. On the theme itself, withExtensionsOf() swaps the stored extensions and extensions()
 * hands them out as shared objects.
 */
#include "ui_kit/theme/velmar_theme_data.h"

namespace {

// fromRgba keeps the alpha byte, which QColor's QRgb constructor ignores: 0xFF6750A4 becomes alpha
// 255, red 103, green 80, blue 164.
QColor argbVelmarThemeData(QRgb v) {
  return QColor::fromRgba(v);
}

}  // namespace

VelmarAmbientColorScheme VelmarAmbientColorScheme::baseline(bool dark) {
  VelmarAmbientColorScheme s;
  s.dark = dark;
  s.primary = argbVelmarThemeData(dark ? 0xFFD0BCFF : 0xFF6750A4);
  s.onPrimary = argbVelmarThemeData(dark ? 0xFF381E72 : 0xFFFFFFFF);
  s.primaryContainer = argbVelmarThemeData(dark ? 0xFF4F378B : 0xFFEADDFF);
  s.onPrimaryContainer = argbVelmarThemeData(dark ? 0xFFEADDFF : 0xFF21005D);
  s.secondary = argbVelmarThemeData(dark ? 0xFFCCC2DC : 0xFF625B71);
  s.onSecondary = argbVelmarThemeData(dark ? 0xFF332D41 : 0xFFFFFFFF);
  s.secondaryContainer = argbVelmarThemeData(dark ? 0xFF4A4458 : 0xFFE8DEF8);
  s.onSecondaryContainer = argbVelmarThemeData(dark ? 0xFFE8DEF8 : 0xFF1D192B);
  s.error = argbVelmarThemeData(dark ? 0xFFF2B8B5 : 0xFFB3261E);
  s.onError = argbVelmarThemeData(dark ? 0xFF601410 : 0xFFFFFFFF);
  s.errorContainer = argbVelmarThemeData(dark ? 0xFF8C1D18 : 0xFFF9DEDC);
  s.onErrorContainer = argbVelmarThemeData(dark ? 0xFFF9DEDC : 0xFF410E0B);
  s.surface = argbVelmarThemeData(dark ? 0xFF141218 : 0xFFFEF7FF);
  s.onSurface = argbVelmarThemeData(dark ? 0xFFE6E0E9 : 0xFF1D1B20);
  s.surfaceDim = argbVelmarThemeData(dark ? 0xFF141218 : 0xFFDED8E1);
  s.surfaceBright = argbVelmarThemeData(dark ? 0xFF3B383E : 0xFFFEF7FF);
  // The five containers step darker in light (FFFFFF down to E6E0E9) and lighter in dark (0F0D13
  // up to 36343B), so the order from lowest to highest holds in both.
  s.surfaceContainerLowest = argbVelmarThemeData(dark ? 0xFF0F0D13 : 0xFFFFFFFF);
  s.surfaceContainerLow = argbVelmarThemeData(dark ? 0xFF1D1B20 : 0xFFF7F2FA);
  s.surfaceContainer = argbVelmarThemeData(dark ? 0xFF211F26 : 0xFFF3EDF7);
  s.surfaceContainerHigh = argbVelmarThemeData(dark ? 0xFF2B2930 : 0xFFECE6F0);
  s.surfaceContainerHighest = argbVelmarThemeData(dark ? 0xFF36343B : 0xFFE6E0E9);
  s.onSurfaceVariant = argbVelmarThemeData(dark ? 0xFFCAC4D0 : 0xFF49454F);
  s.outline = argbVelmarThemeData(dark ? 0xFF938F99 : 0xFF79747E);
  s.outlineVariant = argbVelmarThemeData(dark ? 0xFF49454F : 0xFFCAC4D0);
  // Reads the field set above, so primary must be assigned first.
  s.surfaceTint = s.primary;
  return s;
}

VelmarAmbientTextTheme VelmarAmbientTextTheme::material3(const QColor& color) {
  // Size, weight, letter spacing, line height in pixels.
  const auto style = [&](double size, int weight, double spacing, double line) {
    VelmarTextStyle s;
    s.sizeValue = size;
    s.weightValue = weight;
    s.letterSpacingValue = spacing;
    // Line height is kept as a multiple of the size: 24 pixels at size 16 give 1.5. The size must
    // not be zero.
    s.heightValue = line / size;
    s.colorValue = color;
    return s;
  };
  VelmarAmbientTextTheme t;
  t.displayLarge = style(57, 400, -0.25, 64);
  t.displayMedium = style(45, 400, 0, 52);
  t.displaySmall = style(36, 400, 0, 44);
  t.headlineLarge = style(32, 400, 0, 40);
  t.headlineMedium = style(28, 400, 0, 36);
  t.headlineSmall = style(24, 400, 0, 32);
  t.titleLarge = style(22, 400, 0, 28);
  t.titleMedium = style(16, 500, 0.15, 24);
  t.titleSmall = style(14, 500, 0.1, 20);
  t.labelLarge = style(14, 500, 0.1, 20);
  t.labelMedium = style(12, 500, 0.5, 16);
  t.labelSmall = style(11, 500, 0.5, 16);
  t.bodyLarge = style(16, 400, 0.5, 24);
  t.bodyMedium = style(14, 400, 0.25, 20);
  t.bodySmall = style(12, 400, 0.4, 16);
  return t;
}

// The colour scheme and text theme are copied into new shared objects on each call, so their
// pointers differ between calls, while a set swatch is shared. A null swatch is replaced by the
// standard one, so no entry is null.
std::vector<std::shared_ptr<const VelmarThemeExtension>> VelmarThemeData::extensions() const {
  return {std::make_shared<const VelmarColorScheme>(kitColors),
          std::make_shared<const VelmarTextTheme>(kitText),
          swatch ? swatch : std::make_shared<const VelmarSwatchColor>(VelmarSwatchColor::standard())};
}

VelmarThemeData VelmarThemeData::withExtensionsOf(const VelmarThemeData& kit) const {
  // Toolkit roles and component settings stay the receiver's; a null swatch is taken over as null
  // and left to extensions() to fill.
  VelmarThemeData t = *this;
  t.kitColors = kit.kitColors;
  t.kitText = kit.kitText;
  t.swatch = kit.swatch;
  return t;
}
