#pragma once

#include <optional>

#include "display/checkout/checkout_screen_ports.h"

// Hands a request to the terminal payment screen by pushing "/terminal";
// the screen takes the request waiting here when it opens.
class PushTerminalRoute : public CheckoutTerminal {
 public:
  explicit PushTerminalRoute(CheckoutNavigator& navigator) : navigator_(navigator) {}

  void handle(const TerminalPaymentInfo& request, bool isPayHere) override;
  // The request the terminal screen is to run, taken once.
  std::optional<TerminalPaymentInfo> take();

 private:
  CheckoutNavigator& navigator_;
  std::optional<TerminalPaymentInfo> pending_;
};
