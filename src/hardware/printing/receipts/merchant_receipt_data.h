#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_location.h"
#include "data/models/s_tip.h"
#include "data/models/s_types_payment.h"
#include "hardware/printing/receipts/payment_receipt_data.h"

// The document map of one copy of a card payment's merchant receipt:
// {"content": values, "labels": captions}. toJson() rearranges the order it
// holds (modifiers under their lines), so it is given its own copy.
class MerchantReceiptData {
 public:
  AOrder order;
  std::vector<STypesPayment> typesOfPayment;
  std::optional<SClient> client;
  std::optional<SAutomatedPoint> salesPoint;
  bool isCopy = false;
  bool isBill = false;
  std::vector<TOrder> centerItems;
  int splitCount = 1;
  std::vector<STip> tips;
  std::optional<SObject> table;
  TOrderPriceType payment;
  QString bottomTitle;
  ReceiptContext context;

  // Throws on payment or fiscal data that is not JSON.
  Json toJson();

  static QString getNoteForReceipt(const AOrder& order);
  // One row per preset, custom tips (negative percentage) as "______".
  Json getTipsSuggestions(double amount);
};
