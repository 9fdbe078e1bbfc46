#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/payment/fiscal_types.h"

// One approved sale as its order records it.
struct SaleRowArgs {
  QString id;
  QString pricetypeid;
  // What the payment settles of the order.
  double amount = 0;
  // Handed back to the client: the client gave amount + change.
  double change = 0;
  double tip = 0;
  std::optional<QString> tipId;
  // The card terminal's answer; none for money taken by hand.
  std::optional<Json> paymentData;
  // Empty when no device took it.
  QString deviceId;
  // The split check's label the payment belongs to.
  std::optional<QString> label;
};

// What a payment writes into its order, the same whichever screen or
// machine took it: the sale row with its tip, the order closed once its
// payments cover the total, and the cash register's answer on the row.
class PaymentRows {
 public:
  // The row of `sale`, on the order `orderId`, in money of `digits`.
  static TOrderPriceType saleRow(const QString& orderId, const SaleRowArgs& sale, int digits);
  // Adds the row of `sale` to `order` and closes the order when it is paid.
  static TOrderPriceType recordSale(AOrder& order, const SaleRowArgs& sale, int digits);
  // Closes the order when its payments cover its total: the closed flag,
  // the closing time the server stamps, and the lines of an order that
  // needs no ticket of its own marked as sent. True when it is closed.
  static bool closeWhenPaid(AOrder& order, int digits);
  // The cash register's receipt goes on the row beside the terminal's
  // answer, in the row and in the order's copy of it.
  static void takeFiscal(AOrder& order, TOrderPriceType& row, const FiscalResult& fiscal);
  // The card brand of a terminal's answer; none in an answer it cannot
  // read, since the money has moved by then and the row must still be made.
  static std::optional<QString> cardBrand(const std::optional<Json>& data);
};
