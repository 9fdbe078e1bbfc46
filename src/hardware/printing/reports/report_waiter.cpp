/*
 * Prints and mails one employee's waiter report and previews it on screen. All paths take their
 * figures from getWaiterData, which answers a failure with an empty map, and each checks for that
 * before expanding a template. run() queues the printouts first and mails the copy afterwards.
 */
#include "hardware/printing/reports/report_waiter.h"

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/reports/waiter_report_data.h"

namespace {
const QString kReportWaiterClass = QStringLiteral("ReportWaiter");
}  // namespace

QCoro::Task<QString> ReportWaiter::textTemplate(ReportServices services) {
  co_return co_await services.templates->getTemplateSettings(QStringLiteral("waiter_report_text"),
                                                             TemplateText::waiterReportText());
}

QCoro::Task<QStringList> ReportWaiter::previewLines(ReportServices services, WaiterReportState state,
                                                    QString textTemplate) {
  const ReportEnvironment environment = co_await services.environment();
  // The temporary object serves only to reach getWaiterData, so the preview fails the same way as
  // the print: logged, and with no lines.
  const Json report = ReportWaiter(services, std::move(state)).getWaiterData(environment);
  if (report.empty()) co_return QStringList{};
  const GeneratorText generator(kPreviewWidth, services.templates->currencySymbol());
  // The given template is expanded directly, so the preview shows the caller's text and not the
  // stored one.
  co_return generator.templateToList(textTemplate, report);
}

ReportWaiter::ReportWaiter(ReportServices services, WaiterReportState state)
    : services_(std::move(services)), state_(std::move(state)) {}

// Catches everything, for example the error raised when the tips deduction setting is no number.
// Callers recognise the failure by empty(), as a built report has its labels and content.
Json ReportWaiter::getWaiterData(const ReportEnvironment& environment) const {
  try {
    return WaiterReportData(state_, environment).toJson();
  } catch (...) {
    ExceptionUtils::logRuntime(std::current_exception(), QString(), kReportWaiterClass,
                               QStringLiteral("getWaiterData"));
    return Json::object();
  }
}

QCoro::Task<> ReportWaiter::handle() {
  co_await logged(kReportWaiterClass, QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReportWaiter::run() {
  std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
  QStringList recipients = co_await ReportFrame::subscriberAddresses(services_);
  const ReportEnvironment environment = co_await services_.environment();
  const Json report = getWaiterData(environment);
  // The bare template would go to paper and to the managers otherwise.
  if (report.empty()) co_return;
  Templates& templates = *services_.templates;
  ReportFrame::Render render = [&templates, &report](const SPrinter& printer, int width) -> QCoro::Task<QStringList> {
    co_return co_await templates.receiptText(report, printer, TemplateType::waiterReport, width);
  };
  co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::exceptImage,
                                TemplateType::waiterReport, true, render);
  // The mail belongs to no printer, hence the missing printer and the fixed 45 characters. An
  // exception from the queueing above ends run() before this point, so no copy is mailed then.
  QStringList copy = co_await templates.receiptText(report, std::nullopt, TemplateType::waiterReport, 45);
  co_await ReportFrame::mailTo(services_, std::move(recipients), std::move(copy), QStringLiteral("Waiter Report"));
}
