#pragma once

#include <QDateTime>

#include "core/json/json.h"
#include "data/models/s_employee.h"
#include "hardware/printing/reports/report_frame.h"

// The note of one clock-in or clock-out as a report map.
struct WaiterClockTimeStamp {
  SEmployee employee;
  QDateTime clockOut;  // now while the time card is open
  QDateTime clockIn;
  bool isClockOut = false;

  Json toJson(const ReportEnvironment& environment) const;
};
