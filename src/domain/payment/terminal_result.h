#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"
#include "domain/payment/terminal_types.h"

// The outcome of one card-terminal operation. A provider starts from a
// failure with empty texts and changes what its operation produced.
struct TerminalResult {
  TransactionResult result = TransactionResult::error;
  // The payment data map after the operation, stored with the payment row.
  std::optional<Json> data;
  QString status;
  QString error;
  std::optional<QString> errorMessage;
  AppTerminalTypeProvider provider = AppTerminalTypeProvider::none;
  // A tip the customer added on the device.
  double amount = 0;
  // The terminal or its connection gave no answer within its limit.
  bool timedOut = false;

  static TerminalResult failure(AppTerminalTypeProvider provider, QString error = QString()) {
    TerminalResult r;
    r.provider = provider;
    r.error = std::move(error);
    return r;
  }
  bool succeeded() const { return result == TransactionResult::success; }
};
