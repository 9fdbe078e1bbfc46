#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_payment_device.h"
#include "domain/payment/terminal_types.h"

// One card-terminal operation as the caller asks for it.
struct TerminalData {
  TerminalData(std::optional<SPaymentDevice> device, TransactionType type)
      : paymentDevice(std::move(device)), transactionType(type) {}

  // None: no card terminal is configured.
  std::optional<SPaymentDevice> paymentDevice;
  TransactionType transactionType;
  CardType cardType = CardType::none;
  std::optional<AOrder> order;
  double subTotal = 0;
  // What to charge (tip included) or to refund.
  double mainAmt = 0;
  double tipAmt = 0;
  double taxAmt = 0;
  double svcAmt = 0;
  QString svcLabel;
  bool isBatchOpened = false;
  std::optional<QString> transactionUniqueId;
  // The stored payment data of the earlier payment (void, refund, tip change).
  std::optional<Json> paymentData;
};
