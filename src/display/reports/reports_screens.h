#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/reports/sales_overview/sales_overview_controller.h"
#include "display/reports/waiter_report/multi_report_controller.h"
#include "display/screen_machine_makers.h"
#include "display/waiter_report_views.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "hardware/printing/reports/daily_report_data.h"
#include "hardware/printing/reports/report_states.h"

class TransactionPaymentFlows;

// What the reports reach of the shell: the printed text and the print of
// each report, and the terminal's date and time format, as the printed
// reports make them.
struct ReportsShellLinks {
  std::function<QCoro::Task<QStringList>(DailyReportData)> salesOverviewLines;
  std::function<QCoro::Task<>(DailyReportData)> printSalesOverview;
  // The item sales' print template, its lines as the template expands them,
  // and its print.
  std::function<QCoro::Task<QString>()> productSalesTemplate;
  std::function<QCoro::Task<QStringList>(ProductSalesLoaded, QString textTemplate)> productSalesLines;
  std::function<QCoro::Task<>(ProductSalesLoaded)> printProductSales;
  std::function<QString(const QDateTime&)> dateTime;
  // The waiter report's print template, its lines as the template expands
  // them, and its print.
  std::function<QCoro::Task<QString>()> waiterReportTemplate;
  std::function<QCoro::Task<QStringList>(WaiterReportState, QString textTemplate)> waiterReportLines;
  std::function<QCoro::Task<>(WaiterReportState)> printWaiterReport;
  // The void report's lines at its width, its stored print template and its
  // print.
  std::function<QCoro::Task<QStringList>(VoidReportData, QString textTemplate)> voidReportLines;
  std::function<QCoro::Task<QString>()> voidReportTemplate;
  std::function<QCoro::Task<>(VoidReportData, QString textTemplate)> printVoidReport;
  // The printed text and the print of the batch report.
  std::function<QCoro::Task<QStringList>(BatchReportState)> batchReportLines;
  std::function<QCoro::Task<>(BatchReportState)> printBatchReport;
  // The order list's tip, refund and void flows, back to the end of day.
  std::shared_ptr<TransactionPaymentFlows> eodFlows;
};

// The reports screen ("/reports") with one report per tab, and the Quenda
// end of day ("/eod").
void registerReportsScreens(ScreenRoutes& routes, ScreenPorts& ports, ReportsShellLinks links);

// The reports' machines that the shell and other features drive too: the
// current status of the shift, kept for the run.
void registerReportsMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts);

// The current status tab of the reports screen: its view and its
// controller over the kept machine.
inline constexpr const char* kCurrentStatusView = "qrc:/qt/qml/Velmar/Display/Reports/current_status/CurrentStatusView.qml";
std::unique_ptr<QObject> currentStatusTab(ScreenPorts& ports);

// The batch report tab: its view and its controller with a machine of its
// own.
inline constexpr const char* kBatchReportView = "qrc:/qt/qml/Velmar/Display/Reports/batch_report/BatchReportView.qml";
std::unique_ptr<QObject> batchReportTab(ScreenPorts& ports, const ReportsShellLinks& links);

// The result of a batch close, shown over the terminal screen through the
// root view's dialog host; its print hands the report's map to `print`.
// `dateTime` writes the preview's time as the terminal does.
std::shared_ptr<BatchReportDialog> batchResultDialog(ScreenPorts& ports,
                                                     std::function<QString(const QDateTime&)> dateTime,
                                                     std::function<QCoro::Task<>(Json)> print);

// A waiter report machine of its own, over a new repository (the shift-mode
// flag read now), printing through the links.
std::shared_ptr<WaiterReportBloc> waiterReportMachine(ScreenPorts& ports, const ReportsShellLinks& links);
// The waiter report view's services for the signed-in employee without
// dates; the caller sets the employee, the period and the flags.
MultiReportController::Services multiReportServices(ScreenPorts& ports, const ReportsShellLinks& links);
// The sales overview page's services over a machine of its own, for the
// default period; the caller sets a range or the close after printing.
SalesOverviewController::Services salesOverviewServices(ScreenPorts& ports, const ReportsShellLinks& links);
// The waiter report over the window, for the screens of other features
// (the clock-time screen after a clock-out).
std::shared_ptr<WaiterReportViews> makeWaiterReportViews(ScreenPorts& ports, ReportsShellLinks links);
