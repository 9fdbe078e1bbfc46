#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

// Giving lines away: a complimented line and its modifiers cost 0, and an
// audit row keeps the reason with the previous prices so that the
// compliment can be undone. A fixed discount amount on the line or on the
// order stands in the way; a percent does not.
class ComplimentOperations {
 public:
  // Called instead of complimenting; takes no argument.
  using Refusal = std::function<void()>;

  virtual ~ComplimentOperations() = default;

  // The order screen: compliments `line` (with its modifiers) in memory;
  // false when refused. The recalculation is the caller's.
  virtual QCoro::Task<bool> complimentTOrder(QString reason, const DOrder& header, Refusal lineDiscount,
                                             Refusal orderDiscount, TOrder& line) = 0;
  // The checkout: compliments the selected lines, recalculates and stores
  // the order; false when refused. Failures are passed on.
  virtual QCoro::Task<bool> complimentAndUpdateOrder(QString reason, DOrder header,
                                                     std::vector<TOrderTax>& orderTaxes, Refusal lineDiscount,
                                                     Refusal orderDiscount,
                                                     const std::vector<RTableDetail>& details,
                                                     std::vector<TOrder> lines) = 0;
  // The checkout: restores the prices of the lines whose namesake among
  // `shown` is selected, recalculates and stores the order. Failures are
  // passed on.
  virtual QCoro::Task<> removeCompliment(DOrder header, std::vector<TOrderTax>& orderTaxes,
                                         const std::vector<TOrder>& shown, std::vector<RTableDetail>& details,
                                         std::vector<TOrder> lines) = 0;
};
