#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/order_line.h"

class AccessPinPort;
class OrderReasonsWriter;

// A new unit price for one order line: the access PIN of the price-change
// right, the calculator's starting text, and the change itself, whose audit
// row is written only once the order took the new price.
class OrderPriceChange {
 public:
  // Hands the typed price to the order; true once the order took it.
  using ChangePrice = std::function<QCoro::Task<bool>(QString lineId, QString price)>;

  OrderPriceChange(TOrder line, ChangePrice change, std::shared_ptr<OrderReasonsWriter> reasons);

  // The line's price reacts to taps only with the view flag of the right.
  static bool tappable();
  // The access PIN of "pos.order.allow_change_price_item".
  static QCoro::Task<bool> askAccess(std::shared_ptr<AccessPinPort> port);

  // The plain unit price the calculator starts from, without a currency mark.
  QString calculatorStart() const;
  // "<reason> (previous price: 12.5)".
  static QString auditText(const QString& reason, double previousPrice);

  // The typed price with its reason; false when the order refused it (then
  // no audit row is written).
  QCoro::Task<bool> apply(QString typedPrice, QString reason);

 private:
  TOrder line_;
  ChangePrice change_;
  std::shared_ptr<OrderReasonsWriter> reasons_;
};
