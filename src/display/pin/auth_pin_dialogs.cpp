/*
 * Keeps the typed EPI ID and profile type and lets Save close the dialog only once the ID passes
 * epiIdProblem().
 */
#include "display/pin/auth_pin_dialogs.h"

#include "core/l10n/app_localizations.h"
#include "display/pin/auth_pin_screen_rules.h"

QUrl AuthPinEpiIdDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Pin/AuthPinEpiIdPanel.qml"));
}

void AuthPinEpiIdDialog::setEpiId(const QString& text) {
  const QString kept = text.left(kEpiIdLength);
  if (kept == epiId_) return;
  epiId_ = kept;
  emit changed();
}

void AuthPinEpiIdDialog::setProfileType(const QString& value) {
  if (value == profileType_) return;
  profileType_ = value;
  emit changed();
}

void AuthPinEpiIdDialog::save() {
  if (!isOpen()) return;
  const std::optional<QString> problem = epiIdProblem(epiId_);
  // A pass overwrites error_ too, so the message of an earlier failed attempt is gone before
  // saved_ runs.
  error_ = problem ? AppLocalizations::instance().text(*problem) : QString();
  emit changed();
  if (problem) return;
  if (saved_) saved_();
  close();
}
