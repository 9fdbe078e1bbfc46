#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/kiosk/screens/kiosk_menu_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Navigator;
class KioskTimeoutDialog;

// The menu's questions as the kiosk's dialogs ask them; the checkout page
// and the item card are handed in.
class KioskDialogSteps : public KioskMenuSteps {
 public:
  struct Services {
    KitDialogHostLookup dialogHost;
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    Navigator* navigator = nullptr;
    std::function<QString()> phoneMask;
    std::function<QCoro::Task<>()> openCheckout;
    std::function<QCoro::Task<>(const KioskItemModifiersSelectRequiredState&)> openItemCard;
  };
  explicit KioskDialogSteps(Services services) : s_(std::move(services)) {}

  QCoro::Task<std::optional<kiosk::OrderType>> chooseDining() override;
  QCoro::Task<bool> askContacts() override;
  QCoro::Task<bool> confirmCancelOrder() override;
  QCoro::Task<> openCheckout() override;
  QCoro::Task<> openItemCard(const KioskItemModifiersSelectRequiredState& card) override;

 private:
  Services s_;
};

// Raises `dialog` and waits for it to close; false when there is no window
// to show it in.
QCoro::Task<bool> raiseKioskDialog(const KitDialogHostLookup& host, std::shared_ptr<KitOverlayDialog> dialog);
