/*
 * Runs the change through the ports and shows its outcome. A refusal or failure ends in showError,
 * with the operator still on the same screen. A success raises an alert, and backToPin runs when
 * that closes, or at once when no alert could be raised.
 */
#include "display/access_pin/change_access_pin_flow.h"

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

QString ChangeAccessPinFlow::errorOf(const ChangeAccessPinResult& result) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  switch (result.outcome) {
    case ChangeAccessPinResult::Outcome::changed:
      return QString();
    case ChangeAccessPinResult::Outcome::wrongCurrentPin:
      return l10n.text(u"authPinErrorWrongCurrentPin");
    case ChangeAccessPinResult::Outcome::occupied:
      return l10n.text(u"authPinErrorIsOccupied");
    case ChangeAccessPinResult::Outcome::failed:
      return result.error;
  }
  // Reached only if the outcome holds a value outside the enum.
  return result.error;
}

QCoro::Task<> ChangeAccessPinFlow::handle(ChangeAccessPinEvent event) {
  const ChangeAccessPinResult result = co_await ports_.change(std::move(event));
  if (result.outcome != ChangeAccessPinResult::Outcome::changed) {
    if (ports_.showError) ports_.showError(errorOf(result));
    co_return;
  }
  const AppLocalizations& l10n = AppLocalizations::instance();
  auto alert = std::make_shared<KitAlertDialog>(
      l10n.text(u"statusSuccess"), l10n.text(u"authPinSuccessChanged"), l10n.text(u"kitDialogsOk"), true);
  KitDialogHost* host = ports_.dialogHost ? ports_.dialogHost() : nullptr;
  const bool raised = host && host->raise(alert);
  // The stored PIN is the new one whether or not the alert could be shown.
  if (!raised) {
    if (ports_.backToPin) ports_.backToPin();
    co_return;
  }
  // Copied out of the ports because the alert can outlive this flow: handle() returns while the
  // alert is still open, and capturing `this` would then leave a dangling pointer.
  std::function<void()> backToPin = ports_.backToPin;
  QObject::connect(alert.get(), &KitOverlayDialog::closed, [backToPin] {
    if (backToPin) backToPin();
  });
}
