/*
 * Lays out the cells of a PIN pad, edits a field of its own and sends the text to the sink as a
 * login or a clock-time PIN. The key methods change only the field; its textChanged signal leads
 * back to this object, which updates hasText_ and through it the cells shown. Keyboard keys run
 * the same methods as the pad.
 */
#include "ui_kit/calculators/vantor_pin_pad_state.h"

#include "ui_kit/calculators/typed_pad_key.h"

#include "core/l10n/app_localizations.h"
#include "core/values/application_right_model.h"
#include "ui_kit/inputs/velmar_text_controller.h"

VantorPinPadState::VantorPinPadState(QObject* parent)
    : QObject(parent), field_(new VelmarTextController(this)) {
  connect(field_, &VelmarTextController::textChanged, this, &VantorPinPadState::textChanged);
}

void VantorPinPadState::textChanged() {
  const bool has = !field_->text().isEmpty();
  // A second digit changes no cell, so shownChanged is sent only when the field turns from empty
  // to filled or back.
  if (has == hasText_) return;
  hasText_ = has;
  emit shownChanged();
}

QVariantList VantorPinPadState::cells() const {
  const int keyWidth = mobile_ ? 100 : 56;
  const auto cell = [&](const char* kind, int width) {
    return QVariantMap{{"kind", QString::fromLatin1(kind)}, {"width", width}};
  };
  const auto digit = [&](int d) { return QVariantMap{{"kind", "digit"}, {"digit", d}, {"width", keyWidth}}; };
  QVariantList cells;
  // The mobile pad has the same fifteen cells whatever is typed; the other one hides its extra
  // keys until there is text.
  if (mobile_) {
    for (int d = 1; d <= 9; ++d) cells << digit(d);
    cells << cell("clear", keyWidth) << digit(0) << cell("backspace", keyWidth);
    cells << cell("empty", keyWidth) << cell("timeclock", keyWidth) << cell("go", 56);
    return cells;
  }
  // A hidden key leaves an empty cell of the same width, so the digits keep their places.
  const auto shownIf = [&](const char* kind) { return cell(hasText_ ? kind : "empty", keyWidth); };
  for (int row = 0; row < 3; ++row) {
    // Row 2 gives 2 * 3 + 1 to 2 * 3 + 3, the digits 7 to 9.
    for (int d = 1; d <= 3; ++d) cells << digit(row * 3 + d);
    cells << (row == 2 ? shownIf("timeclock") : cell("empty", keyWidth));
  }
  cells << shownIf("clear") << digit(0) << shownIf("backspace");
  if (hasText_) cells << cell("go", keyWidth);
  return cells;
}

void VantorPinPadState::pressDigit(int digit) { field_->setText(field_->text() + QString::number(digit)); }

void VantorPinPadState::pressClear() { field_->clear(); }

void VantorPinPadState::pressBackspace() {
  const QString text = field_->text();
  if (!text.isEmpty()) field_->setText(text.chopped(1));
}

void VantorPinPadState::submit(AuthPinType type, const QString& pin) {
  // Without a sink the PIN goes nowhere and no signal tells of it.
  if (!sink_) return;
  PinSubmission submission{.type = type, .pin = pin};
  sink_->pinSubmitted(submission);
}

void VantorPinPadState::pressGo() { submit(AuthPinType::login, field_->text().trimmed()); }

bool VantorPinPadState::typed(int key, const QString& text) {
  const TypedPadKey typedKey = TypedPadKey::of(key, text);
  switch (typedKey.kind) {
    case TypedPadKey::Kind::digit: pressDigit(typedKey.value); return true;
    case TypedPadKey::Kind::backspace: pressBackspace(); return true;
    // "Go" stands only while something is typed.
    case TypedPadKey::Kind::submit:
      // True is returned even when nothing was sent, so Enter on an empty field still counts as
      // the pad's key.
      if (hasText_) pressGo();
      return true;
    case TypedPadKey::Kind::cancel: pressClear(); return true;
    case TypedPadKey::Kind::none: return false;
  }
  return false;
}

void VantorPinPadState::pressTimeclock() {
  // A right that is not set is refused just like one without view.
  if (clockTimeRight_ && clockTimeRight_->view) {
    submit(AuthPinType::clockTime, field_->text());
  } else {
    emit refused(AppLocalizations::instance().text(u"authPinErrorNoAccess"));
  }
  // The field is emptied after a refusal too, whereas pressGo leaves its text standing.
  field_->clear();
}
