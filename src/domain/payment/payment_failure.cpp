#include "domain/payment/payment_failure.h"

std::optional<PaymentFailureKind> paymentFailureOf(const TerminalResult& result) {
  if (result.succeeded()) return std::nullopt;
  if (result.error.isEmpty()) return PaymentFailureKind::cancelled;
  if (result.timedOut) return PaymentFailureKind::timeOut;
  // The terminal names no provider only when the payment had no device to
  // go to, or a device of no provider it knows.
  if (result.provider == AppTerminalTypeProvider::none) return PaymentFailureKind::noDevice;
  return PaymentFailureKind::declined;
}
