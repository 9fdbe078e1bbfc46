#pragma once

#include <QColor>

#include "ui_kit/theme/velmar_theme_data.h"

// Named colours of the application's screens.
namespace CoreColors {
inline QColor iInfo() {
  return QColor::fromRgba(0xFF2979FF);
}
inline QColor modifiersDisabled() {
  return QColor::fromRgba(0xFF485158);
}
inline QColor modifiersEnabled() {
  return QColor::fromRgba(0xFF4A7AFF);
}
inline QColor iShadow() {
  return QColor::fromRgba(0xFFE0E0E0);
}
}  // namespace CoreColors

// Styles taken from a theme's text roles with fixed values laid over them;
// each getter reads the theme it was built with.
class QuendaTypography {
 public:
  explicit QuendaTypography(VelmarThemeData theme) : theme_(std::move(theme)) {}
  VelmarTextStyle bodyLarge() const;
  VelmarTextStyle bodySmall() const;
  VelmarTextStyle labelSmall() const;
  VelmarTextStyle titleLarge() const;
  VelmarTextStyle titleMedium() const;
  VelmarTextStyle displayMedium() const;
  VelmarTextStyle labelLarge() const;

 private:
  VelmarThemeData theme_;
};

class CustomTypography {
 public:
  explicit CustomTypography(VelmarThemeData theme) : theme_(std::move(theme)) {}
  VelmarTextStyle getHeader5() const;
  VelmarTextStyle header5() const;
  VelmarTextStyle caption() const;
  VelmarTextStyle header6() const;

 private:
  VelmarThemeData theme_;
};

namespace CoreTextStyles {
VelmarTextStyle iErrorContent(const VelmarThemeData& theme);
VelmarTextStyle iInfoTitleBold(const VelmarThemeData& theme);
VelmarTextStyle iErrorTitleBold(const VelmarThemeData& theme);
}  // namespace CoreTextStyles

namespace CustomTextThemeExtensions {
VelmarTextStyle bodySmallBlack(const VelmarThemeData& theme);
}  // namespace CustomTextThemeExtensions
