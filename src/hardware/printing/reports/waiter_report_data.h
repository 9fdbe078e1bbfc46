#pragma once

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// One employee's waiter report as a report map.
class WaiterReportData {
 public:
  WaiterReportData(WaiterReportState state, ReportEnvironment environment);

  // Fails when the tips deduction setting is no number.
  Json toJson() const;

 private:
  WaiterReportState state_;
  ReportEnvironment env_;
};
