#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/c_base_config.h"
#include "data/models/dashboard_params.h"

class Clock;

enum class DashboardStateStatus { initial, loading, success, error };

// The grouping period the period sheet offers.
enum class DataPeriodFilter { hourly, weekdays, daily, weekly, monthly, yearly };

namespace DataPeriodFilters {
const std::vector<DataPeriodFilter>& all();
// The message key of its label ("dashboardDataPeriodFilterHourly").
const char* labelKey(DataPeriodFilter filter);
}  // namespace DataPeriodFilters

// One day part of the venue.
struct DashboardSetting {
  QString name;
  QString startTime;
  QString endTime;

  bool operator==(const DashboardSetting&) const = default;
};

struct DashboardState {
  DashboardStateStatus status = DashboardStateStatus::initial;
  DataPeriodFilter periodFilter = DataPeriodFilter::hourly;
  QDateTime from, to;
  std::optional<QString> error;
  std::optional<DashboardParams> dashboardParams;
  std::vector<DashboardSetting> settings;
};

struct DashboardLoadSettings {};
struct DashboardLoadParams {
  std::optional<QDateTime> from, to;
};
struct DashboardDataPeriodFilterChange {
  DataPeriodFilter filter = DataPeriodFilter::hourly;
};
using DashboardEvent = std::variant<DashboardLoadSettings, DashboardLoadParams, DashboardDataPeriodFilterChange>;

namespace DashboardUtils {
// The day parts of a venue without an "interface.dashboard" row, in key order.
const std::vector<std::pair<QString, QString>>& getDashboardInitSettings();
// The four day parts of a row's value (the defaults without a row); throws
// for a value that is no JSON object or lacks a text of one of its keys.
std::vector<DashboardSetting> dayParts(const std::optional<CBaseConfig>& row);
}  // namespace DashboardUtils

// The figures of the dashboard's range, its venue's day parts and the
// grouping period of the period sheet; one machine for the application, so
// the period survives leaving the page.
//
//   load params:   loading -> success | error
//   load settings: the day parts, or error
//   period change: the filter alone
//
// A newer figures load replaces one still running. The day parts arriving
// after the figures keep them and the status.
class DashboardBloc : public Bloc<DashboardEvent, DashboardState> {
 public:
  struct Services {
    // The figures of the whole days from the first to the last; none when
    // the server has none; throws when the request fails.
    std::function<QCoro::Task<std::optional<DashboardParams>>(QDate firstDay, QDate lastDay)> params;
    // The settings row of a key for this workplace.
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> setting;
    const Clock* clock = nullptr;
  };

  explicit DashboardBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("DashboardBloc"); }

 private:
  QCoro::Task<> onLoadSettings(const DashboardLoadSettings& event, Emit& emitter);
  QCoro::Task<> onLoadParams(const DashboardLoadParams& event, Emit& emitter);
  QCoro::Task<> onPeriodChange(const DashboardDataPeriodFilterChange& event, Emit& emitter);
  // Logs the failure and shows its text, without figures.
  QCoro::Task<> fail(std::exception_ptr error, QString className, QString method, Emit& emitter);

  Services services_;
};
