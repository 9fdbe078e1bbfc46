/*
 * Carries out the order summary's steps by handing each to another owner: the navigator for the
 * tips route, the menu bloc for the print, a dialog for the card device. The first two end quietly
 * when that owner is null. A free coroutine beside them voids an order and turns exceptions into
 * log warnings.
 */
#include "display/kiosk/screens/checkout/kiosk_checkout_pending_steps.h"

#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/kiosk_logging.h"
#include "display/kiosk/screens/checkout/kiosk_device_choice_dialog.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "domain/navigation/navigator.h"

QCoro::Task<> KioskCheckoutPendingSteps::openTips(std::vector<TOrder> lines, AOrder order, QString note) {
  if (!navigator_) co_return;
  KioskCheckoutTipsRouteArgs args;
  args.lines = std::move(lines);
  args.order = std::move(order);
  args.note = std::move(note);
  navigator_->push(std::move(args));
  // Awaited after the push, so the caller resumes only once the tips route has closed.
  co_await navigator_->closed(QString::fromLatin1(KioskCheckoutTipsRouteArgs::kRoute));
}

QCoro::Task<> KioskCheckoutPendingSteps::openReceiptOptions(AOrder order, std::optional<QString> paymentId) {
  if (!bloc_) co_return;
  KioskOrderPrintEvent print;
  print.order = std::move(order);
  print.type = OrderSubmitType::payCard;
  print.paymentId = std::move(paymentId);
  // Nothing is awaited after this, so the step's completion does not mean that the receipt has
  // printed.
  bloc_->add(std::move(print));
  co_return;
}

QCoro::Task<std::optional<SPaymentDevice>> KioskCheckoutPendingSteps::chooseDevice(
    std::vector<SPaymentDevice> devices) {
  co_return co_await KioskDeviceChoiceDialog::ask(host_, std::move(devices));
}

QCoro::Task<> voidKioskOrderQuietly(std::function<QCoro::Task<>(AOrder, QString)> voidOrder, AOrder order) {
  if (!voidOrder) co_return;
  // The await sits inside the try, so an exception raised after the void has suspended is caught
  // as well.
  try {
    co_await voidOrder(std::move(order), QStringLiteral("Kiosk"));
  } catch (const std::exception& error) {
    qCWarning(lcDisplayKiosk) << "the kiosk order was not voided:" << error.what();
  } catch (...) {
    qCWarning(lcDisplayKiosk) << "the kiosk order was not voided";
  }
}
