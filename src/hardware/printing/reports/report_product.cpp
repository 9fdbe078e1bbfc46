#include "hardware/printing/reports/report_product.h"

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/reports/product_report_data.h"

namespace {
const QString kReportProductClass = QStringLiteral("ReportProduct");
}  // namespace

QCoro::Task<QString> ReportProduct::textTemplate(ReportServices services) {
  co_return co_await services.templates->getTemplateSettings(QStringLiteral("product_report_text"),
                                                             TemplateText::productSalesReportText());
}

QCoro::Task<QStringList> ReportProduct::previewLines(ReportServices services, ProductSalesLoaded state,
                                                     QString textTemplate) {
  const ReportEnvironment environment = co_await services.environment();
  const Json report = ReportProduct(services, std::move(state)).getProductData(environment);
  if (report.empty()) co_return QStringList{};
  const GeneratorText generator(kPreviewWidth, services.templates->currencySymbol());
  co_return generator.templateToList(textTemplate, report);
}

ReportProduct::ReportProduct(ReportServices services, ProductSalesLoaded state)
    : services_(std::move(services)), state_(std::move(state)) {}

Json ReportProduct::getProductData(const ReportEnvironment& environment) const {
  try {
    return ProductReportData(state_, environment).toJson();
  } catch (...) {
    ExceptionUtils::logRuntime(std::current_exception(), QString(), kReportProductClass, QStringLiteral("getProductData"));
    return Json::object();
  }
}

QCoro::Task<> ReportProduct::handle() {
  co_await logged(kReportProductClass, QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReportProduct::run() {
  std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
  const ReportEnvironment environment = co_await services_.environment();
  const Json report = getProductData(environment);
  if (report.empty()) co_return;
  Templates& templates = *services_.templates;
  ReportFrame::Render render = [&templates, &report](const SPrinter& printer, int width) -> QCoro::Task<QStringList> {
    co_return co_await templates.receiptText(report, printer, TemplateType::productReport, width);
  };
  co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::textOnly,
                                TemplateType::productReport, true, render);
}
