#pragma once

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// Prints one employee's waiter report on the bill printers that are not
// image printers and mails the managers a copy. Made for one print; never
// fails towards its caller.
class ReportWaiter {
 public:
  ReportWaiter(ReportServices services, WaiterReportState state);

  QCoro::Task<> handle();
  // An empty map when the report cannot be built (logged).
  Json getWaiterData(const ReportEnvironment& environment) const;

 private:
  QCoro::Task<> run();

  ReportServices services_;
  WaiterReportState state_;
};
