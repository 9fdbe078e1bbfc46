#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/models/log_operation.h"
#include "data/models/order_detail_types.h"
#include "data/models/s_employee.h"

class GetLocalEmployees;

enum class LogReportBlocStatus { initial, loading, completed, error };

struct LogOperationsReportState {
  LogReportBlocStatus status = LogReportBlocStatus::initial;
  QDateTime dateFrom;  // today at 00:00:00 when the machine is made
  QDateTime dateTo;    // today at 23:59:59
  std::vector<LogOperation> logOperations;
  RTableDetailType type = RTableDetailType::all;
  std::vector<SEmployee> employees;
  QString message;  // of the error: the server's, or the failed load's

  bool operator==(const LogOperationsReportState&) const = default;
};

// With an order id the rows of that order; without one those of the span.
struct LogOperationsReportFetch {
  std::optional<QString> orderId;
};
struct LogOperationsReportChangeDates {
  QDateTime from;
  QDateTime to;
};
struct LogOperationsReportChangeType {
  RTableDetailType type = RTableDetailType::all;
};
using LogOperationsReportEvent =
    std::variant<LogOperationsReportFetch, LogOperationsReportChangeDates, LogOperationsReportChangeType>;

// The operations log: the audited operations of one order, or those of a
// span narrowed to one kind, as the server keeps them.
//
//   fetch: loading -> completed | error (also for an answer that never
//          came and for the server's error answer, with its text)
//   change of span or kind: the new value, then a fetch of the span
//
// Handlers overlap; only the fetch asked for last is shown. Lives for the
// application: the order and checkout menus and the reports share it, so
// the kind chosen for the span narrows an order's log as well.
class LogOperationsReportBloc : public Bloc<LogOperationsReportEvent, LogOperationsReportState> {
 public:
  struct Services {
    // The report answer's data for the query; null without an answer.
    std::function<QCoro::Task<Json>(OperationsLogQuery query)> fetch;
    std::shared_ptr<GetLocalEmployees> employees;
  };

  explicit LogOperationsReportBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("LogOperationsReportBloc"); }

  // The listed entries of an answer's data: the known operations (and those
  // without a key) of its "query0", of `type` only unless it is `all`.
  // Throws for a "query0" that is not a list or a row that cannot be read.
  static std::vector<LogOperation> entriesOf(const Json& data, RTableDetailType type);

 private:
  QCoro::Task<> onFetch(const LogOperationsReportFetch& event, Emit& emitter);
  QCoro::Task<> onChangeDates(const LogOperationsReportChangeDates& event, Emit& emitter);
  QCoro::Task<> onChangeType(const LogOperationsReportChangeType& event, Emit& emitter);

  Services services_;
  quint64 fetches_ = 0;  // the number of the fetch asked for last
};
