#pragma once

#include <QString>

#include <vector>

#include "data/models/d_change.h"

// The four clock transactions an employee records.
enum class ClockTimeAction { clockIn, clockOut, breakStart, breakEnd };

namespace ClockTimeActions {

// The row of `action` for the employee and position; its time is the
// server's own ("now()"), so that every terminal's rows share one clock.
DURVTransaction transactionOf(ClockTimeAction action, const QString& employeeId, const QString& roleId);

// The action a row records (the reverse of transactionOf).
ClockTimeAction actionOf(const DURVTransaction& row);

// Whether `action` would repeat where the employee already stands, read from
// the newest row: a clock in while working, a clock out while not working, a
// break start unless working, a break end unless on a break. A break
// recorded outside a shift would count work that no clock in opened, so an
// employee without rows may clock in or out but not take or end a break.
bool repeats(ClockTimeAction action, const std::vector<DURVTransaction>& newestFirst);

}  // namespace ClockTimeActions
