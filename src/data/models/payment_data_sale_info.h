#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"

// The payment data map of a payment row: {provider name: {operation name:
// the provider's answer plus "paymentDeviceId", "operation", "date"}}, keys in
// the order written; the first key is the provider that took the payment.

// One stored card payment read the same way whatever the provider. Throws
// std::invalid_argument when a provider block is not an object, a value that
// must be text is not, or a Kaspi block has no "chequeInfo".
struct PaymentDataSaleInfo {
  QString provider;  // empty when the first key names no provider
  std::optional<QString> operation;
  std::optional<QString> cardNumber;
  std::optional<QString> reference;
  std::optional<QString> brand;
  std::optional<QString> amount;
  std::optional<QString> tax;
  std::optional<QString> tip;
  std::optional<QString> serviceFee;

  static PaymentDataSaleInfo fromJson(const Json& map);
};

// The totals of one closed batch.
struct PaymentDataBatchInfo {
  double count = 0;
  double amount = 0;
  double taxes = 0;
  double tips = 0;

  // `block` is the closingBatch block under the provider's key; none for a
  // provider without a reading. Throws std::invalid_argument for a pin-pad
  // block without "payload"."report" and for a number where text is expected.
  static std::optional<PaymentDataBatchInfo> closeBatchDataParse(const Json& block,
                                                                 AppTerminalTypeProvider provider);
};
