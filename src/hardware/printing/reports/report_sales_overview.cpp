/*
 * Expands one day's figures into text lines, either for the screens' preview or for the bill
 * printers. handle() runs run() through logged(); run() gathers the printers, the environment and
 * the report map, then hands the queue a callback that renders the lines for one printer at one
 * width.
 */
#include "hardware/printing/reports/report_sales_overview.h"

#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/template_text.h"
#include "hardware/printer/templates.h"

QCoro::Task<QStringList> ReportSalesOverview::previewLines(ReportServices services, DailyReportData data) {
  const ReportEnvironment environment = co_await services.environment();
  co_return co_await services.templates->receiptText(
      data.toJson(environment), std::nullopt, TemplateType::salesOverview, kPreviewWidth,
      TemplateText::salesOverviewReportText(int(data.employees.size())));
}

ReportSalesOverview::ReportSalesOverview(ReportServices services, DailyReportData data)
    : services_(std::move(services)), data_(std::move(data)) {}

QCoro::Task<> ReportSalesOverview::handle() {
  co_await logged(QStringLiteral("ReportSalesOverview"), QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReportSalesOverview::run() {
  std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
  const ReportEnvironment environment = co_await services_.environment();
  const Json report = data_.toJson(environment);
  // The built-in template is made for the number of employees in the data, so it is built per
  // report; previewLines derives its own the same way.
  const QString fallback = TemplateText::salesOverviewReportText(int(data_.employees.size()));
  Templates& templates = *services_.templates;
  // The callback refers to locals of this coroutine, so it may only be used while the queueOn
  // below is awaited.
  ReportFrame::Render render = [&templates, &report, &fallback](const SPrinter& printer,
                                                                 int width) -> QCoro::Task<QStringList> {
    co_return co_await templates.receiptText(report, printer, TemplateType::salesOverview, width, fallback);
  };
  co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::textOnly,
                                TemplateType::salesOverview, true, render);
}
