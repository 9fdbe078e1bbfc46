/*
 * Turns clock rows, handed in newest first, into intervals by reversing them, skipping to the
 * first working row and then taking two at a time. The first row of a pair gives the start and the
 * role, the second gives the end. A last row without a partner becomes an open interval, counted
 * up to the server's time.
 */
#include "domain/clock_time/clock_time_intervals.h"

#include <algorithm>

#include "core/utils/extensions.h"

ClockTimeIntervals::ClockTimeIntervals(std::vector<SPosition> roles, Formats formats)
    : roles_(std::move(roles)), formats_(std::move(formats)) {}

QString ClockTimeIntervals::roleName(const QString& roleId) const {
  const auto role =
      std::find_if(roles_.begin(), roles_.end(), [&](const SPosition& p) { return p.id == roleId; });
  return role == roles_.end() ? formats_.noRole : role->name;
}

std::vector<ClockTimeModel> ClockTimeIntervals::build(const std::vector<DURVTransaction>& newestFirst,
                                                      const QDateTime& serverNow,
                                                      const QDateTime& deviceNow) const {
  std::vector<DURVTransaction> rows(newestFirst.rbegin(), newestFirst.rend());
  // A row without a state is taken for a working one.
  const auto working = [](const DURVTransaction& row) {
    return row.state.isEmpty() || row.state == QLatin1String("1");
  };
  const auto firstStart = std::find_if(rows.begin(), rows.end(), working);
  std::vector<ClockTimeModel> intervals;
  // Only the first start is checked for its state; after it, position alone decides. Rows at
  // 08:00, 12:00 and 12:30 give one interval of 14400 seconds and one open from 12:30.
  for (auto start = firstStart; start != rows.end();) {
    const auto end = std::next(start);
    ClockTimeModel interval;
    interval.startTime = start->dateTime.value_or(deviceNow);
    interval.date = formats_.date(interval.startTime);
    interval.roleName = roleName(start->roleid);
    const QString from = formats_.time(interval.startTime);
    if (end != rows.end()) {
      interval.endTime = end->dateTime.value_or(interval.startTime);
      // An end row without a time closes the interval at its own start, with zero seconds.
      interval.seconds = end->dateTime ? static_cast<double>(interval.startTime.secsTo(*end->dateTime)) : 0.0;
      interval.timeRange = from + QStringLiteral(" - ") + formats_.time(interval.endTime);
    } else {
      interval.endTime = deviceNow;
      interval.seconds = static_cast<double>(interval.startTime.secsTo(serverNow));
      interval.timeRange = from + QStringLiteral(" - #");
    }
    interval.hours = NumExtension::formatSecondsAsTotalHoursString(static_cast<qint64>(interval.seconds));
    intervals.insert(intervals.begin(), std::move(interval));
    // Stepping on from a missing end would leave the vector, so an open interval finishes the
    // loop.
    start = end == rows.end() ? end : std::next(end);
  }
  return intervals;
}
