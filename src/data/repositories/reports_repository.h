#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_count_filter.h"

// Figures the back office computes over its order tables.
class ReportsRepository {
 public:
  virtual ~ReportsRepository() = default;
  // In one request; none without a reply or when a list is missing from it.
  virtual QCoro::Task<std::optional<OrderCountRows>> getOrderCounts(OrderCountFilter filter) = 0;
  // The payment rows of the device in the open shifts: a list of one row of
  // "count", "sum" and "tips"; null without a reply.
  virtual QCoro::Task<Json> getShiftPaymentSums(QString deviceId) = 0;
  // "/getReports" of queries the caller built: the answer body, none when
  // no answer came.
  virtual QCoro::Task<std::optional<Json>> getReports(Json queries) = 0;
};
