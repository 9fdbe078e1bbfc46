/*
 * Keeps a fixed-decimal amount in a field of its own and reports it as a percent or as an amount.
 * Both reports read value(), which takes unreadable text as 0, and neither changes the field.
 */
#include "ui_kit/calculators/quenda_discount_calculator_state.h"

#include "core/formats/calculator_action_functions.h"
#include "ui_kit/calculators/calculator_amount.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using namespace CalculatorActionFunctions;

QuendaDiscountCalculatorState::QuendaDiscountCalculatorState(QObject* parent)
    : QObject(parent), field_(new VelmarTextController(this)) {
  QString zero;
  // The starting text comes from the same formatter that the digit keys use, so the zero has the
  // form it writes itself.
  onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::deleteAll, zero, {}, false);
  field_->setText(zero);
}

void QuendaDiscountCalculatorState::pressDigit(int digit) {
  QString text = field_->text();
  onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::number, text, [this] { firstKey_ = false; },
                                            firstKey_, {.value = double(digit)});
  field_->setText(text);
}

void QuendaDiscountCalculatorState::pressBackspace() {
  QString text = field_->text();
  onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::delete_, text, {}, false);
  field_->setText(text);
}

double QuendaDiscountCalculatorState::value() const { return calculatorAmount(field_->text()).value_or(0); }

void QuendaDiscountCalculatorState::pressPercent() {
  const double v = value();
  // A refused percent leaves the dialog open, since closeRequested is not sent: 100.01 shakes, 100
  // closes and is reported.
  if (v > kPercentCeiling) {
    emit shakeRequested();
    return;
  }
  if (v <= 0) return;
  emit closeRequested();
  emit percentChosen(v);
}

void QuendaDiscountCalculatorState::pressAmount() {
  const double v = value();
  if (v <= 0) return;
  emit closeRequested();
  emit amountChosen(v);
}
