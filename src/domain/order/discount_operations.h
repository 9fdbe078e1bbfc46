#pragma once

#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/order/calculate_order_model.h"

// The discount rows (table `t_order_discount`) that record an order's and its
// lines' discounts for the back office, and the discount changes that the
// checkout stores at once.
//
// The order screen keeps its changes in memory (the first three operations);
// the checkout hands the order as the server holds it and the storing
// operations write it back through the order update before they return.
class DiscountOperations {
 public:
  virtual ~DiscountOperations() = default;

  // A copy of `rows` whose order row (`t_order_id` "0") records the
  // calculated header's whole discount, live; appended when there is none.
  virtual std::vector<TOrderDiscounts> applyDiscountForDOrder(const DOrder& calculated,
                                                              const std::vector<TOrderDiscounts>& rows,
                                                              const QString& reason) = 0;
  // Writes the row of every selected line of a positive quantity into the
  // line's own list.
  virtual void applyDiscountForTOrders(const QString& orderId, const std::vector<TOrder*>& lines,
                                       const QString& reason) = 0;
  virtual void applyDiscountForTOrder(const QString& orderId, const QString& reason, TOrder& line) = 0;

  // The storing operations: true when the order was stored, false after a
  // failure (logged). `lines` may be flat (modifiers as entries), nested or
  // both. The aggregate's rows are changed in place.
  virtual QCoro::Task<bool> removeTOrdersDiscount(AOrder& order, DOrder header,
                                                  std::vector<TOrder> lines) = 0;
  virtual QCoro::Task<bool> removeOrderDiscount(AOrder& order, DOrder header, std::vector<TOrder> lines) = 0;
  virtual QCoro::Task<bool> removeAllDiscounts(AOrder& order, DOrder header, std::vector<TOrder> lines) = 0;
  // `model` is the checkout's calculation with the discount inputs set on
  // the selected lines; its lines are read, not changed.
  virtual QCoro::Task<bool> applyDiscountForTOrdersAndUpdate(AOrder& order, CalculateOrderModel model,
                                                             QString reason) = 0;
  // `storeAmount`: the order row records the fixed amount rather than the
  // whole discount sum.
  virtual QCoro::Task<bool> applyDiscountForDOrderAndUpdate(AOrder& order, bool storeAmount,
                                                            CalculateOrderModel model, QString reason) = 0;
};
