#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/db/connection_type.h"
#include "data/models/log_operation.h"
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
  // The operations log under "query0", in the dialect of the server asked;
  // null without an answer.
  QCoro::Task<Json> getOperationsLog(OperationsLogQuery query);
  // The query text of the operations log for a server of `dialect`.
  static QString operationsLogQuery(const OperationsLogQuery& query, ConnectionType dialect);
  // Queries built by the caller, to the server chosen for this request; the
  // answer body as it came (an error answer included), none when no answer
  // reached the terminal (a rejected token goes to the sign-out).
  QCoro::Task<std::optional<Json>> getReports(Json queries);

 private:
  // The reply's body, null when there is none.
  static QCoro::Task<Json> post(Json queries);
};
