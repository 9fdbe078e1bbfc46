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
  // A report request (a batch close, say) on that device, or on the one the
  // flow picks among the shift's devices; nothing where the flow takes
  // payments only.
  virtual void handleReport(const TerminalReportInfo& request, std::optional<SPaymentDevice> device = std::nullopt) {
    (void)request;
    (void)device;
  }
};
