#include "display/kiosk/screens/checkout/kiosk_checkout_pending_steps.h"

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include "core/l10n/app_localizations.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"

QCoro::Task<> KioskCheckoutPendingSteps::openTips(std::vector<TOrder> lines, AOrder order, QString) {
  if (!bloc_) co_return;
  co_await bloc_->choosePayment(
      std::move(lines), std::move(order),
      [this](std::vector<SPaymentDevice> devices) { return chooseDevice(std::move(devices)); });
}

QCoro::Task<> KioskCheckoutPendingSteps::openReceiptOptions(AOrder order, std::optional<QString> paymentId) {
  if (!bloc_) co_return;
  KioskOrderPrintEvent print;
  print.order = std::move(order);
  print.type = OrderSubmitType::payCard;
  print.paymentId = std::move(paymentId);
  bloc_->add(std::move(print));
  co_return;
}

QCoro::Task<std::optional<SPaymentDevice>> KioskCheckoutPendingSteps::chooseDevice(
    std::vector<SPaymentDevice> devices) {
  auto chosen = std::make_shared<std::optional<SPaymentDevice>>();
  QList<KitActionSheetDialog::Action> actions;
  for (const SPaymentDevice& device : devices)
    actions.push_back({device.name, [chosen, device] { *chosen = device; }});
  const AppLocalizations& l10n = AppLocalizations::instance();
  auto sheet = std::make_shared<KitActionSheetDialog>(l10n.text(u"kioskCheckoutChooseDevice"),
                                                      std::move(actions), l10n.text(u"kioskCheckoutCancel"));
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host || !host->raise(sheet)) co_return std::nullopt;
  if (sheet->isOpen()) co_await qCoro(sheet.get(), &KitOverlayDialog::closed);
  // The sheet closes before it runs the chosen action: that runs next.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  co_return *chosen;
}
