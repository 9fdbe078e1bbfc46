#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_stop_list.h"
#include "data/models/s_types_payment.h"

// The small local reads that the order engine needs beside the order API.
class OrdersLocalSource {
 public:
  virtual ~OrdersLocalSource() = default;
  // The service percent of a table as text; "-1" on the table defers to the
  // sales point's percent; an unknown table gives "0.0".
  virtual QCoro::Task<QString> getService(QString tableId) = 0;
  // The newest live stop-list row of a menu item, or none.
  virtual QCoro::Task<std::optional<SStopList>> getStopList(QString menuItemId) = 0;
  // The discounts enabled for this terminal's sales point, in row order.
  virtual QCoro::Task<std::vector<SDiscount>> getDiscounts() = 0;
};
