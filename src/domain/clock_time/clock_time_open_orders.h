#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "domain/clock_time/clock_time_state.h"

// Whether an employee's orders hold off a clock out or a break start: any
// open order, or card orders still without a tip where tips are in use.
struct ClockTimeOpenOrders {
  int open = 0;
  int nonTipped = 0;

  struct Refusal {
    QString message;
    ClockTimeErrorType type = ClockTimeErrorType::openOrdersUnpaid;
  };

  // From the order counts (open first, non-tipped second); none when the
  // counts did not come back.
  static std::optional<ClockTimeOpenOrders> fromCounts(const std::vector<int>& counts);

  // The refusal in the interface language, or none when the action may go on.
  std::optional<Refusal> refusal(bool tipsInUse, bool clockOut) const;
};
