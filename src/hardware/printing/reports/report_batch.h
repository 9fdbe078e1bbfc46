#pragma once

#include <qcoro/qcorotask.h>

#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// Prints the card batches of a period on the text bill printers. Made for
// one print; never fails towards its caller.
class ReportBatch {
 public:
  ReportBatch(ReportServices services, BatchReportState state);

  QCoro::Task<> handle();

 private:
  QCoro::Task<> run();

  ReportServices services_;
  BatchReportState state_;
};
