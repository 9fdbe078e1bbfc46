#pragma once

#include <memory>

#include <QObject>

#include "display/screen_ports.h"

struct ReportsShellLinks;

// The end of day's controller over a machine of its own, filled from the
// shell's ports; made at each opening of "/eod".
std::unique_ptr<QObject> quendaEodScreen(ScreenPorts& ports, const ReportsShellLinks& links);

class WaiterReportViews;
// Fetches the end of day's shifts and shows the first one's waiter report
// through `views`, from its clock-in to now, or "No data".
bool showFirstShiftReport(ScreenPorts& ports, WaiterReportViews& views);
