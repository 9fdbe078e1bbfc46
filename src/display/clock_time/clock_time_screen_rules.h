#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

#include <optional>

#include "core/layout/edition/edition.h"
#include "data/models/s_employee.h"
#include "domain/clock_time/clock_time_state.h"

// Where the shown employee stands, from the newest row's state and event.
enum class ClockTimeStanding { working, onBreak, clockedOut };

// What the clock-time screen does once on a state, before it shows it.
enum class ClockTimeReaction {
  none,
  refusedForOrders,  // "Clock out" with "Open orders" and "Cancel"
  refused,           // "Clock out" with only "Ok"
  failed,            // "Error" with "Accept"
  openMenu,          // clocked in: the edition's menu, as the menu button opens it
  showReport,        // clocked out of an interval: the interval's report
};

// What the clock-time screens show of a status: a progress indicator, the
// content, or nothing.
enum class ClockTimeShown { loading, completed, hidden };

// The body of the screen by edition.
enum class ClockTimeLayout { main, vantor, empty };

namespace ClockTimeScreenRules {

ClockTimeStanding standingOf(const ClockTimeState& state);
ClockTimeShown shownOf(ClockTimeBlocStatus status);
// The entry of `employees` that `employeeId` names, or none.
std::optional<SEmployee> shownEmployee(const ClockTimeState& state);
// The shown employee's position name, or none when it is not in `roles`.
std::optional<QString> roleNameOf(const ClockTimeState& state);
// The sum of every interval, in the total-hours form ("4:30").
QString totalHours(const ClockTimeState& state);
ClockTimeLayout layoutOf(const Edition& edition);
// One line for each of the shown employee's events that the back office has
// not stored yet (what, and when it was tapped); empty when there is none.
QString pendingText(const ClockTimeState& state, const std::function<QString(const QDateTime&)>& formatTime);
// One line for each of the shown employee's stored events dated later than
// the server's now, which count from then on; empty when there is none.
QString upcomingText(const ClockTimeState& state, const std::function<QString(const QDateTime&)>& formatTime);
// `afterBreakStart`: the state follows this screen's own break start, which
// also ends in `clockedOut` but is no clock out, so it shows no report.
ClockTimeReaction reactionOf(const ClockTimeState& state, bool afterBreakStart);
// The In and Out columns of the Vantor table: `timeRange` before its first
// "-" and after its last, trimmed ("#" for an open interval).
QString inOf(const QString& timeRange);
QString outOf(const QString& timeRange);
// A compact window, up to 599 wide: the Vantor layout stacks its live clock,
// one panel and the actions.
bool compactWindow(double width);

}  // namespace ClockTimeScreenRules
