#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "domain/usecases/staff/change_access_pin.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// What the operator sees of a change of their own PIN: a refusal or
// failure in the error snack bar, a success in an alert whose "Ok" goes back
// to the PIN screen, since the employee signs in again with the new PIN.
// Lives as long as the screen that offers the change.
class ChangeAccessPinFlow {
 public:
  struct Ports {
    std::function<QCoro::Task<ChangeAccessPinResult>(ChangeAccessPinEvent)> change;
    std::function<void(const QString& text)> showError;
    KitDialogHostLookup dialogHost;
    std::function<void()> backToPin;
  };

  explicit ChangeAccessPinFlow(Ports ports) : ports_(std::move(ports)) {}

  QCoro::Task<> handle(ChangeAccessPinEvent event);

  // The localized snack-bar text of a refusal or failure; empty for a change.
  static QString errorOf(const ChangeAccessPinResult& result);

 private:
  Ports ports_;
};
