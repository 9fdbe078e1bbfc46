/*
 * Edits a field from the pad, a keyboard or a wedge reader, and lets "OK" through only when the
 * text suits the mode. typed leads hardware keys into the same methods as the pad, so both meet
 * the same checks. fixedDecimals_ chooses the function that edits the text, while pin_ chooses
 * what pressOk accepts.
 */
#include "ui_kit/calculators/quenda_digits_state.h"

#include <algorithm>

#include "core/formats/calculator_action_functions.h"
#include "ui_kit/calculators/calculator_amount.h"
#include "ui_kit/calculators/typed_pad_key.h"
#include "ui_kit/calculators/velmar_calculators.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using namespace CalculatorActionFunctions;

// Named apart from the checkout calculator's keys: both files share a unity batch.
namespace {

const QString kDigitsOk = QStringLiteral("OK");
const QString kDigitsDecimal = QStringLiteral(".00");

}  // namespace

QuendaDigitsState::QuendaDigitsState(QObject* parent)
    : QObject(parent), own_(new VelmarTextController(this)) {}

VelmarTextController* QuendaDigitsState::controller() const {
  // When the caller's controller is destroyed the QPointer turns null, and the pad goes on with
  // its own field.
  return given_ ? given_.data() : own_;
}

void QuendaDigitsState::setController(VelmarTextController* controller) {
  if (controller == given_) return;
  given_ = controller;
  emit controllerChanged();
}

QStringList QuendaDigitsState::labels() const {
  QStringList labels;
  for (int digit = 1; digit <= 9; ++digit) labels << QString::number(digit);
  labels << (fixedDecimals_ ? kDigitsDecimal : QString()) << QStringLiteral("0") << kDigitsOk;
  return labels;
}

std::optional<double> QuendaDigitsState::amountOf(const QString& shown, const QString& currencySymbol) {
  QString text = shown;
  if (!currencySymbol.isEmpty()) text.remove(currencySymbol);
  // Blanks inside the number go too: with "$" as the symbol, "$ 1 250.50" becomes "1250.50" and
  // reads as 1250.5.
  text.removeIf([](QChar c) { return c.isSpace(); });
  return calculatorAmount(text);
}

void QuendaDigitsState::pressKey(const QString& label) {
  if (label == kDigitsOk) {
    pressOk();
    return;
  }
  VelmarTextController* field = controller();
  QString text = field->text();
  // The formatter gets both the flag and this means to clear it; free-form entry uses neither.
  const auto clearFirst = [this] { firstKey_ = false; };
  if (label == kDigitsDecimal) {
    if (!fixedDecimals_) return;
    onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::decimal, text, clearFirst, firstKey_);
  } else {
    bool ok = false;
    const int digit = label.toInt(&ok);
    if (!ok || label.size() != 1) return;
    if (fixedDecimals_) {
      onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::number, text, clearFirst, firstKey_,
                                                {.value = double(digit)});
    } else {
      onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::number, text, {.value = double(digit)});
    }
  }
  field->setText(text);
}

bool QuendaDigitsState::typed(int key, const QString& text) {
  const TypedPadKey typedKey = TypedPadKey::of(key, text);
  switch (typedKey.kind) {
    case TypedPadKey::Kind::digit: pressKey(QString::number(typedKey.value)); return true;
    case TypedPadKey::Kind::backspace: pressBackspace(); return true;
    case TypedPadKey::Kind::submit: pressOk(); return true;
    case TypedPadKey::Kind::cancel: longPressBackspace(); return true;
    case TypedPadKey::Kind::none: return false;
  }
  return false;
}

void QuendaDigitsState::pressOk() {
  if (pin_) {
    const QString typed = controller()->text();
    // all_of is true for an empty range, so without the isEmpty test an empty field would pass as
    // a PIN.
    if (typed.isEmpty() || !std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) return;
  } else {
    const std::optional<double> amount = amountOf(controller()->text(), VelmarCalculators::currencySymbol());
    // Text that is no number and an amount of zero are both refused, and the field keeps its text:
    // "0.00" stays where it is.
    if (!amount || *amount <= 0) return;
  }
  emit okPressed();
  // The controller is looked up again after the signal, so if a handler has set another one, that
  // one is emptied.
  controller()->clear();
}

void QuendaDigitsState::pressBackspace() {
  VelmarTextController* field = controller();
  QString text = field->text();
  if (fixedDecimals_) {
    // With false and no callback, firstKey_ keeps its value: a digit pressed after an opening
    // backspace is still passed on as the first key.
    onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::delete_, text, {}, false);
  } else {
    onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::delete_, text);
  }
  field->setText(text);
}

void QuendaDigitsState::longPressBackspace() {
  controller()->clear();
}
