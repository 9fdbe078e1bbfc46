/*
 * Turns a ClockTimeState, a status, an edition or a time range into what the clock-time pages
 * show: texts, a standing, a layout or a one-time reaction. Each function works from its arguments
 * alone and keeps nothing between calls, so they can be called in any order. The two event texts
 * share one line builder and differ only in their message keys. The role name is found through the
 * shown employee.
 */
#include "display/clock_time/clock_time_screen_rules.h"

#include <array>
#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/utils/extensions.h"
#include "domain/clock_time/clock_time_action.h"

namespace ClockTimeScreenRules {

namespace {

// The message of each kind of event, in the order of ClockTimeAction.
using EventKeys = std::array<const char16_t*, 4>;

// The action of a row is used as an index into `keys`, so each key array must follow the order of
// ClockTimeAction, and a fifth action would need a fifth key. A row without a parsed `dateTime`
// shows its raw `dt` text instead. No rows give an empty string.
QString eventLines(const std::vector<DURVTransaction>& rows, const EventKeys& keys,
                   const std::function<QString(const QDateTime&)>& formatTime) {
  QStringList lines;
  for (const DURVTransaction& row : rows) {
    const char16_t* key = keys[static_cast<size_t>(ClockTimeActions::actionOf(row))];
    const QString time = row.dateTime ? formatTime(*row.dateTime) : row.dt;
    lines << AppLocalizations::instance().format(key, {{QStringLiteral("time"), time}});
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString pendingText(const ClockTimeState& state, const std::function<QString(const QDateTime&)>& formatTime) {
  static constexpr EventKeys keys = {u"clockTimePendingClockIn", u"clockTimePendingClockOut",
                                     u"clockTimePendingBreakStart", u"clockTimePendingBreakEnd"};
  return eventLines(state.pending, keys, formatTime);
}

QString upcomingText(const ClockTimeState& state, const std::function<QString(const QDateTime&)>& formatTime) {
  static constexpr EventKeys keys = {u"clockTimeUpcomingClockIn", u"clockTimeUpcomingClockOut",
                                     u"clockTimeUpcomingBreakStart", u"clockTimeUpcomingBreakEnd"};
  return eventLines(state.upcoming, keys, formatTime);
}

ClockTimeStanding standingOf(const ClockTimeState& state) {
  // The state is tested before the event, so "1" in both means working. A missing value is read as
  // an empty string and matches neither test, which ends in clockedOut.
  if (state.lastState.value_or(QString()) == QLatin1String("1")) return ClockTimeStanding::working;
  if (state.lastEvent.value_or(QString()) == QLatin1String("1")) return ClockTimeStanding::onBreak;
  return ClockTimeStanding::clockedOut;
}

ClockTimeShown shownOf(ClockTimeBlocStatus status) {
  if (status == ClockTimeBlocStatus::completed) return ClockTimeShown::completed;
  if (status == ClockTimeBlocStatus::loading) return ClockTimeShown::loading;
  // Statuses such as failed or restricted show nothing here; reactionOf answers them.
  return ClockTimeShown::hidden;
}

std::optional<SEmployee> shownEmployee(const ClockTimeState& state) {
  for (const SEmployee& employee : state.employees) {
    if (employee.id == state.employeeId) return employee;
  }
  return std::nullopt;
}

std::optional<QString> roleNameOf(const ClockTimeState& state) {
  const std::optional<SEmployee> employee = shownEmployee(state);
  // An employee without a position ends here, as does an `employeeId` that matches no entry.
  if (!employee || !employee->position) return std::nullopt;
  for (const SPosition& role : state.roles) {
    if (role.id == *employee->position) return role.name;
  }
  return std::nullopt;
}

QString totalHours(const ClockTimeState& state) {
  double seconds = 0;
  for (const ClockTimeModel& interval : state.clockTimeData) seconds += interval.seconds;
  // The sum is rounded once, after the last interval, with halves away from zero: 16200.5 seconds
  // count as 16201.
  return NumExtension::formatSecondsAsTotalHoursString(static_cast<qint64>(std::llround(seconds)));
}

ClockTimeLayout layoutOf(const Edition& edition) {
  // The screen switch wins over the page: with it off, even a vantor edition gets the empty
  // layout.
  if (!edition.clockTime.screen) return ClockTimeLayout::empty;
  return edition.clockTime.page == EditionClockTimePage::vantor ? ClockTimeLayout::vantor : ClockTimeLayout::main;
}

ClockTimeReaction reactionOf(const ClockTimeState& state, bool afterBreakStart) {
  switch (state.status) {
    case ClockTimeBlocStatus::restricted:
      if (state.errorType == ClockTimeErrorType::openOrdersUnpaid ||
          state.errorType == ClockTimeErrorType::openOrdersPaid) {
        return ClockTimeReaction::refusedForOrders;
      }
      return ClockTimeReaction::refused;
    case ClockTimeBlocStatus::failed:
      return ClockTimeReaction::failed;
    case ClockTimeBlocStatus::clockedIn:
      return ClockTimeReaction::openMenu;
    case ClockTimeBlocStatus::clockedOut:
      // A report needs at least one interval to show.
      if (afterBreakStart || state.clockTimeData.empty()) return ClockTimeReaction::none;
      return ClockTimeReaction::showReport;
    case ClockTimeBlocStatus::initial:
    case ClockTimeBlocStatus::loading:
    case ClockTimeBlocStatus::completed:
      return ClockTimeReaction::none;
  }
  return ClockTimeReaction::none;
}

// "09:00 - 17:30" gives "09:00". Without a dash the whole text is the answer, here and in outOf.
QString inOf(const QString& timeRange) {
  const qsizetype dash = timeRange.indexOf(u'-');
  return (dash < 0 ? timeRange : timeRange.left(dash)).trimmed();
}

QString outOf(const QString& timeRange) {
  // The search runs from the end: "09:00 - 17:30" gives "17:30" and "09:00 - #" gives "#".
  const qsizetype dash = timeRange.lastIndexOf(u'-');
  return (dash < 0 ? timeRange : timeRange.mid(dash + 1)).trimmed();
}

// The limit itself is not compact: 599.5 is, 600 is not.
bool compactWindow(double width) { return width < 600; }

}  // namespace ClockTimeScreenRules
