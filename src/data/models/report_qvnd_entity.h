#pragma once

#include <QString>

// One employee's row of the Quenda end-of-day report, as far as a clock out
// started from that report names the employee and the position.
struct ReportQvndEntity {
  QString employeeId;
  QString positionId;  // empty when the employee has none

  bool operator==(const ReportQvndEntity&) const = default;
};
