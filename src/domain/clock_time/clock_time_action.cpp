/*
 * Translates between the four clock actions and the state and event pair stored in a row, and
 * judges whether an action fits the newest row. State "1" means working and event "1" marks a
 * break, so clock in is 1/0, clock out 0/0, break start 0/1 and break end 1/1.
 */
#include "domain/clock_time/clock_time_action.h"

DURVTransaction ClockTimeActions::transactionOf(ClockTimeAction action, const QString& employeeId,
                                                const QString& roleId) {
  const bool starts = action == ClockTimeAction::clockIn || action == ClockTimeAction::breakEnd;
  const bool breakEvent = action == ClockTimeAction::breakStart || action == ClockTimeAction::breakEnd;
  DURVTransaction row;
  row.id_employee = employeeId;
  row.name = starts ? QStringLiteral("clockin") : QStringLiteral("clockout");
  row.state = starts ? QStringLiteral("1") : QStringLiteral("0");
  row.event = breakEvent ? QStringLiteral("1") : QStringLiteral("0");
  row.dt = QStringLiteral("now()");
  row.roleid = roleId;
  return row;
}

ClockTimeAction ClockTimeActions::actionOf(const DURVTransaction& row) {
  const bool starts = row.state == QLatin1String("1");
  if (row.event == QLatin1String("1")) return starts ? ClockTimeAction::breakEnd : ClockTimeAction::breakStart;
  return starts ? ClockTimeAction::clockIn : ClockTimeAction::clockOut;
}

bool ClockTimeActions::repeats(ClockTimeAction action, const std::vector<DURVTransaction>& newestFirst) {
  // More than the one row asked for: the server's answer cannot be trusted.
  if (newestFirst.size() > 1) return true;
  if (newestFirst.empty())
    return action == ClockTimeAction::breakStart || action == ClockTimeAction::breakEnd;
  const DURVTransaction& newest = newestFirst.front();
  const bool working = newest.state == QLatin1String("1");
  switch (action) {
    case ClockTimeAction::clockIn:
      return working;
    case ClockTimeAction::clockOut:
      // A break start also stores state "0", so a clock out during a break counts as a repeat; the
      // break has to be ended first.
      return newest.state == QLatin1String("0");
    case ClockTimeAction::breakStart:
      return !working;
    case ClockTimeAction::breakEnd:
      return !(newest.state == QLatin1String("0") && newest.event == QLatin1String("1"));
  }
  // Reached only by a value outside the four enumerators, which is refused.
  return true;
}
