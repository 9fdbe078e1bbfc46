#pragma once

#include <QString>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// The card batches of a period as a report map.
class BatchReportData {
 public:
  BatchReportData(BatchReportState state, ReportEnvironment environment);

  Json toJson() const;
  int batchCount() const { return int(state_.batchReportModelList.size()); }

 private:
  BatchReportState state_;
  ReportEnvironment env_;
};
