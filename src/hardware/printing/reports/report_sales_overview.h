#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "hardware/printing/reports/daily_report_data.h"
#include "hardware/printing/reports/report_frame.h"

// Prints the sales overview on the text bill printers, each at its own
// characters per line. Made for one print; never fails towards its caller.
class ReportSalesOverview {
 public:
  // What the screens show before printing: the report's lines at 45
  // characters, whatever the printers' widths.
  static constexpr int kPreviewWidth = 45;
  static QCoro::Task<QStringList> previewLines(ReportServices services, DailyReportData data);

  ReportSalesOverview(ReportServices services, DailyReportData data);

  QCoro::Task<> handle();

 private:
  QCoro::Task<> run();

  ReportServices services_;
  DailyReportData data_;
};
