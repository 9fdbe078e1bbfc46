/*
 * Maps the labels of a key pad to edits of a text field. Each press copies the field's text, lets
 * the shared calculator function change the copy and writes it back. Enter edits nothing: it has
 * its own method, which needs the caller's verdict on the form.
 */
#include "ui_kit/calculators/custom_calculator_keys.h"

#include "core/formats/calculator_action_functions.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using namespace CalculatorActionFunctions;

CustomCalculatorKeys::CustomCalculatorKeys(QObject* parent)
    : QObject(parent), own_(new VelmarTextController(this)) {}

// given_ is a QPointer, so it turns null when the caller's controller is destroyed, and the pad
// falls back on its own field instead of a dangling one.
VelmarTextController* CustomCalculatorKeys::controller() const { return given_ ? given_.data() : own_; }

void CustomCalculatorKeys::setController(VelmarTextController* controller) {
  if (controller == given_) return;
  given_ = controller;
  emit controllerChanged();
}

QStringList CustomCalculatorKeys::labels() {
  return {"1", "2", "3", "X", "4", "5", "6", "", "7", "8", "9", "", "C", "0", "00", "E"};
}

void CustomCalculatorKeys::pressKey(const QString& label) {
  if (label.isEmpty() || label == QLatin1String("E")) return;
  VelmarTextController* field = controller();
  QString text = field->text();
  if (label == QLatin1String("X")) {
    onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::delete_, text);
  } else if (label == QLatin1String("C")) {
    onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::deleteAll, text);
  } else {
    bool ok = false;
    // "00" reads as 0: one more zero, not two.
    const double value = label.toDouble(&ok);
    if (!ok) return;
    onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::number, text, {.value = value});
  }
  field->setText(text);
}

void CustomCalculatorKeys::pressEnter(bool formValid) {
  if (!formValid) return;
  emit closeRequested();
  emit done();
}
