/*
 * Keeps a weight as text in a field of its own and hands it on as text, so trailing zeros such as
 * those of "1.000" survive. Digits and backspace must both pass isWeight, so that they edit the
 * same format.
 */
#include "ui_kit/calculators/quenda_weight_calculator_state.h"

#include "core/formats/calculator_action_functions.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using namespace CalculatorActionFunctions;

QuendaWeightCalculatorState::QuendaWeightCalculatorState(QObject* parent)
    : QObject(parent), field_(new VelmarTextController(this)) {
  field_->setText(QStringLiteral("1.000"));
}

void QuendaWeightCalculatorState::pressDigit(int digit) {
  QString text = field_->text();
  onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::number, text, [this] { firstKey_ = false; },
                                            firstKey_, {.isWeight = true, .value = double(digit)});
  field_->setText(text);
}

void QuendaWeightCalculatorState::pressBackspace() {
  QString text = field_->text();
  onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::delete_, text, {}, false, {.isWeight = true});
  field_->setText(text);
}

void QuendaWeightCalculatorState::pressOk() {
  // Copied before the signals, so confirmed carries the weight of this press even if a handler of
  // closeRequested changes the field.
  const QString weight = field_->text().trimmed();
  emit closeRequested();
  emit confirmed(weight);
  field_->clear();
}
