/*
 * Scales text sizes by window width and keeps one white theme with black text for the run. The
 * first request builds the theme and picks its kit extensions by the brightness given; later
 * requests return the same object and ignore theirs.
 */
#include "ui_kit/theme/dravon_screen_theme.h"

#include <memory>

#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/velmar_theme.h"

// The test is for presence, not value, so a custom size of 0 given here stays 0. At width 1000 a
// custom 20 gives 18, and none gives 17.
double DravonResponsiveUtils::getResponsiveFontSize(double screenWidth,
                                                    std::optional<double> customFontSize) {
  if (screenWidth < 700) return customFontSize ? *customFontSize * 0.8 : 14;
  if (screenWidth < 1400) return customFontSize ? *customFontSize * 0.9 : 17;
  return customFontSize ? *customFontSize : 20;
}

namespace {

QColor dravonScreenArgb(QRgb v) { return QColor::fromRgba(v); }

VelmarThemeData dravonScreenTheme(bool light) {
  VelmarThemeData t = VelmarThemeData().withExtensionsOf(VelmarTheme::fromBrightness(light));
  const QColor white = dravonScreenArgb(0xFFFFFFFF);
  const QColor black = dravonScreenArgb(0xFF000000);
  t.darkBrightness = false;
  t.scaffoldBackground = white;
  t.canvasColor = white;
  t.hintColor = dravonScreenArgb(0xFFE0E0E0);
  t.primaryColor = dravonScreenArgb(0xFF56B7E2);
  t.appBarBackground = white;
  t.appBarForeground = black;
  t.appBarIconColor = black;
  t.dividerColor = dravonScreenArgb(0xFFB1B6B8);
  t.textTheme = VelmarAmbientTextTheme::material3(black);
  // Must follow the text theme's assignment, or the title would take the style held before it.
  t.appBarTitleStyle = t.textTheme.titleLarge;
  t.iconColor = black;
  t.bottomSheetBackground = white;
  t.drawerBackground = white;
  return t;
}

std::unique_ptr<VelmarThemeData>& dravonScreenThemeKept() {
  static std::unique_ptr<VelmarThemeData> kept;
  return kept;
}

}  // namespace

const VelmarThemeData& YorvUIConstants::dravonThemeData(bool lightAtFirstUse) {
  std::unique_ptr<VelmarThemeData>& kept = dravonScreenThemeKept();
  if (!kept) kept = std::make_unique<VelmarThemeData>(dravonScreenTheme(lightAtFirstUse));
  return *kept;
}

// References handed out earlier end here; the next request builds anew with its own brightness.
void YorvUIConstants::resetForTests() { dravonScreenThemeKept().reset(); }

const VelmarThemeData& DravonTheme::theme() const {
  return YorvUIConstants::dravonThemeData(KitTheme::instance().light());
}
