#include "display/checkout/velmar/velmar_checkout_layout.h"

namespace VelmarCheckoutLayout {

int keyTextSize(double width) {
  if (width < 895) return 16;
  if (width < 1125) return 18;
  return 25;
}

bool wideCalculator(bool portrait, double height) { return !portrait && height >= 520; }

Panel panel(bool portrait, double height, bool keypadOpen, bool hasPayments) {
  Panel shown;
  if (portrait) {
    shown.cardHeight = height / 6;
    shown.detailsShown = true;
    shown.paymentListShown = hasPayments && !keypadOpen;
    return shown;
  }
  shown.cardHeight = height / 4.2;
  shown.detailsShown = !keypadOpen;
  shown.paymentListShown = !keypadOpen && hasPayments;
  return shown;
}

bool quickCashShown(bool wide, bool keypadOpen, bool cardMode, double height, double due, bool anyAmount) {
  if (!anyAmount || due <= 0) return false;
  if (wide) return true;
  return keypadOpen && !cardMode && height > 520;
}

}  // namespace VelmarCheckoutLayout
