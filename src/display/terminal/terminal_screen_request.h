#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"
#include "domain/payment/terminal_payment_info.h"

// What the terminal payment screen is opened with: a payment request or a
// report request, the device chosen for it (none: the screen works without
// one, or the operation picks its own) and whether a card payment is taken
// here even with a paired customer display.
struct TerminalScreenRequest {
  std::optional<TerminalPaymentInfo> paymentInfo;
  std::optional<TerminalReportInfo> reportInfo;
  bool isPayHere = false;
  std::optional<SPaymentDevice> paymentDevice;
};

class TerminalScreenDialog;

// How the terminal payment entry reaches the screens: the shell implements
// it over its router and root view.
class TerminalScreenOpener {
 public:
  virtual ~TerminalScreenOpener() = default;
  // Pushes the terminal route; completes when that route has closed again.
  virtual QCoro::Task<> open(TerminalScreenRequest request) = 0;
  // Shows the device selection dialog over the current screen; completes
  // when the dialog has closed.
  virtual QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) = 0;
};
