#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "display/reports/waiter_report/multi_report_controller.h"
#include "display/screen_ports.h"

struct ReportsShellLinks;

// The end of day's controller over a machine of its own, filled from the
// shell's ports; made at each opening of "/eod".
std::unique_ptr<QObject> quendaEodScreen(ScreenPorts& ports, const ReportsShellLinks& links);

// Raises the dialog that fetches the end of day's shifts and shows the first
// one's waiter report, from its clock-in to now, or "No data"; `report` makes
// the report view's services. False without a window.
bool showFirstShiftReport(ScreenPorts& ports, std::function<MultiReportController::Services()> report);
