#include "hardware/printing/reports/report_batch.h"

#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/template_text.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/reports/batch_report_data.h"

ReportBatch::ReportBatch(ReportServices services, BatchReportState state)
    : services_(std::move(services)), state_(std::move(state)) {}

QCoro::Task<QStringList> ReportBatch::previewLines(ReportServices services, BatchReportState state) {
  const ReportEnvironment environment = co_await services.environment();
  const BatchReportData data(std::move(state), environment);
  co_return co_await services.templates->receiptText(data.toJson(), std::nullopt, TemplateType::batchReport, 45,
                                                     TemplateText::batchReportText(data.batchCount()));
}

QCoro::Task<> ReportBatch::handle() {
  co_await logged(QStringLiteral("ReportBatch"), QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReportBatch::run() {
  std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
  const ReportEnvironment environment = co_await services_.environment();
  const BatchReportData data(state_, environment);
  const Json report = data.toJson();
  const QString fallback = TemplateText::batchReportText(data.batchCount());
  Templates& templates = *services_.templates;
  ReportFrame::Render render = [&templates, &report, &fallback](const SPrinter& printer,
                                                                 int width) -> QCoro::Task<QStringList> {
    co_return co_await templates.receiptText(report, printer, TemplateType::batchReport, width, fallback);
  };
  co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::textOnly, TemplateType::batchReport,
                                true, render);
}
