#pragma once

#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

// Tax exemption of a whole order: its line taxes stop counting, the
// order-level rows are reversed by negative copies (all but the
// auto-gratuity and the payment fee, which are recomputed), and a live
// "tax_exempt" audit row marks the order as exempt.
//
// The storing operations never fail towards their caller: a failure is
// logged and the operation ends; the caller then loads the order again.
// `lines` may hold their modifiers inside or follow them with the modifiers
// as entries of their own; each modifier counts once either way.
class TaxExemptOperations {
 public:
  virtual ~TaxExemptOperations() = default;
  // Marks every tax row of the lines and of their modifiers deleted, so that
  // the recalculation that follows counts no line taxes. Nothing is stored.
  virtual QCoro::Task<> applyTaxExempt(std::vector<TOrder*> lines, std::vector<TOrderTax>& orderTaxes) = 0;
  // Exempts the order and stores it; an order that is exempt already is
  // left alone. `details` are the order's audit rows.
  virtual QCoro::Task<> applyTaxExemptAndUpdateDOrder(QString reason, std::vector<TOrder> lines,
                                                      DOrder header, std::vector<TOrderTax>& orderTaxes,
                                                      std::vector<RTableDetail> details) = 0;
  // Ends the exemption of the "tax_exempt" row `rTableDetailsId` and stores
  // the order with its taxes and order-level rows back in force.
  virtual QCoro::Task<> removeTaxExemptForDOrder(std::vector<TOrder> lines, DOrder header,
                                                 std::vector<TOrderTax>& orderTaxes, QString rTableDetailsId,
                                                 std::vector<RTableDetail> details) = 0;
  // Only the audit: the exemption's new reason. Taxes and totals stay.
  virtual QCoro::Task<> updateTaxExemptForDOrder(QString orderId, QString reason,
                                                 QString rTableDetailsId) = 0;
};
