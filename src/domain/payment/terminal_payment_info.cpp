#include "domain/payment/terminal_payment_info.h"

TerminalPaymentInfo::Kind TerminalPaymentInfo::kind() const {
  if (isRefund) return Kind::refund;
  if (isPartRefund) return Kind::partRefund;
  if (isVoid) return Kind::voidPayment;
  if (tipAmount && tipId) return Kind::tips;
  if (isCash) return Kind::cash;
  const bool storedPayment = paymentId && !paymentId->isEmpty() && *paymentId != QStringLiteral("0");
  if (tipAmount && storedPayment) return Kind::refused;
  return Kind::card;
}
