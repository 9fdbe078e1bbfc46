#include "ui_kit/theme/velmar_screen_colors.h"

namespace {

QColor argb(QRgb value) {
  return QColor::fromRgba(value);
}

VelmarScreenColors build(bool light) {
  VelmarScreenColors c;
  // --- Roles of the tips, receipt-options and log pages ---
  c.scrim = argb(0x80000000);
  c.emphasis = argb(0xFF1E63E9);
  c.accept = argb(0xFFAED13A);
  c.onAccept = argb(0xFFFFFFFF);
  c.acceptDisabled = argb(0xFF98ADBF);
  c.onAcceptDisabled = argb(0xFF000000);
  c.attention = argb(0xFFF99227);
  c.onAttention = argb(0xFFFFFFFF);
  c.checkMark = argb(0xFF1976D2);
  c.hairline = argb(light ? 0xFFEFF1F5 : 0xFF2A3137);
  c.errorDetail = argb(light ? 0xFFAD1457 : 0xFFF06292);
  // --- end ---
  // --- Roles of the terminal payment pages ---
  c.bankMark = argb(0xFF00805F);
  c.onBankMark = argb(0xFFFFFFFF);
  // --- end ---
  // --- Roles of the sign-in pages ---
  c.chosen = argb(0xFF2B63F3);
  c.unchosen = argb(0xFFEFF1F5);
  // --- end ---
  return c;
}

}  // namespace

VelmarScreenColors VelmarScreenColors::light() {
  return build(true);
}

VelmarScreenColors VelmarScreenColors::dark() {
  return build(false);
}
