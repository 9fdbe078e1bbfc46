#include "display/terminal/terminal_payment_entry.h"

#include "core/async/guarded.h"
#include "display/terminal/terminal_logging.h"
#include "display/terminal/terminal_screen_route.h"

TerminalPaymentEntry::TerminalPaymentEntry(std::function<std::shared_ptr<GetPaymentDevices>()> paymentDevices,
                                           std::shared_ptr<TerminalScreenOpener> opener)
    : paymentDevices_(std::move(paymentDevices)), opener_(std::move(opener)) {}

void TerminalPaymentEntry::handle(const TerminalPaymentInfo& request, bool isPayHere) {
  start(request, std::nullopt, isPayHere, std::nullopt, QStringLiteral("handle"));
}

QCoro::Task<> TerminalPaymentEntry::run(TerminalPaymentInfo request, bool isPayHere) {
  using terminal_flow::TerminalScreenRoute;
  TerminalScreenRoute::Services services{paymentDevices_ ? paymentDevices_() : nullptr, opener_};
  if (!services.paymentDevices) throw std::logic_error("no payment devices to pick from");
  auto route = std::make_shared<TerminalScreenRoute>(services, std::move(request), std::nullopt, isPayHere,
                                                     std::nullopt);
  co_await route->handle();
}

void TerminalPaymentEntry::handleReport(const TerminalReportInfo& request, std::optional<SPaymentDevice> device) {
  start(std::nullopt, request, false, std::move(device), QStringLiteral("handleReport"));
}

void TerminalPaymentEntry::start(std::optional<TerminalPaymentInfo> payment, std::optional<TerminalReportInfo> report,
                                 bool isPayHere, std::optional<SPaymentDevice> device, const QString& method) {
  using terminal_flow::TerminalScreenRoute;
  // The lookup fails when start-up has not registered the payment devices:
  // logged like a failed payment start.
  std::function<std::shared_ptr<GetPaymentDevices>()> devices = paymentDevices_;
  std::shared_ptr<TerminalScreenOpener> opener = opener_;
  spawnGuarded(
      [devices, opener, payment, report, isPayHere, device]() -> QCoro::Task<> {
        TerminalScreenRoute::Services services{devices ? devices() : nullptr, opener};
        if (!services.paymentDevices) throw std::logic_error("no payment devices to pick from");
        auto route = std::make_shared<TerminalScreenRoute>(services, payment, report, isPayHere, device);
        co_await route->handle();
      },
      lcDisplayTerminal(), QStringLiteral("CheckoutTerminal"), method);
}
