/*
 * Runs the dashboard's state: the chosen period, the grouping filter, the day parts and the loaded
 * figures. Each event handler copies the current state, changes its own fields and emits the copy.
 * The two loading handlers wait on a service and then check that their emitter is still active,
 * and both end in the same failure handler. The day parts come from the stored settings row, or
 * from built-in defaults when there is no row.
 */
#include "domain/reports/dashboard_bloc.h"

#include <QTime>

#include <exception>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"

namespace {

// Both bounds come from one reading of the clock, so they cannot fall on different days when the
// call happens around midnight.
DashboardState dashboardToday(const Clock* clock) {
  const QDate today = (clock ? clock->now() : Clock::instance().now()).date();
  DashboardState state;
  state.from = QDateTime(today, QTime(0, 0, 0));
  state.to = QDateTime(today, QTime(23, 59, 59));
  return state;
}

// An exception_ptr can only be looked into by rethrowing it. The pointer must not be null, as
// rethrowing a null one is undefined.
QString dashboardFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

const std::vector<DataPeriodFilter>& DataPeriodFilters::all() {
  static const std::vector<DataPeriodFilter> filters{DataPeriodFilter::hourly, DataPeriodFilter::weekdays,
                                                     DataPeriodFilter::daily,  DataPeriodFilter::weekly,
                                                     DataPeriodFilter::monthly, DataPeriodFilter::yearly};
  return filters;
}

const char* DataPeriodFilters::labelKey(DataPeriodFilter filter) {
  switch (filter) {
    case DataPeriodFilter::hourly:
      return "dashboardDataPeriodFilterHourly";
    case DataPeriodFilter::weekdays:
      return "dashboardDataPeriodFilterWeekdays";
    case DataPeriodFilter::daily:
      return "dashboardDataPeriodFilterDaily";
    case DataPeriodFilter::weekly:
      return "dashboardDataPeriodFilterWeekly";
    case DataPeriodFilter::monthly:
      return "dashboardDataPeriodFilterMonthly";
    case DataPeriodFilter::yearly:
      return "dashboardDataPeriodFilterYearly";
  }
  // Reached only by a value outside the enumerators.
  return "dashboardDataPeriodFilterHourly";
}

// The hours are texts, as in a stored row. The parts follow one another around the clock, and the
// last one runs past midnight: from 16 to 2, where the first begins.
const std::vector<std::pair<QString, QString>>& DashboardUtils::getDashboardInitSettings() {
  static const std::vector<std::pair<QString, QString>> defaults{
      {QStringLiteral("daypart_1_name"), QStringLiteral("night")},
      {QStringLiteral("daypart_1_start_time"), QStringLiteral("2")},
      {QStringLiteral("daypart_1_end_time"), QStringLiteral("8")},
      {QStringLiteral("daypart_2_name"), QStringLiteral("breakfast")},
      {QStringLiteral("daypart_2_start_time"), QStringLiteral("8")},
      {QStringLiteral("daypart_2_end_time"), QStringLiteral("12")},
      {QStringLiteral("daypart_3_name"), QStringLiteral("lunch")},
      {QStringLiteral("daypart_3_start_time"), QStringLiteral("12")},
      {QStringLiteral("daypart_3_end_time"), QStringLiteral("16")},
      {QStringLiteral("daypart_4_name"), QStringLiteral("dinner")},
      {QStringLiteral("daypart_4_start_time"), QStringLiteral("16")},
      {QStringLiteral("daypart_4_end_time"), QStringLiteral("2")},
  };
  return defaults;
}

// The defaults replace a missing row only as a whole. A stored row that lacks one key is not
// topped up from them but throws, so a row must carry all twelve texts.
std::vector<DashboardSetting> DashboardUtils::dayParts(const std::optional<CBaseConfig>& row) {
  Json value = Json::object();
  if (row) {
    value = json::parseOrNull(row->keyValue);
    if (!value.is_object()) throw std::invalid_argument("the dashboard settings are no JSON object");
  } else {
    for (const auto& [key, text] : getDashboardInitSettings()) value[key.toStdString()] = json::utf8(text);
  }
  const auto text = [&value](int part, const char* what) {
    const std::string key = "daypart_" + std::to_string(part) + "_" + what;
    if (!value.contains(key) || !value[key].is_string())
      throw std::invalid_argument("the dashboard setting " + key + " is no text");
    return json::qs(value[key].get<std::string>());
  };
  std::vector<DashboardSetting> parts;
  for (int n = 1; n <= 4; ++n) parts.push_back({text(n, "name"), text(n, "start_time"), text(n, "end_time")});
  return parts;
}

DashboardBloc::DashboardBloc(Services services, QObject* parent)
    : Bloc(dashboardToday(services.clock), parent), services_(std::move(services)) {
  on<DashboardLoadSettings>(&DashboardBloc::onLoadSettings);
  // A newer request takes over from one still running, so slow figures of an earlier period do not
  // land on top of the later choice.
  on<DashboardLoadParams>(&DashboardBloc::onLoadParams, restartable());
  on<DashboardDataPeriodFilterChange>(&DashboardBloc::onPeriodChange);
}

QCoro::Task<> DashboardBloc::onLoadSettings(const DashboardLoadSettings&, Emit& emitter) {
  // The copy lives in the coroutine's frame, so the service functions stay valid across the wait.
  const Services services = services_;
  // co_await is not allowed inside a catch block, so the exception is kept here and handled after
  // it.
  std::exception_ptr error;
  try {
    std::vector<DashboardSetting> parts =
        DashboardUtils::dayParts(co_await services.setting(QStringLiteral("interface.dashboard")));
    if (!emitter.isActive()) co_return;
    // The state is read again after the wait; a copy taken before it would undo what other
    // handlers emitted meanwhile.
    DashboardState next = state();
    next.settings = std::move(parts);
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await fail(error, QStringLiteral("BashboardBloc"), QStringLiteral("_loadSettings"), emitter);
}

QCoro::Task<> DashboardBloc::onLoadParams(const DashboardLoadParams& event, Emit& emitter) {
  DashboardState loading = state();
  // A bound the event leaves out keeps its current value, so an event without either reloads the
  // same period.
  loading.from = event.from.value_or(loading.from);
  loading.to = event.to.value_or(loading.to);
  loading.status = DashboardStateStatus::loading;
  // Old figures are dropped at once, so they are never shown under the new period.
  loading.dashboardParams.reset();
  emitter(loading);
  const Services services = services_;
  std::exception_ptr error;
  try {
    std::optional<DashboardParams> params = co_await services.params(loading.from.date(), loading.to.date());
    if (!emitter.isActive()) co_return;
    DashboardState done = state();
    done.status = DashboardStateStatus::success;
    done.dashboardParams = std::move(params);
    emitter(std::move(done));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await fail(error, QStringLiteral("DashboardBloc"), QStringLiteral("_loadParams"), emitter);
}

// Serves both loads, so a failure to read the settings also clears the loaded figures. Logging is
// itself a wait, which is why the emitter is checked again before the error is shown.
QCoro::Task<> DashboardBloc::fail(std::exception_ptr error, QString className, QString method, Emit& emitter) {
  co_await ExceptionUtils::logRuntime(error, QString(), className, method);
  if (!emitter.isActive()) co_return;
  DashboardState failed = state();
  failed.status = DashboardStateStatus::error;
  failed.error = dashboardFailureText(error);
  failed.dashboardParams.reset();
  emitter(std::move(failed));
}

// Changes the grouping alone: the period and figures stay, and nothing is loaded.
QCoro::Task<> DashboardBloc::onPeriodChange(const DashboardDataPeriodFilterChange& event, Emit& emitter) {
  DashboardState next = state();
  next.periodFilter = event.filter;
  emitter(std::move(next));
  co_return;
}
