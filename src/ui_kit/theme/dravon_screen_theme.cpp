#include "ui_kit/theme/dravon_screen_theme.h"

double DravonResponsiveUtils::getResponsiveFontSize(double screenWidth,
                                                    std::optional<double> customFontSize) {
  if (screenWidth < 700) return customFontSize ? *customFontSize * 0.8 : 14;
  if (screenWidth < 1400) return customFontSize ? *customFontSize * 0.9 : 17;
  return customFontSize ? *customFontSize : 20;
}
