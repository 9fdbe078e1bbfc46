#pragma once

#include <memory>

#include "display/kiosk/screens/checkout/kiosk_checkout_steps.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class KioskMenuSelectedBloc;

// The summary's steps while the tips and receipt options pages are still to
// come: "Pay here" goes straight to the card payment without a tip, a paid
// order prints its paper receipt, and the card device is chosen on the
// kit's action sheet.
class KioskCheckoutPendingSteps : public KioskCheckoutSteps {
 public:
  KioskCheckoutPendingSteps(std::shared_ptr<KioskMenuSelectedBloc> bloc, KitDialogHostLookup host)
      : bloc_(std::move(bloc)), host_(std::move(host)) {}

  QCoro::Task<> openTips(std::vector<TOrder> lines, AOrder order, QString note) override;
  QCoro::Task<> openReceiptOptions(AOrder order, std::optional<QString> paymentId) override;
  QCoro::Task<std::optional<SPaymentDevice>> chooseDevice(std::vector<SPaymentDevice> devices) override;

 private:
  std::shared_ptr<KioskMenuSelectedBloc> bloc_;
  KitDialogHostLookup host_;
};
