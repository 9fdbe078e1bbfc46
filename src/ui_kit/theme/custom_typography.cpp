/*
 * Builds text styles by laying fixed sizes, weights and colours over the text roles of a theme.
 * The helpers either make a partial style to merge onto a role, or take a whole role and change
 * its colour and weight. Styles are made anew on each call from the theme held or passed in, so a
 * typography object shows a changed theme only once it is rebuilt.
 */
#include "ui_kit/theme/custom_typography.h"

namespace {

// Sets size and weight alone, leaving colour and the rest to the role it is merged onto.
VelmarTextStyle over(double size, int weight) {
  VelmarTextStyle s;
  s.sizeValue = size;
  s.weightValue = weight;
  return s;
}

VelmarTextStyle heading(const QColor& color, double size) {
  VelmarTextStyle s = over(size, 600);
  s.colorValue = color;
  s.ellipsisValue = true;
  return s;
}

// Changes a copy of the full role, so the size and other values stay the role's own.
VelmarTextStyle boldIn(const VelmarTextStyle& base, const QColor& color) {
  VelmarTextStyle s = base;
  s.colorValue = color;
  s.weightValue = 700;
  return s;
}

}  // namespace

VelmarTextStyle QuendaTypography::bodyLarge() const {
  return theme_.textTheme.bodyLarge.merge(over(16, 400));
}
VelmarTextStyle QuendaTypography::bodySmall() const {
  return theme_.textTheme.bodySmall.merge(over(14, 400));
}
VelmarTextStyle QuendaTypography::labelSmall() const {
  return theme_.textTheme.labelSmall.merge(over(16, 400));
}
VelmarTextStyle QuendaTypography::titleLarge() const {
  return theme_.textTheme.titleLarge;
}
VelmarTextStyle QuendaTypography::titleMedium() const {
  return theme_.textTheme.titleMedium.merge(over(18, 400));
}
// Built on display-large, not display-medium.
VelmarTextStyle QuendaTypography::displayMedium() const {
  return theme_.textTheme.displayLarge.merge(over(24, 400));
}
VelmarTextStyle QuendaTypography::labelLarge() const {
  return theme_.textTheme.labelLarge.merge(over(16, 400));
}

// Has no text role beneath it: only its colour comes from the theme. header5 lays the same values
// over headline-small.
VelmarTextStyle CustomTypography::getHeader5() const {
  return heading(theme_.colorScheme.onSurface, 16);
}
VelmarTextStyle CustomTypography::header5() const {
  return theme_.textTheme.headlineSmall.merge(getHeader5());
}
VelmarTextStyle CustomTypography::caption() const {
  return theme_.textTheme.labelMedium.merge(heading(QColor::fromRgba(0xFF9DABB5), 13));
}
VelmarTextStyle CustomTypography::header6() const {
  return theme_.textTheme.headlineSmall.merge(heading(QColor::fromRgba(0xFF26292C), 14));
}

VelmarTextStyle CoreTextStyles::iErrorContent(const VelmarThemeData& theme) {
  return theme.textTheme.bodyMedium;
}
VelmarTextStyle CoreTextStyles::iInfoTitleBold(const VelmarThemeData& theme) {
  return boldIn(theme.textTheme.titleMedium, CoreColors::iInfo());
}
VelmarTextStyle CoreTextStyles::iErrorTitleBold(const VelmarThemeData& theme) {
  return boldIn(theme.textTheme.titleMedium, QColor::fromRgba(0xFFE2100C));
}

VelmarTextStyle CustomTextThemeExtensions::bodySmallBlack(const VelmarThemeData& theme) {
  return theme.textTheme.bodySmall.withColor(Qt::black);
}
