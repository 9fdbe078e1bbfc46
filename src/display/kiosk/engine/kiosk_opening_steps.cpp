// What each kiosk screen asks of the machine as it opens.
#include <QPointer>

#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/engine/kiosk_setup.h"
#include "domain/usecases/devices/get_payment_devices.h"

void KioskMenuSelectedBloc::startScreenOpened() {
  // The last customer's order, contacts, client and language go first.
  post(KioskOrderCancelEvent{});
  post(KioskGetSettingsEvent{});
}

void KioskMenuSelectedBloc::menuScreenOpened() {
  startSessionTimer();
  tOrders.clear();
  isOrderOpen = false;
  KioskMenuLoadEvent load;
  load.isInit = true;
  post(load);
}

QString KioskMenuSelectedBloc::checkoutScreenOpened() {
  startSessionTimer();
  KioskOrderSubmittedEvent submission;
  submission.tOrders = tOrders;
  submission.type = OrderSubmitType::checkout;
  submission.tip = 0;
  submission.isTipAmount = false;
  submission.showProgress = true;
  post(std::move(submission));
  return orderNote;
}

QCoro::Task<> KioskMenuSelectedBloc::tipsScreenOpened(std::vector<TOrder> lines, AOrder shown, bool tipUse,
                                                      DeviceChooser choose) {
  startSessionTimer();
  if (tipUse && !tips.empty()) {
    // The customer picks a tip first; the machine carries on from there.
    KioskOrderSubmittedEvent submission;
    submission.tOrders = std::move(lines);
    submission.type = OrderSubmitType::checkout;
    submission.isTipAmount = false;
    submission.showProgress = true;
    post(std::move(submission));
    co_return;
  }
  co_await choosePayment(std::move(lines), std::move(shown), std::move(choose));
}

QCoro::Task<> KioskMenuSelectedBloc::choosePayment(std::vector<TOrder> lines, AOrder shown,
                                                   DeviceChooser choose, double tip) {
  // The screen's call is no handler: a machine that closed or went while it
  // waited is left alone.
  QPointer<KioskMenuSelectedBloc> self(this);
  const auto gone = [&self] { return !self || self->isClosed(); };
  const QString slipId = s_.preference ? s_.preference(QStringLiteral("slipid")).value_or(QStringLiteral("1"))
                                       : QStringLiteral("1");
  std::vector<SPaymentDevice> devices;
  if (s_.getPaymentDevices) {
    const std::optional<SPaymentDevices> found =
        co_await s_.getPaymentDevices->getDeviceByPriceTypeId(slipId);
    if (gone()) co_return;
    if (found) devices = found->list;
  }
  std::optional<SPaymentDevice> device;
  // With one device or none the payment takes the type's own device.
  if (KioskSetup::mustChooseDevice(devices) && choose) {
    device = co_await choose(devices);
    if (gone()) co_return;
  }
  KioskOrderSubmittedEvent submission;
  submission.tOrders = std::move(lines);
  submission.type = OrderSubmitType::payCard;
  submission.order = std::move(shown);
  submission.paymentDevice = std::move(device);
  submission.tip = tip;
  submission.isTipAmount = false;
  submission.showProgress = true;
  post(std::move(submission));
}
