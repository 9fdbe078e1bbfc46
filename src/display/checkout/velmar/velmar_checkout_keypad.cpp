/*
 * Keeps a typed payment amount as text and works out what a payment button does with it. Key
 * presses, quick-cash chips and new checkout states all rewrite the same text, and parsing it back
 * gives the figure behind the change. A fill also sets a flag that lets the next digit start
 * afresh. The payment step is computed from plain values and touches no keypad state; it only
 * reports whether the keypad should close.
 */
#include "display/checkout/velmar/velmar_checkout_keypad.h"

#include <cmath>

#include "core/money/decimal_extension.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

QString velmarKeypadFixed(double amount, int digits) { return QString::number(amount, 'f', digits); }

}  // namespace

// zeroText() formats with digits_, so that member has to be set before the body runs.
VelmarCheckoutKeypad::VelmarCheckoutKeypad(std::optional<int> digits) : digits_(digits) { text_ = zeroText(); }

int VelmarCheckoutKeypad::digits() const { return digits_ ? *digits_ : DecimalExtension::configuredDigits(); }

QString VelmarCheckoutKeypad::zeroText() const { return velmarKeypadFixed(0, digits()); }

double VelmarCheckoutKeypad::entered() const {
  bool ok = false;
  const double amount = text_.toDouble(&ok);
  // Text that does not parse counts as 0, and so do "inf" and "nan", which Qt accepts as numbers.
  return ok && std::isfinite(amount) ? amount : 0;
}

void VelmarCheckoutKeypad::key(CalculatorButtonAction action, double digit) {
  CalculatorActionFunctions::DecimalFormattingOptions options;
  options.digits = digits();
  if (action == CalculatorButtonAction::number) options.value = digit;
  // The callback clears the flag fill() set, after which digits extend the amount until the next
  // fill().
  CalculatorActionFunctions::onCalculatorButtonTappedDecimalFormatting(
      action, text_, [this] { replace_ = false; }, replace_, options);
}

void VelmarCheckoutKeypad::fill(double amount) {
  text_ = velmarKeypadFixed(amount, digits());
  replace_ = true;
}

void VelmarCheckoutKeypad::toggle(std::optional<double> amount, bool cardMode) {
  open_ = !open_;
  cardMode_ = cardMode;
  fill(amount.value_or(0));
}

bool VelmarCheckoutKeypad::follow(const NewOrderCheckoutState& state, bool activeCheckMoved) {
  const VelmarCheckoutAmounts amounts = VelmarCheckoutAmounts::of(state);
  // Clearing first means a closed keypad keeps nothing typed against the earlier state.
  fill(0);
  if (open_ && activeCheckMoved && amounts.due <= 0) {
    toggle(std::nullopt, false);
    return true;
  }
  if (open_) fill(cardMode_ ? amounts.due : amounts.cashDue);
  return false;
}

// Negative while the typed amount falls short: with 42.35 due in cash, 50 gives 7.65 and 40 gives
// -2.35.
double VelmarCheckoutKeypad::change(const VelmarCheckoutAmounts& amounts) const {
  const double reference = cardMode_ ? amounts.due : amounts.cashDue;
  return DecimalExtension::correctTo(entered() - reference, digits());
}

VelmarPaymentStep VelmarPaymentStep::of(CalculatorButtonPaymentAction action, const VelmarCheckoutAmounts& amounts,
                                        double entered, bool keypadOpen) {
  VelmarPaymentStep step;
  // A typed amount above what is due (both rounded to the money digits)
  // cannot go on a card or another payment type.
  const auto cardAmount = [&](Kind kind) {
    if (amounts.card <= 0) return step;
    // With 20.00 due, a typed 25.00 becomes overDue here, whereas the cash branch accepts it as
    // 25.00. Nothing typed means the full amount due.
    if (entered > 0 && DecimalExtension::correct(entered) > DecimalExtension::correct(amounts.due)) {
      step.kind = Kind::overDue;
      return step;
    }
    step.kind = kind;
    step.amount = entered > 0 ? entered : amounts.due;
    return step;
  };
  switch (action) {
    case CalculatorButtonPaymentAction::cashPayment: {
      const double due = amounts.cashToPay();
      if (due <= 0) return step;
      step.kind = Kind::cash;
      step.amount = entered > 0 ? entered : due;
      step.closesKeypad = keypadOpen;
      return step;
    }
    case CalculatorButtonPaymentAction::cardPayment:
      step = cardAmount(Kind::card);
      // An overDue result leaves the keypad open with its text.
      step.closesKeypad = keypadOpen && step.kind == Kind::card;
      return step;
    case CalculatorButtonPaymentAction::otherPayment:
      return cardAmount(Kind::other);
    case CalculatorButtonPaymentAction::close:
      step.kind = Kind::close;
      return step;
    case CalculatorButtonPaymentAction::printCheck:
      step.kind = Kind::print;
      return step;
  }
  return step;
}
