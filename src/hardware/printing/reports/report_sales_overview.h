#pragma once

#include <qcoro/qcorotask.h>

#include "hardware/printing/reports/daily_report_data.h"
#include "hardware/printing/reports/report_frame.h"

// Prints the sales overview on the text bill printers. Made for one print;
// never fails towards its caller.
class ReportSalesOverview {
 public:
  ReportSalesOverview(ReportServices services, DailyReportData data);

  QCoro::Task<> handle();

 private:
  QCoro::Task<> run();

  ReportServices services_;
  DailyReportData data_;
};
