/*
 * Loads the operations log for an order or a span and keeps the chosen span and kind in the state
 * between loads. Changing either one stores the new value and queues a fetch, which reads both
 * back from the state. A load asks the server, filters the rows, adds the local employees and
 * emits them together. Because fetches can overlap, each takes a number from a shared counter and
 * gives up after a wait once a later one has started.
 */
#include "domain/reports/log_operations_report_bloc.h"

#include <QTime>

#include <exception>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/usecases/staff/staff.h"

namespace {

LogOperationsReportState logReportToday() {
  const QDate today = Clock::instance().now().date();
  LogOperationsReportState state;
  state.dateFrom = QDateTime(today, QTime(0, 0, 0));
  state.dateTo = QDateTime(today, QTime(23, 59, 59));
  return state;
}

// Works on its own copy and changes the status alone, so span, kind, rows and message carry over
// from the state passed in.
LogOperationsReportState logReportWith(LogOperationsReportState state, LogReportBlocStatus status) {
  state.status = status;
  return state;
}

// A load that ended without rows to show: the server's refusal or no answer.
struct LogReportUnanswered : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of the server's error answer, or none for an answer of rows.
std::optional<QString> logReportRefusal(const Json& data) {
  // The presence of the "error" key decides, whatever its value. A missing, empty or non-text
  // "message" falls back to the localized general text.
  if (!data.is_object() || !data.contains("error")) return std::nullopt;
  const Json message = data.value("message", Json());
  if (message.is_string() && !message.get<std::string>().empty()) return json::qs(message.get<std::string>());
  return AppLocalizations::instance().text(QStringLiteral("logReportFailed"));
}

}  // namespace

LogOperationsReportBloc::LogOperationsReportBloc(Services services, QObject* parent)
    : Bloc(logReportToday(), parent), services_(std::move(services)) {
  on<LogOperationsReportFetch>(&LogOperationsReportBloc::onFetch);
  on<LogOperationsReportChangeDates>(&LogOperationsReportBloc::onChangeDates);
  on<LogOperationsReportChangeType>(&LogOperationsReportBloc::onChangeType);
}

std::vector<LogOperation> LogOperationsReportBloc::entriesOf(const Json& data, RTableDetailType type) {
  std::vector<LogOperation> entries;
  // An answer without "query0", or with a null one, counts as an empty log, not as a failure.
  if (!data.is_object() || !data.contains("query0") || data["query0"].is_null()) return entries;
  const Json& rows = data["query0"];
  if (!rows.is_array()) throw std::invalid_argument("the operations log answer is not a list");
  const QString kept = RTableDetailTypes::keyName(type);
  for (const Json& row : rows) {
    LogOperation entry = LogOperation::fromMap(row);
    if (entry.operation() == OperationReason::unknown) continue;
    // The kind is matched by its key name against the row's reason; a row without a reason is
    // compared as empty text.
    if (type != RTableDetailType::all && entry.reason.value_or(QString()) != kept) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

QCoro::Task<> LogOperationsReportBloc::onFetch(const LogOperationsReportFetch& event, Emit& emitter) {
  // If fetch 1 is still waiting when fetch 2 starts, the counter is 2, so fetch 1 finds 1 != 2 and
  // returns without emitting.
  const quint64 mine = ++fetches_;
  emitter(logReportWith(emitter.state(), LogReportBlocStatus::loading));
  const Services services = services_;
  OperationsLogQuery query;
  query.orderId = event.orderId;
  // Span and kind are read before the first wait, so the query and the filter belong to the same
  // request.
  query.from = emitter.state().dateFrom;
  query.to = emitter.state().dateTo;
  const RTableDetailType type = emitter.state().type;
  std::exception_ptr error;
  QString message = AppLocalizations::instance().text(QStringLiteral("logReportFailed"));
  try {
    const Json data = co_await services.fetch(std::move(query));
    if (!emitter.isActive() || mine != fetches_) co_return;
    // Thrown so that a null answer takes the same logging and error path as a failed request.
    if (data.is_null()) throw LogReportUnanswered("the operations log got no answer");
    if (const std::optional<QString> refusal = logReportRefusal(data)) {
      message = *refusal;
      throw LogReportUnanswered("the server refused the operations log: " + refusal->toStdString());
    }
    std::vector<LogOperation> entries = entriesOf(data, type);
    std::vector<SEmployee> employees = co_await services.employees->handle();
    if (!emitter.isActive() || mine != fetches_) co_return;
    // Built on the current state, not on a copy from before the waits, so the span and kind in
    // force now are kept.
    LogOperationsReportState next = logReportWith(emitter.state(), LogReportBlocStatus::completed);
    next.logOperations = std::move(entries);
    next.employees = std::move(employees);
    // The state carries over from load to load, so the text of an earlier error would otherwise
    // remain.
    next.message.clear();
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("LogReportBloc"),
                                      QStringLiteral("Fetch"));
  if (!emitter.isActive() || mine != fetches_) co_return;
  // The rows of the last completed load stay in the state beside the error.
  LogOperationsReportState failed = logReportWith(emitter.state(), LogReportBlocStatus::error);
  failed.message = message;
  emitter(std::move(failed));
}

QCoro::Task<> LogOperationsReportBloc::onChangeDates(const LogOperationsReportChangeDates& event,
                                                     Emit& emitter) {
  LogOperationsReportState next = emitter.state();
  next.dateFrom = event.from;
  next.dateTo = event.to;
  // Has to come before the fetch is added, because onFetch takes its span from the state. The
  // added fetch names no order, so it asks for the span.
  emitter(std::move(next));
  add(LogOperationsReportFetch{});
  co_return;
}

QCoro::Task<> LogOperationsReportBloc::onChangeType(const LogOperationsReportChangeType& event,
                                                    Emit& emitter) {
  LogOperationsReportState next = emitter.state();
  next.type = event.type;
  emitter(std::move(next));
  // The kind is applied while reading an answer, so the new one takes effect through another
  // fetch.
  add(LogOperationsReportFetch{});
  co_return;
}
