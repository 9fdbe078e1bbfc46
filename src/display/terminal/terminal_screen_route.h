#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"
#include "domain/navigation/payment_routes.h"

class GetPaymentDevices;
class TerminalScreenDialog;

// How the terminal payment entry reaches the screens: over the navigator
// and the dialog host (TerminalScreenFlow).
class TerminalScreenOpener {
 public:
  virtual ~TerminalScreenOpener() = default;
  // Pushes the terminal route with `request` as its arguments; completes
  // when that route has closed again.
  virtual QCoro::Task<> open(TerminalRouteArgs request) = 0;
  // Shows the device selection dialog over the current screen; completes
  // when the dialog has closed.
  virtual QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) = 0;
};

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
  TerminalRouteArgs request(std::optional<SPaymentDevice> device) const;

  Services services_;
  std::optional<TerminalPaymentInfo> paymentInfo_;
  std::optional<TerminalReportInfo> reportInfo_;
  bool isPayHere_ = false;
  std::optional<SPaymentDevice> paymentDevice_;
};

}  // namespace terminal_flow
