#include "display/checkout/push_terminal_route.h"

void PushTerminalRoute::handle(const TerminalPaymentInfo& request, bool isPayHere) {
  // One request at a time: a second tap while the first waits is dropped.
  if (pending_) return;
  pending_ = request;
  navigator_.push(QStringLiteral("/terminal"), {{QStringLiteral("isPayHere"), isPayHere}});
}

std::optional<TerminalPaymentInfo> PushTerminalRoute::take() {
  std::optional<TerminalPaymentInfo> request = std::move(pending_);
  pending_.reset();
  return request;
}
