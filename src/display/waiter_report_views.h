#pragma once

#include <QDateTime>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"

// The waiter report as other screens show it, over the whole window: one
// employee's figures for a period with a close mark and the print, closing
// once it printed. The reports feature provides it; the clock-time screen
// shows it after a clock-out and for a worked interval.
class WaiterReportViews {
 public:
  virtual ~WaiterReportViews() = default;

  // False when there is no window to show it in.
  virtual bool showEmployeeReport(SEmployee employee, std::optional<QDateTime> fromDate,
                                  std::optional<QDateTime> toDate) = 0;
  // An open shift's report up to `toDate` with the pickers and the
  // caller's button before the print; the report closes once that button's
  // run is over. False where there is no window or no such view.
  virtual bool showOpenShiftReport(SEmployee /*employee*/, QDateTime /*fromDate*/, QDateTime /*toDate*/,
                                   QString /*actionLabel*/, std::function<QCoro::Task<>()> /*action*/) {
    return false;
  }
  // The employees to tick, each ticked one's report printed for the period
  // in the order of ticking (the end of day's print of several).
  virtual bool showPrintSeveral(std::vector<SEmployee> employees, std::optional<QDateTime> fromDate,
                                std::optional<QDateTime> toDate) = 0;
  // The report of the first shift of the end of day's list, from its
  // clock-in to now ("No data" without a shift). False where there is none.
  virtual bool showShiftReport() { return false; }
};
