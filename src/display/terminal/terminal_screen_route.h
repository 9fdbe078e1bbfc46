#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"
#include "display/terminal/terminal_screen_request.h"

class GetPaymentDevices;

// Kept in a namespace of its own: the order operations name their port to
// this flow TerminalScreenRoute as well.
namespace terminal_flow {

// The one way into the terminal payment screen: picks the device the
// operation needs (the one the stored payment names, the payment type's, or
// the terminal's defaults), lets the operator choose when there are several,
// and opens the screen.
//
// One request is admitted at a time across all instances: while one is
// still looking up its devices, further calls return at once, so a double
// tap opens one screen. The slot is free again once the screen or the
// dialog has been opened.
class TerminalScreenRoute {
 public:
  struct Services {
    std::shared_ptr<GetPaymentDevices> paymentDevices;
    std::shared_ptr<TerminalScreenOpener> opener;
  };

  TerminalScreenRoute(Services services, std::optional<TerminalPaymentInfo> paymentInfo,
                      std::optional<TerminalReportInfo> reportInfo = std::nullopt, bool isPayHere = false,
                      std::optional<SPaymentDevice> paymentDevice = std::nullopt);

  // Completes when the terminal screen (or the dialog) has closed again.
  // Never fails: errors are logged and nothing opens.
  QCoro::Task<> handle();

  // Whether a request is being opened now.
  static bool busy();

 private:
  // What handle() goes on to show.
  struct Plan {
    enum class Kind { nothing, open, dialog } kind = Kind::nothing;
    std::optional<SPaymentDevice> device;
    SPaymentDevices devices;
    int screenIndex = 0;
  };

  QCoro::Task<Plan> plan();
  QCoro::Task<Plan> planPayment(TerminalPaymentInfo info);
  QCoro::Task<Plan> planReport(TerminalReportInfo info);
  Plan chooseForPayment(SPaymentDevices devices) const;
  QCoro::Task<> run(Plan plan);
  TerminalScreenRequest request(std::optional<SPaymentDevice> device) const;

  Services services_;
  std::optional<TerminalPaymentInfo> paymentInfo_;
  std::optional<TerminalReportInfo> reportInfo_;
  bool isPayHere_ = false;
  std::optional<SPaymentDevice> paymentDevice_;
};

}  // namespace terminal_flow
