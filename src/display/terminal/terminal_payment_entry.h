#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "domain/payment/checkout_terminal.h"

class GetPaymentDevices;
class TerminalScreenOpener;

// The checkout, tips and refund screens' way into the terminal payment
// flow: each request goes through the one payment entry
// (TerminalScreenRoute), which picks the device and opens the terminal
// screen.
//
// Lives as long as the route table: the terminal feature's registration
// makes one, and the screens that take money share it.
class TerminalPaymentEntry : public CheckoutTerminal {
 public:
  // `paymentDevices` is asked when a request comes: start-up registers the
  // use case after the screens.
  TerminalPaymentEntry(std::function<std::shared_ptr<GetPaymentDevices>()> paymentDevices,
                       std::shared_ptr<TerminalScreenOpener> opener);

  void handle(const TerminalPaymentInfo& request, bool isPayHere) override;
  QCoro::Task<> run(TerminalPaymentInfo request, bool isPayHere) override;
  void handleReport(const TerminalReportInfo& request, std::optional<SPaymentDevice> device = std::nullopt) override;

 private:
  void start(std::optional<TerminalPaymentInfo> payment, std::optional<TerminalReportInfo> report, bool isPayHere,
             std::optional<SPaymentDevice> device, const QString& method);

  std::function<std::shared_ptr<GetPaymentDevices>()> paymentDevices_;
  std::shared_ptr<TerminalScreenOpener> opener_;
};
