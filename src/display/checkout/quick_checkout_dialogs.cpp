/*
 * Builds kit alert dialogs and raises them on a host looked up anew for each call; a notice
 * suspends its caller until closed, an alert does not.
 */
#include "display/checkout/quick_checkout_dialogs.h"

#include <memory>

#include <qcoro/qcorosignal.h>

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

QuickCheckoutDialogs::QuickCheckoutDialogs(KitDialogHostLookup host) : host_(std::move(host)) {}

QCoro::Task<> QuickCheckoutDialogs::showNotice(QString title, QString content) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) co_return;
  auto notice = std::make_shared<KitAlertDialog>(
      std::move(title), std::move(content), AppLocalizations::instance().text(u"dialogButtonAccept"), false);
  // Awaiting the signal of a dialog that never opened or has already closed would not end. The
  // shared pointer keeps the notice alive during the wait.
  if (!host->raise(notice) || !notice->isOpen()) co_return;
  auto closed = qCoro(notice.get(), &KitOverlayDialog::closed);
  co_await closed;
}

void QuickCheckoutDialogs::showAlert(QString title) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) return;
  host->raise(std::make_shared<KitAlertDialog>(
      std::move(title), QString(), AppLocalizations::instance().text(u"checkoutScreensOk"), true));
}
