/*
 * Builds the dialog and runs the two-question PIN change, handing both answers to
 * ChangeAccessPinFlow only when neither prompt was dismissed.
 */
#include "display/access_pin/access_pin_screens.h"

#include "core/l10n/app_localizations.h"
#include "display/access_pin/overlay_access_pin_dialog.h"
#include "domain/rights/access_pin_dialog.h"

std::shared_ptr<AccessPinDialog> makeAccessPinDialog(KitDialogHostLookup host, std::shared_ptr<Clock> clock) {
  return std::make_shared<OverlayAccessPinDialog>(std::move(host), std::move(clock));
}

QCoro::Task<> askAndChangeOwnPin(std::shared_ptr<AccessPinDialog> dialog, ChangeAccessPinFlow::Ports ports) {
  if (!dialog) co_return;
  const AppLocalizations& l10n = AppLocalizations::instance();
  AccessPinDialog::Prompt prompt{l10n.text(u"authPinChangePin"), l10n.text(u"authPinPin"), QString()};
  const std::optional<QString> current = co_await dialog->askPin(prompt);
  if (!current) co_return;
  // Ends the first prompt, so the second question raises a new one instead of reusing it.
  dialog->close();
  const std::optional<QString> next = co_await dialog->askPin(prompt);
  if (!next) co_return;
  dialog->close();
  // Lives in this coroutine's frame, so it is destroyed soon after handle() finishes.
  ChangeAccessPinFlow flow(std::move(ports));
  co_await flow.handle(ChangeAccessPinEvent{*current, *next});
}
