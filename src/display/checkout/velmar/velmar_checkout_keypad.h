#pragma once

#include <QString>

#include <optional>

#include "core/formats/calculator_action_functions.h"
#include "display/checkout/velmar/velmar_checkout_amounts.h"

struct NewOrderCheckoutState;

// The payment actions of the Velmar payment panel's buttons, in this order.
enum class CalculatorButtonPaymentAction { cashPayment, cardPayment, otherPayment, close, printCheck };

// The amount field of the Velmar payment panel with its keypad: the typed
// amount, always written with the money digits, and the compact layout's
// open keypad with its cash or card mode.
class VelmarCheckoutKeypad {
 public:
  // `digits`: the money digits; the configured ones when unset.
  explicit VelmarCheckoutKeypad(std::optional<int> digits = std::nullopt);

  const QString& text() const { return text_; }
  bool open() const { return open_; }
  bool cardMode() const { return cardMode_; }
  // The amount the text reads as; 0 when it reads as none.
  double entered() const;
  // An amount other than zero is in the field.
  bool typed() const { return text_ != zeroText(); }
  QString zeroText() const;

  // One key; a digit carries its value. The first digit or ".00" after a
  // fill starts a new amount; a backspace shortens the filled one.
  void key(CalculatorButtonAction action, double digit = 0);
  // Opens a closed keypad or closes an open one, in the given mode, filled
  // with `amount` (zero when none).
  void toggle(std::optional<double> amount, bool cardMode);
  // Puts `amount` in the field as if typed (a quick-cash chip): the payment
  // button then takes it, and the next digit starts a new amount.
  void enter(double amount) { fill(amount); }
  // A new checkout state drops what was typed; an open keypad is filled
  // again with its mode's amount due. When the active split check moved to
  // one with nothing due, an open keypad closes. True when the open flag
  // changed.
  bool follow(const NewOrderCheckoutState& state, bool activeCheckMoved);
  // The change the typed amount gives for the payment the mode makes: cash
  // is measured against the cash amount due, card against the amount due.
  double change(const VelmarCheckoutAmounts& amounts) const;

 private:
  void fill(double amount);
  int digits() const;

  std::optional<int> digits_;
  QString text_;
  bool replace_ = true;
  bool open_ = false;
  bool cardMode_ = false;
};

// What one payment button leads to, given the amounts of the state that
// drew it and the amount typed at the tap.
struct VelmarPaymentStep {
  enum class Kind {
    nothing,
    cash,
    card,
    other,
    // The typed amount is above the amount due: the card cannot take it.
    overDue,
    close,
    print,
  };
  Kind kind = Kind::nothing;
  double amount = 0;
  // The open keypad closes once the payment is under way.
  bool closesKeypad = false;

  static VelmarPaymentStep of(CalculatorButtonPaymentAction action, const VelmarCheckoutAmounts& amounts,
                              double entered, bool keypadOpen);
};
