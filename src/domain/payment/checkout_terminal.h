#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"
#include "domain/payment/terminal_payment_info.h"

// The way of the checkout, refund and tips screens into the terminal payment
// flow: picks the payment device and runs the request. The application shell
// fills it; tests record what they are asked.
class CheckoutTerminal {
 public:
  virtual ~CheckoutTerminal() = default;
  virtual void handle(const TerminalPaymentInfo& request, bool isPayHere) = 0;
  // The same, completing once the flow has returned (its screen or device
  // choice closed again), for callers that go on only afterwards. A double
  // that cannot tell hands the request on and completes at once.
  virtual QCoro::Task<> run(TerminalPaymentInfo request, bool isPayHere) {
    handle(request, isPayHere);
    co_return;
  }
  // A report request (a batch close, say) on that device, or on the one the
  // flow picks among the shift's devices; nothing where the flow takes
  // payments only.
  virtual void handleReport(const TerminalReportInfo& request, std::optional<SPaymentDevice> device = std::nullopt) {
    (void)request;
    (void)device;
  }
};
