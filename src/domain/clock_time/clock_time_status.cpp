/*
 * Derives an employee's standing from the newest row's event and state, which are compared as
 * text.
 */
#include "domain/clock_time/clock_time_status.h"

ClockTimeStatus ClockTimeStatusRules::getFromTransaction(const QString& event, const QString& state) {
  const bool working = state == QLatin1String("1");
  const bool shift = event == QLatin1String("0");
  if (state == QLatin1String("0") && shift) return ClockTimeStatus::clockedOut;
  if (working && shift) return ClockTimeStatus::clockedIn;
  if (state == QLatin1String("0") && event == QLatin1String("1")) return ClockTimeStatus::breakIn;
  // Reached by ("1", "1") and also by any value other than "0" and "1".
  return ClockTimeStatus::breakOut;
}

ClockTimeStatus ClockTimeStatusRules::fromNewest(const std::vector<DURVTransaction>& newestFirst) {
  if (newestFirst.empty()) return ClockTimeStatus::clockedOut;
  const DURVTransaction& newest = newestFirst.front();
  // Without this check a row with an empty field would fall through to breakOut.
  if (newest.state.isEmpty() || newest.event.isEmpty()) return ClockTimeStatus::clockedOut;
  return getFromTransaction(newest.event, newest.state);
}
