/*
 * Builds an amount in a field of its own and reports it as a confirmed amount, a percent or a
 * plain amount. Free-form and fixed-decimal entry have separate editing functions, so digits and
 * backspace must both choose by freeForm_. The reports all read amount() and leave the field as it
 * is.
 */
#include "ui_kit/calculators/quenda_checkout_calculator_state.h"

#include "core/formats/calculator_action_functions.h"
#include "ui_kit/calculators/calculator_amount.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using namespace CalculatorActionFunctions;

namespace {

const QString kOk = QStringLiteral("OK");
const QString kDecimal = QStringLiteral(".00");

}  // namespace

QuendaCheckoutCalculatorState::QuendaCheckoutCalculatorState(QObject* parent)
    : QObject(parent), field_(new VelmarTextController(this)) {}

QStringList QuendaCheckoutCalculatorState::labels() const {
  QStringList labels;
  for (int digit = 1; digit <= 9; ++digit) labels << QString::number(digit);
  labels << (freeForm_ ? QString() : kDecimal) << QStringLiteral("0") << (okMode_ ? kOk : QString());
  return labels;
}

void QuendaCheckoutCalculatorState::pressKey(const QString& label) {
  // "OK" is answered whatever okMode_ says; that flag only decides whether labels() offers the
  // key.
  if (label == kOk) {
    const double a = amount();
    if (a >= 0) emit confirmed(a);
    return;
  }
  QString text = field_->text();
  if (label == kDecimal) {
    if (freeForm_) return;
    onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::decimal, text, {}, false);
  } else {
    bool ok = false;
    const int digit = label.toInt(&ok);
    // toInt alone would take "12" as a digit; the size test lets a single character through. The
    // label of an empty cell already fails in toInt.
    if (!ok || label.size() != 1) return;
    if (freeForm_) {
      onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::number, text, {.value = double(digit)});
    } else {
      onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::number, text, {}, false,
                                                {.value = double(digit)});
    }
  }
  field_->setText(text);
}

void QuendaCheckoutCalculatorState::pressBackspace() {
  QString text = field_->text();
  if (freeForm_) {
    onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::delete_, text);
  } else {
    onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::delete_, text, {}, false);
  }
  field_->setText(text);
}

// An empty or unreadable text counts as 0, so "OK" on an empty field confirms 0.
double QuendaCheckoutCalculatorState::amount() const { return calculatorAmount(field_->text()).value_or(0); }

void QuendaCheckoutCalculatorState::pressPercent() {
  const double a = amount();
  // The ceiling itself passes: 100 is reported, 100.01 shakes.
  if (a > kPercentCeiling) {
    emit shakeRequested();
    return;
  }
  emit percentChosen(a);
}

void QuendaCheckoutCalculatorState::pressAmount() {
  const double a = amount();
  if (hasAmountCallback_ && a >= 0) emit amountChosen(a);
}
