/*
 * Turns pin pad keys into candidate texts and sends them through a chain of formatters before they
 * reach the text holder. Number, decimal and delete keys meet in apply(), which writes the outcome
 * or, if a formatter refuses, leaves the holder untouched. A long press on delete skips the chain
 * and empties the holder. locked_ is set once the component is complete or a key is applied, and
 * from then on the holder can't be exchanged.
 */
#include "ui_kit/calculators/velmar_pin_pad_state.h"

#include "core/formats/money_input_formatter.h"
#include "ui_kit/inputs/velmar_text_controller.h"

VelmarPinPadState::VelmarPinPadState(QObject* parent)
    : QObject(parent), own_(new VelmarTextController(this)) {}

VelmarTextController* VelmarPinPadState::controller() const { return given_ ? given_.data() : own_; }

void VelmarPinPadState::setController(VelmarTextController* controller) {
  if (locked_ || controller == given_) return;
  given_ = controller;
  emit controllerChanged();
}

QVariantMap VelmarPinPadState::sizePreset(int size) {
  switch (size) {
    case Large:
      return {{"width", 240}, {"buttonSize", 72}, {"spacing", 12}, {"fieldSpacing", 24}};
    case Small:
      return {{"width", 184}, {"buttonSize", 56}, {"spacing", 8}, {"fieldSpacing", 16}};
    case XSmall:
      return {{"width", 160}, {"buttonSize", 48}, {"spacing", 8}, {"fieldSpacing", 16}};
    // Medium lands here, and so does a number outside the enum, so a caller gets a usable size
    // either way.
    default:
      return {{"width", 216}, {"buttonSize", 64}, {"spacing", 12}, {"fieldSpacing", 24}};
  }
}

QVariantList VelmarPinPadState::keys() const {
  QVariantList keys;
  const auto number = [&](int digit) { keys.append(QVariantMap{{"kind", "number"}, {"digit", digit}}); };
  for (int digit = 1; digit <= 9; ++digit) number(digit);
  keys.append(QVariantMap{{"kind", "delete"}, {"icon", 0xE90F}});
  number(0);
  if (withDecimal_) {
    keys.append(QVariantMap{{"kind", "decimal"}});
  } else {
    // The twelfth cell is the decimal key or the custom result key, so the grid keeps twelve cells
    // in both cases.
    keys.append(QVariantMap{{"kind", "custom"}, {"icon", resultIcon_}});
  }
  return keys;
}

std::vector<VelmarPinPadState::Formatter> VelmarPinPadState::activeFormatters() const {
  std::vector<Formatter> all = formatters_;
  if (moneyFormat_) {
    const MoneyInputFormatter money(moneyFixedDecimals_);
    // The money formatter goes in front, so the caller's formatters see the amount already shaped.
    // It is captured by value because the lambda outlives this function's local.
    all.insert(all.begin(), [money](const TextEditValue& oldValue, const TextEditValue& newValue) {
      return money.formatEditUpdate(oldValue, newValue);
    });
  }
  return all;
}

void VelmarPinPadState::apply(const TextEditValue& candidate) {
  locked_ = true;
  VelmarTextController* field = controller();
  TextEditValue old = TextEditValue::collapsedAtEnd(field->text());
  TextEditValue next = candidate;
  for (const Formatter& format : activeFormatters()) {
    // Empty text with a selection start of -1 means refusal, while empty text with a valid caret
    // is a normal result and clears the field. Returning here also drops what earlier formatters
    // made of the key.
    TextEditValue formatted = format(old, next);
    // A formatter's way of refusing the key outright.
    if (formatted.text.isEmpty() && formatted.selectionStart == -1) return;
    next = formatted;
    old = next;
  }
  // Text first, since the selection positions count in the new text.
  field->setText(next.text);
  field->setSelection(next.selectionStart, next.selectionEnd);
}

void VelmarPinPadState::type(const QString& typed) {
  apply(TextEditValue::collapsedAtEnd(controller()->text() + typed));
}

void VelmarPinPadState::pressNumber(int digit) { type(QString::number(digit)); }

void VelmarPinPadState::pressDecimal() { type(QStringLiteral(".")); }

void VelmarPinPadState::pressDelete() {
  const QString text = controller()->text();
  if (text.isEmpty()) return;
  // Deleting runs the formatters too, so the shortened text is shaped again.
  apply(TextEditValue::collapsedAtEnd(text.chopped(1)));
}

void VelmarPinPadState::longPressDelete() {
  locked_ = true;
  controller()->clear();
}

void VelmarPinPadState::pressResult() {
  VelmarTextController* field = controller();
  // Emitted before the clear, so a directly connected listener still finds the entry in the
  // holder. Empty text is reported as well.
  emit result(field->text());
  if (clearOnResult_) field->clear();
}
