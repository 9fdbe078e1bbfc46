#pragma once

#include "domain/payment/checkout_terminal.h"

class ServiceRegistry;

// The checkout, tips and refund screens' way into the terminal payment
// flow: each request goes through the one payment entry, which picks the
// device and opens the terminal screen.
class CheckoutTerminalEntry : public CheckoutTerminal {
 public:
  explicit CheckoutTerminalEntry(ServiceRegistry& registry) : registry_(registry) {}

  void handle(const TerminalPaymentInfo& request, bool isPayHere) override;

 private:
  ServiceRegistry& registry_;
};
