#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"

// One order with all its rows.
struct AOrder {
  DOrder dOrder;
  std::vector<TOrder> tOrders;
  std::vector<TOrderPriceType> tOrderPriceTypes;
  std::vector<RTableDetail> rTableDetails;
  std::vector<TOrderTax> tOrderTaxes;
  std::vector<TOrderDiscounts> tOrderDiscounts;
  std::optional<DOrderDelivery> dOrderDelivery;

  static AOrder empty(const DOrder& header);

  // The cash discounts the order's payments took: its live order-level
  // discount rows of discount "-1", reversals counted against them.
  double cashDiscountGiven() const;

  // Kitchen-ticket order: course (`cooking_priority` as a number), then seat
  // label as text, then id as a decimal integer of any length. Sorts in place.
  static std::vector<TOrder>& sortListByPriorityAndLabelAndId(std::vector<TOrder>& lines);

  // Sorts `tOrders` by id as a decimal integer of any length ("900" before
  // "1000"). Throws std::invalid_argument when an id is not a decimal integer.
  void sortById();
};

namespace OrderIds {
// Compares two decimal integer texts of any length: <0, 0, >0. Throws
// std::invalid_argument when either is not a decimal integer.
int compare(const QString& a, const QString& b);
bool isDecimalInteger(const QString& text);
}  // namespace OrderIds
