#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// Prints the card batches of a period on the text bill printers. Made for
// one print; never fails towards its caller.
class ReportBatch {
 public:
  ReportBatch(ReportServices services, BatchReportState state);

  QCoro::Task<> handle();
  // The report's text as the preview shows it: the batch report template
  // at 45 characters a line.
  static QCoro::Task<QStringList> previewLines(ReportServices services, BatchReportState state);

 private:
  QCoro::Task<> run();

  ReportServices services_;
  BatchReportState state_;
};
