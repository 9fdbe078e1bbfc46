#pragma once

#include <qcoro/qcorotask.h>

#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/waiter_clock_time_stamp.h"

// Prints and/or mails the note of a clock-in or clock-out, as the sales
// point's "report.wiater.clock_time_stamp" asks. Runs beside the clock-in
// screen, which does not wait for it: its failures are logged and never
// reach the caller, so a time card is never disturbed by its printout.
class ReportWaiterClockTimeStamp {
 public:
  ReportWaiterClockTimeStamp(ReportServices services, WaiterClockTimeStamp stamp);

  QCoro::Task<> handle();

 private:
  QCoro::Task<> run();

  ReportServices services_;
  WaiterClockTimeStamp stamp_;
};
