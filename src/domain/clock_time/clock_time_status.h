#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/d_change.h"

// Where an employee stands, read from the newest clock transaction.
enum class ClockTimeStatus { clockedIn, clockedOut, breakIn, breakOut };

namespace ClockTimeStatusRules {

// ("0", "0") clocked out, ("0", "1") on a break, ("1", "0") clocked in;
// any other pair is back from a break. `event` comes first, as the
// transaction row names its kind before its state.
ClockTimeStatus getFromTransaction(const QString& event, const QString& state);

// The status of the newest of `newestFirst`; clocked out without any row or
// when the newest row lacks its state or event.
ClockTimeStatus fromNewest(const std::vector<DURVTransaction>& newestFirst);

}  // namespace ClockTimeStatusRules
