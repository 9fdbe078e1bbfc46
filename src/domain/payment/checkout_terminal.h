#pragma once

#include <optional>

#include "data/models/s_payment_device.h"
#include "domain/payment/terminal_payment_info.h"

// The way of the checkout, refund and tips screens into the terminal payment
// flow: picks the payment device and runs the request. The application shell
// fills it; tests record what they are asked.
class CheckoutTerminal {
 public:
  virtual ~CheckoutTerminal() = default;
  virtual void handle(const TerminalPaymentInfo& request, bool isPayHere) = 0;
  // A report request (a batch close) on that device, or on the one the flow
  // picks; nothing by default.
  virtual void handleReport(const TerminalReportInfo& request, std::optional<SPaymentDevice> device) {}
};
