/*
 * Copies the clock-time state under a new status and compares two states field by field, going
 * through helpers for employees and clock rows.
 */
#include "domain/clock_time/clock_time_state.h"

#include <algorithm>

#include "core/json/json.h"

namespace {

// Employees compare by their stored columns; the record has no equality of its own.
bool sameEmployees(const std::vector<SEmployee>& a, const std::vector<SEmployee>& b) {
  // Passing both ends makes lists of different length unequal instead of reading past the shorter
  // one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SEmployee& x, const SEmployee& y) { return x.toJson() == y.toJson(); });
}

// Rows match by id and place in the list, so the same ids in another order count as a change.
bool samePending(const std::vector<DURVTransaction>& a, const std::vector<DURVTransaction>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DURVTransaction& x, const DURVTransaction& y) { return x.id == y.id; });
}

}  // namespace

// Everything else carries over. A message for the new state has to be set on the returned copy,
// after this call.
ClockTimeState ClockTimeState::copyWith(ClockTimeBlocStatus next) const {
  ClockTimeState copy = *this;
  copy.status = next;
  copy.error.reset();
  copy.errorType.reset();
  return copy;
}

// A field added to the state needs a term here, or two states differing only in it compare equal.
bool ClockTimeState::operator==(const ClockTimeState& other) const {
  return status == other.status && lastEvent == other.lastEvent && lastState == other.lastState &&
         roles == other.roles && clockTimeData == other.clockTimeData &&
         employeeRoleId == other.employeeRoleId && timeCardsClockedIn == other.timeCardsClockedIn &&
         timeCardsClockedOut == other.timeCardsClockedOut && clockStatus == other.clockStatus &&
         employeeId == other.employeeId && transactionEmployeeId == other.transactionEmployeeId &&
         error == other.error && errorType == other.errorType && sameEmployees(employees, other.employees) &&
         samePending(pending, other.pending) && samePending(upcoming, other.upcoming);
}
