/*
 * Turns presses on a PIN pad, by pointer or by keyboard, into edits of one text and hands that
 * text on when it is submitted. keyDown and typed both check a key against cells and disabledKeys
 * before act carries it out. Each edit goes through setText, which also keeps hasInput_ in step
 * with the text, and disabledKeys depends on that flag. Only pointer presses are tracked as held.
 */
#include "ui_kit/calculators/access_pin_form_state.h"

#include "ui_kit/calculators/typed_pad_key.h"

namespace {

bool isDigitKey(const QString& key) {
  // The size test comes first: front() must not be called on an empty string, and a word such as
  // "clear" is no digit.
  return key.size() == 1 && key.front().isDigit();
}

}  // namespace

AccessPinFormState::AccessPinFormState(QObject* parent) : QObject(parent) {}

QString AccessPinFormState::displayText() const {
  return masked_ ? QString(text_.size(), QChar(0x2022)) : text_;
}

void AccessPinFormState::setShowClockTime(bool on) {
  if (showClockTime_ == on) return;
  showClockTime_ = on;
  emit cellsChanged();
}

void AccessPinFormState::setCancellable(bool on) {
  if (cancellable_ == on) return;
  cancellable_ = on;
  emit cellsChanged();
}

QStringList AccessPinFormState::cells() const {
  const auto shownIf = [](const char* key, bool shown) { return shown ? QString::fromLatin1(key) : QString(); };
  return {QStringLiteral("1"),      QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("backspace"),
          QStringLiteral("4"),      QStringLiteral("5"), QStringLiteral("6"), shownIf("cancel", cancellable_),
          QStringLiteral("7"),      QStringLiteral("8"), QStringLiteral("9"), shownIf("clockTime", showClockTime_),
          QStringLiteral("clear"),  QStringLiteral("0"), QString(),           QStringLiteral("submit")};
}

QStringList AccessPinFormState::disabledKeys() const {
  if (hasInput_) return {};
  QStringList keys{QStringLiteral("backspace"), QStringLiteral("clear"), QStringLiteral("submit")};
  if (showClockTime_) keys << QStringLiteral("clockTime");
  return keys;
}

void AccessPinFormState::setShowErrors(bool on) {
  if (showErrors_ == on) return;
  showErrors_ = on;
  emit messageChanged();
}

void AccessPinFormState::setFailure(const QString& text) {
  if (failure_ == text) return;
  failure_ = text;
  emit messageChanged();
}

void AccessPinFormState::setText(const QString& text) {
  if (text != text_) {
    // Handlers of textChanged still read the old hasInput, which is updated below; cellsChanged
    // follows only when the text turns from empty to filled or back.
    text_ = text;
    emit textChanged();
  }
  const bool has = !text_.isEmpty();
  if (has == hasInput_) return;
  hasInput_ = has;
  // A key disabled under its finger is free again, so that it acts on the
  // next press once the text is back.
  const qsizetype held = pressed_.size();
  // Digits stay held, since they are never disabled and a resting finger must not type again
  // before its release.
  if (!hasInput_) pressed_.removeIf([](const QString& key) { return !isDigitKey(key); });
  emit cellsChanged();
  if (pressed_.size() != held) emit pressedChanged();
}

void AccessPinFormState::keyDown(const QString& key) {
  if (key.isEmpty() || !cells().contains(key) || disabledKeys().contains(key) || pressed_.contains(key)) return;
  // The key is recorded before act runs: a submit empties the text, and setText then takes
  // "submit" out of pressed_ again. In the other order it would stay held until keyUp.
  pressed_.insert(key);
  emit pressedChanged();
  act(key);
}

void AccessPinFormState::keyUp(const QString& key) {
  if (pressed_.remove(key)) emit pressedChanged();
}

void AccessPinFormState::longPress(const QString& key) {
  if (key == QLatin1String("backspace") && hasInput_) setText(QString());
}

bool AccessPinFormState::typed(int key, const QString& text) {
  const TypedPadKey typedKey = TypedPadKey::of(key, text);
  QString pad;
  switch (typedKey.kind) {
    case TypedPadKey::Kind::digit: pad = QString::number(typedKey.value); break;
    case TypedPadKey::Kind::backspace: pad = QStringLiteral("backspace"); break;
    case TypedPadKey::Kind::submit: pad = QStringLiteral("submit"); break;
    case TypedPadKey::Kind::cancel: pad = QStringLiteral("cancel"); break;
    case TypedPadKey::Kind::none: return false;
  }
  // A key the pad knows but cannot use now is still reported as handled, such as Escape while
  // cancel is not offered. pressed_ is not asked, so a repeating keyboard key types again.
  if (!cells().contains(pad) || disabledKeys().contains(pad)) return true;
  act(pad);
  return true;
}

void AccessPinFormState::toggleMasked() {
  masked_ = !masked_;
  emit textChanged();
}

void AccessPinFormState::act(const QString& key) {
  if (isDigitKey(key)) {
    setText(text_ + key);
  } else if (key == QLatin1String("backspace")) {
    setText(text_.chopped(1));
  } else if (key == QLatin1String("clear")) {
    setText(QString());
  } else if (key == QLatin1String("submit")) {
    // The PIN is copied because setText empties text_; whoever hears the signal finds the pad
    // already empty.
    const QString pin = text_;
    setText(QString());
    emit submitted(pin);
  } else if (key == QLatin1String("cancel")) {
    setText(QString());
    emit cancelled();
  } else if (key == QLatin1String("clockTime")) {
    const QString pin = text_;
    setText(QString());
    if (sink_) sink_->pinSubmitted(PinSubmission{.type = AuthPinType::clockTime, .pin = pin});
  }
}
