#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_line.h"

// Tax exemption of an order. Only the in-memory re-application that the
// reload needs lives here; storing an exemption comes with its screens.
class TaxExemptOperations {
 public:
  virtual ~TaxExemptOperations() = default;
  // Marks every tax row of the lines and of their modifiers deleted, so that
  // the recalculation that follows counts no line taxes. Nothing is stored.
  virtual QCoro::Task<> applyTaxExempt(std::vector<TOrder*> lines, std::vector<TOrderTax>& orderTaxes);
};
