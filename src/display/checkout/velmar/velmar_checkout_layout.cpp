#include "display/checkout/velmar/velmar_checkout_layout.h"

namespace VelmarCheckoutLayout {

int keyTextSize(double width) {
  if (width < 895) return 16;
  if (width < 1125) return 18;
  return 25;
}

bool wideCalculator(bool portrait, double height) { return !portrait && height >= 520; }

namespace {

// The calculator's parts: the change line, the amount field and the chips;
// a key row at its least; the payment buttons of each layout; the margins.
constexpr double kCalculatorTop = 104;
constexpr double kKeyRows = 4 * 44 + 12;
constexpr double kWideButtons = 70;
constexpr double kCompactRow = 47;
constexpr double kCalculatorMargins = 40;

double calculatorLeast(bool wide, bool keypadOpen) {
  if (wide) return kCalculatorTop + kKeyRows + kWideButtons + kCalculatorMargins;
  if (keypadOpen) return kCalculatorTop + kKeyRows + kCompactRow + kCalculatorMargins;
  // The keypad closed: two rows of payment buttons.
  return 2 * kCompactRow + 6 + kCalculatorMargins / 2;
}

}  // namespace

Panel panel(bool portrait, double height, bool keypadOpen, bool hasPayments) {
  Panel shown;
  shown.calculatorLeast = calculatorLeast(wideCalculator(portrait, height), keypadOpen);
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
