#include "hardware/printing/reports/receipt_test.h"

#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/printer_extra.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"

Json TestReceiptData::toJson(const ReportEnvironment& env) const {
  PrinterExtra extra;
  if (!printer.extra.trimmed().isEmpty()) extra = PrinterExtra::fromJson(json::parseOrNull(printer.extra));
  const QString workplace =
      env.workplace && !env.workplace->name.isEmpty() ? env.workplace->name : QStringLiteral("Workplace");
  const auto qrImage = AppPrinterFunctions::convertImageToBase64(AppPrinterFunctions::qrDataToImage(qrData));
  return Json{{"nameApp", "Velmar POS"},
              {"createdDate", json::utf8(env.dateTime(env.now))},
              {"typePrint", json::utf8(printer.typePrint)},
              {"printerName", json::utf8(printer.name)},
              {"printerType", json::utf8(printer.type)},
              {"printerSize", json::utf8(printer.paperSize)},
              {"printerCodePage", json::utf8(printer.codePage)},
              {"printerTextSize", json::utf8(printer.textSize)},
              {"printerFontSize", json::utf8(printer.fontSize)},
              {"printerIP", json::utf8(printer.ip)},
              {"printerPort", json::utf8(printer.port)},
              {"printerSysName", json::utf8(printer.sysname)},
              {"printerTechnicalName", json::utf8(extra.technicalName)},
              {"vendorId", json::utf8(extra.vendorId)},
              {"productId", json::utf8(extra.productId)},
              {"wp", json::utf8(workplace)},
              {"deviceSn", json::utf8(env.deviceSn)},
              {"lastBuild", json::utf8(env.lastBuild())},
              {"qrData", json::utf8(qrData)},
              {"qrImage", json::utf8(qrImage.value_or(QString()))}};
}

ReceiptTest::ReceiptTest(ReportServices services, SPrinter printer)
    : services_(std::move(services)), printer_(std::move(printer)) {}

QCoro::Task<> ReceiptTest::handle() {
  co_await logged(QStringLiteral("ReceiptTest"), QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<Json> ReceiptTest::getTestData() {
  const ReportEnvironment environment = co_await services_.environment();
  const auto qrRow = co_await services_.settings->getSettingByNameConfig(qrSettingKey);
  TestReceiptData data{.printer = printer_,
                       .qrData = qrRow && !qrRow->keyValue.isEmpty() ? qrRow->keyValue : defaultQrData};
  co_return data.toJson(environment);
}

QCoro::Task<> ReceiptTest::run() {
  if (printer_.printTypeValue == AppPrintType::image) co_return;
  const Json report = co_await getTestData();
  QStringList lines = co_await services_.templates->receiptText(report, printer_, TemplateType::testReceipt,
                                                                ReportFrame::width(printer_));
  if (lines.isEmpty()) co_return;
  PrintJobArgs args;
  args.sourceTxt = std::move(lines);
  std::unique_ptr<PrintingQueue> queue = services_.queue();
  co_await queue->handle(printer_, TemplateType::testReceipt, std::move(args));
}

ReceiptTemplate::ReceiptTemplate(ReportServices services, QString templateText)
    : services_(std::move(services)), template_(std::move(templateText)) {}

QStringList ReceiptTemplate::asWritten(const QString& templateText) {
  QStringList lines;
  for (const QString& line : templateText.split(QLatin1Char('\n'))) lines << line.trimmed();
  return lines;
}

QCoro::Task<> ReceiptTemplate::handle() {
  co_await logged(QStringLiteral("ReceiptTemplate"), QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReceiptTemplate::run() {
  std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
  const QStringList lines = asWritten(template_);
  ReportFrame::Render render = [&lines](const SPrinter&, int) -> QCoro::Task<QStringList> { co_return lines; };
  co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::exceptImage,
                                TemplateType::productReport, false, render);
}
