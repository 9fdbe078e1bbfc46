#pragma once

#include <QString>

#include <optional>

#include "domain/payment/terminal_result.h"

// Why a payment ended without being stored.
enum class PaymentFailureKind {
  declined,   // the card terminal or the cash register refused it
  cancelled,  // the operator or the customer stopped it
  noDevice,   // no card terminal serves the payment here
  timeOut,    // the terminal gave no answer in time
  error,      // the flow itself failed (the order was closed, the store failed)
};

struct PaymentFailure {
  PaymentFailureKind kind = PaymentFailureKind::error;
  // What the terminal, the register or the flow said.
  QString message;
  std::optional<QString> detail;
};

// The kind of a card terminal's refusal; none when it approved. A refusal
// without a text is the operator's cancel.
std::optional<PaymentFailureKind> paymentFailureOf(const TerminalResult& result);
