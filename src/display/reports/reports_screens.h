#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/screen_machine_makers.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"
#include "hardware/printing/reports/daily_report_data.h"

// What the reports reach of the shell: the printed text and the print of a
// daily report, and the terminal's date and time format, as the printed
// reports make them.
struct ReportsShellLinks {
  std::function<QCoro::Task<QStringList>(DailyReportData)> salesOverviewLines;
  std::function<QCoro::Task<>(DailyReportData)> printSalesOverview;
  std::function<QString(const QDateTime&)> dateTime;
  // How many pages the route table shows now.
  std::function<int()> stackDepth;
};

// The reports page ("/reports"): the sales overview of today or of the
// current shift, its preview and its print.
void registerReportsScreens(ScreenRoutes& routes, ScreenPorts& ports, ReportsShellLinks links);

// The reports' machines that the shell and other features drive too: the
// current status of the shift, kept for the run.
void registerReportsMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts);

// The current status tab of the reports screen: its view and its
// controller over the kept machine.
inline constexpr const char* kCurrentStatusView = "qrc:/qt/qml/Velmar/Display/Reports/current_status/CurrentStatusView.qml";
std::unique_ptr<QObject> currentStatusTab(ScreenPorts& ports);
