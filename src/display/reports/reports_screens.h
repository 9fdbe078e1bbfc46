#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"
#include "hardware/printing/reports/daily_report_data.h"
#include "hardware/printing/reports/report_states.h"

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
};

// The reports screen ("/reports") with one report per tab.
void registerReportsScreens(ScreenRoutes& routes, ScreenPorts& ports, ReportsShellLinks links);
