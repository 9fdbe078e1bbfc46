#include "display/reports/batch_report/batch_report_bloc.h"

#include <exception>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"

namespace {

std::optional<QDateTime> batchTime(const Json& row, const char* key) {
  const Json value = row.value(key, Json());
  if (value.is_null()) return std::nullopt;
  const QString text = json::textForm(value).trimmed();
  QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!time.isValid()) time = QDateTime::fromString(text, Qt::ISODate);
  if (!time.isValid()) throw std::invalid_argument("a batch time that is no time: " + text.toStdString());
  return time;
}

double batchFigure(const Json& row, const char* key) {
  const Json value = row.value(key, Json());
  if (value.is_number()) return value.get<double>();
  return json::toDouble(json::textForm(value).trimmed(), 0);
}

}  // namespace

BatchReportBloc::BatchReportBloc(Services services, QObject* parent)
    : Bloc(BatchReportBlocState{}, parent), services_(std::move(services)) {
  on<BatchReportFetch>(&BatchReportBloc::onFetch);
}

std::vector<BatchReportModel> BatchReportBloc::read(const Json& rows) {
  std::vector<BatchReportModel> periods;
  if (!rows.is_array()) return periods;
  for (const Json& row : rows) {
    if (!row.is_object()) continue;
    BatchReportModel m;
    m.start_shift_close_time = batchTime(row, "start_shift_close_time");
    m.end_shift_close_time = batchTime(row, "end_shift_close_time");
    const Json name = row.value("payment_device_name", Json());
    m.payment_device_name = name.is_null() ? QStringLiteral("null") : json::textForm(name);
    m.tips_sum = batchFigure(row, "tips_sum");
    m.sale_sum = batchFigure(row, "sale_sum");
    m.sale_count = batchFigure(row, "sale_count");
    m.refund_sum = batchFigure(row, "refund_sum");
    m.refund_count = batchFigure(row, "refund_count");
    m.total_sum = batchFigure(row, "total_sum");
    m.total_count = batchFigure(row, "total_count");
    periods.push_back(std::move(m));
  }
  return periods;
}

QCoro::Task<> BatchReportBloc::onFetch(const BatchReportFetch& event, Emit& out) {
  const BatchReportFetch asked = event;
  const Services s = services_;
  BatchReportBlocState loading = out.state();
  loading.status = BatchReportBlocStatus::loading;
  out(std::move(loading));
  std::exception_ptr error;
  try {
    const CommonReportsClauseModel clause =
        co_await CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(s.clause, asked.fromDate, asked.toDate);
    // In shift mode without a shift there are no dates to cut by.
    if (!clause.fromDate || !clause.toDate)
      throw std::runtime_error(AppLocalizations::instance().text(QStringLiteral("salesOverviewNoShift")).toStdString());
    Json queries = Json::object();
    queries["query1"] = json::utf8(CommonReportSQLQueries::getBatchReportQuery(
        CommonReportSQLQueries::batchPeriodCondition(*clause.fromDate, *clause.toDate)));
    if (!s.getReports) throw std::runtime_error("Reports are not available on this terminal");
    const std::optional<Json> answer = co_await s.getReports(std::move(queries));
    const Json rows = reportsAnswer(answer).value("query1", Json());
    BatchReportBlocState done;
    done.status = BatchReportBlocStatus::completed;
    if (!rows.is_null() && !(rows.is_boolean() && !rows.get<bool>())) done.report.batchReportModelList = read(rows);
    done.report.dateFrom = clause.fromDate;
    done.report.dateTo = clause.toDate;
    out(std::move(done));
    co_return;
  } catch (...) {
    error = std::current_exception();
  }
  if (out.isActive()) {
    BatchReportBlocState failed = out.state();
    failed.status = BatchReportBlocStatus::failed;
    failed.error = ExceptionUtils::describe(error);
    out(std::move(failed));
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("BatchReportFetch"),
                                      QStringLiteral("_onBatchReportFetch"));
}
