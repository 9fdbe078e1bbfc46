#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_count_filter.h"

// The report queries of "/getReports" on the chosen server, sent with the
// terminal's token. The report API takes query texts only, so every value
// placed in them is a plain number, checked here: another value throws
// std::invalid_argument and nothing is sent.
class ReportsRemoteSource {
 public:
  QCoro::Task<std::optional<OrderCountRows>> getOrderCounts(OrderCountFilter filter);
  QCoro::Task<Json> getShiftPaymentSums(QString deviceId);
  // The newest clock row ("state", "event") of each employee, under
  // "query<n>" for the n-th id; null without an answer.
  QCoro::Task<Json> getLastClockRows(std::vector<QString> employeeIds);

 private:
  // The reply's body, null when there is none.
  static QCoro::Task<Json> post(Json queries);
};
