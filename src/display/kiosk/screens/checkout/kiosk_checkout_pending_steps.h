#pragma once

#include <functional>
#include <memory>

#include "display/kiosk/screens/checkout/kiosk_checkout_steps.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class KioskMenuSelectedBloc;
class Navigator;

// The summary's steps on the terminal: "Pay here" opens the tips page,
// which owns the card payment, its outcome and the receipt options; a paid
// order the summary itself sees prints its paper receipt, and the card
// device is chosen on the kiosk's device choice.
class KioskCheckoutPendingSteps : public KioskCheckoutSteps {
 public:
  KioskCheckoutPendingSteps(std::shared_ptr<KioskMenuSelectedBloc> bloc, KitDialogHostLookup host,
                            Navigator* navigator = nullptr)
      : bloc_(std::move(bloc)), host_(std::move(host)), navigator_(navigator) {}

  QCoro::Task<> openTips(std::vector<TOrder> lines, AOrder order, QString note) override;
  QCoro::Task<> openReceiptOptions(AOrder order, std::optional<QString> paymentId) override;
  QCoro::Task<std::optional<SPaymentDevice>> chooseDevice(std::vector<SPaymentDevice> devices) override;

 private:
  std::shared_ptr<KioskMenuSelectedBloc> bloc_;
  KitDialogHostLookup host_;
  Navigator* navigator_ = nullptr;
};

// Voids an unpaid kiosk order with the reason "Kiosk". A void that fails is
// logged and the caller goes on: the terminal stops all the same and the
// order stays open for the cashier.
QCoro::Task<> voidKioskOrderQuietly(std::function<QCoro::Task<>(AOrder, QString)> voidOrder, AOrder order);
