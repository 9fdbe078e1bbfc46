#include "display/access_pin/access_pin_prompt.h"

#include "core/clock.h"
#include "core/l10n/app_localizations.h"

AccessPinPrompt::AccessPinPrompt(std::shared_ptr<Clock> clock, QObject* parent)
    : KitOverlayDialog(parent), clock_(std::move(clock)) {
  // `settled` ends one wait, so it is told once per ask(): a PIN typed
  // just before a tap beside the dialog must not wake the asker twice.
  connect(this, &KitOverlayDialog::closed, this, [this] {
    pin_.reset();
    if (!waiting_) return;
    setWaiting(false);
    emit settled();
  });
}

QUrl AccessPinPrompt::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/AccessPin/AccessPinPanel.qml"));
}

QString AccessPinPrompt::localizedRefusal(const QString& refusal) {
  // The check answers in English; these are its refusals the operator sees.
  static const std::pair<const char*, const char16_t*> known[] = {
      {"Access denied. Employee doesn't exist.", u"accessPinErrorNoEmployee"},
      {"Access restricted. No rights passed.", u"accessPinErrorNoRights"},
      {"Access restricted for this employee.", u"accessPinErrorRestricted"},
  };
  for (const auto& [english, key] : known) {
    if (refusal == QLatin1String(english)) return AppLocalizations::instance().text(key);
  }
  return refusal;
}

void AccessPinPrompt::ask(const QString& title, const QString& pinLabel, const QString& refusal) {
  if (title != title_ || pinLabel != pinLabel_) {
    title_ = title;
    pinLabel_ = pinLabel;
    emit promptChanged();
  }
  pin_.reset();
  setWaiting(isOpen());
  if (!refusal.isEmpty()) showError(localizedRefusal(refusal));
}

void AccessPinPrompt::submit(const QString& pin) {
  if (!waiting_ || pin.isEmpty()) return;
  // The reason belonged to the PIN before; this one gets its own answer.
  if (!error_.isEmpty()) {
    error_.clear();
    emit errorChanged();
  }
  setWaiting(false);
  pin_ = pin;
  emit settled();
}

void AccessPinPrompt::setWaiting(bool waiting) {
  if (waiting_ == waiting) return;
  waiting_ = waiting;
  emit waitingChanged();
}

void AccessPinPrompt::showError(const QString& text) {
  if (text == error_) return;
  error_ = text;
  emit errorChanged();
}
