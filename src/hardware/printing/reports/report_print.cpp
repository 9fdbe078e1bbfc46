#include "hardware/printing/reports/report_print.h"

#include "core/errors/logged.h"
#include "core/money/money_settings.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"
#include "hardware/printer/templates.h"

namespace {

const QString kDailySubject = QStringLiteral("Daily Report");

// The expander's zero amounts carry the venue's currency symbol.
GeneratorText generator(int width) {
  return GeneratorText(width, MoneySettings::currentSymbol());
}

}  // namespace

ReportPrint::ReportPrint(ReportServices services, std::function<Json()> data, QString templateText,
                         bool sendsEmail)
    : services_(std::move(services)),
      data_(std::move(data)),
      template_(std::move(templateText)),
      sendsEmail_(sendsEmail) {}

QCoro::Task<> ReportPrint::handle() {
  co_await logged(QStringLiteral("ReportDaily"), QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReportPrint::run() {
  std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
  QStringList recipients;
  if (sendsEmail_) recipients = co_await ReportFrame::subscriberAddresses(services_);
  const Json report = data_();
  if (!report.is_object() || report.empty()) throw std::runtime_error("the report has no data");
  const QString templateText = template_;
  ReportFrame::Render render = [&report, &templateText](const SPrinter&, int width) -> QCoro::Task<QStringList> {
    co_return generator(width).templateToList(templateText, report);
  };
  co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::exceptImage,
                                TemplateType::salesOverview, sendsEmail_, render);
  if (!sendsEmail_) co_return;
  QStringList copy = generator(45).templateToList(templateText, report);
  co_await ReportFrame::mailTo(services_, std::move(recipients), std::move(copy), kDailySubject);
}

Json ProductLabelData::toJson() const {
  return Json{{"content", Json{{"name", json::utf8(name)}, {"price", json::utf8(price)}, {"barcode", json::utf8(barcode)}}}};
}

QCoro::Task<> printProductLabels(ReportServices services, ProductLabelData label, int copies) {
  const QString templateText = co_await services.templates->getTemplateSettings(
      QStringLiteral("product_label_html"), TemplateText::productLabelReportText());
  for (int i = 0; i < copies; ++i) {
    ReportPrint print(services, [label] { return label.toJson(); }, templateText, false);
    co_await print.handle();
  }
}
