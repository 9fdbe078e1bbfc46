/*
 * Raises a confirmation dialog on the host, suspends until it closes and returns what the dialog's
 * callback has stored.
 */
#include "display/partner_portal/delete_confirmation_dialog.h"

#include <memory>

#include <qcoro/qcorosignal.h>

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/layout/kit_layout.h"

QCoro::Task<std::optional<bool>> DeleteConfirmationDialog::show(KitDialogHost* host, QString message,
                                                               qreal windowWidth) {
  if (!host) co_return std::nullopt;
  KitConfirmDialog::Look look;
  look.emphasis = KitConfirmDialog::Emphasis::Danger;
  look.beside = KitConfirmDialog::Beside::Closes;
  look.cardWidth = KitLayout::dialogWidthFor(windowWidth);
  // Shared between the callback and this coroutine. It stays empty until the callback runs, so a
  // dialog closed without an answer gives none.
  auto answer = std::make_shared<std::optional<bool>>();
  const AppLocalizations& l10n = AppLocalizations::instance();
  auto dialog = std::make_shared<KitConfirmDialog>(QString(), std::move(message), l10n.text(u"partnerPortalDelete"),
                                                   l10n.text(u"partnerPortalCancel"), look,
                                                   [answer](bool confirmed) { *answer = confirmed; });
  if (!host->raise(dialog)) co_return std::nullopt;
  // The wait is for a signal still to come: on a dialog that has already closed it would never
  // end.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return *answer;
}
