/*
 * Turns a cash-register service's answer into a report map once and prints it on each default bill
 * printer, as a picture or as text depending on the printer. Each printer gets its own queue and
 * job, while one flag shared by the loop limits the employee mail to a single text job.
 */
#include "hardware/printing/receipts/report_remote_kassa.h"

#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/receipts/fiscal_report.h"

namespace {

const QString kRemoteKassaClass = QStringLiteral("ReportRemoteKassa");

}  // namespace

ReportRemoteKassa::ReportRemoteKassa(Services services, AppFiscalName service, Json report)
    : services_(std::move(services)), service_(service), report_(std::move(report)) {}

QCoro::Task<> ReportRemoteKassa::handle() {
  // With no service chosen there is no report to build, so nothing is read or printed.
  if (service_ == AppFiscalName::none) co_return;
  co_await logged(kRemoteKassaClass, QStringLiteral("handle"), [&]() { return run(); });
}

QCoro::Task<> ReportRemoteKassa::run() {
  const std::vector<SPrinter> printers = co_await services_.defaultPrinters->handle(QStringLiteral("bill_printers"));
  const Json data = FiscalReportData::handle(report_, service_);
  bool mailed = false;
  for (const SPrinter& printer : printers) {
    PrintJobArgs args;
    const std::unique_ptr<PrintingQueue> queue = services_.queue();
    if (printer.printTypeValue == AppPrintType::image) {
      co_await queue->renderPicture(args, *services_.templates, *services_.webView,
                                    TemplateType::remoteKassaReport, data, printer.name);
    } else {
      args.sourceTxt = co_await services_.templates->receiptText(data, printer, TemplateType::remoteKassaReport,
                                                                 printer.lineWidth);
      // The flag changes in the text branch alone: with an image printer followed by two text
      // printers, the second printer's job carries the mail and the third's does not.
      args.sendEmployeeEmail = !mailed;
      mailed = true;
    }
    args.documentNumber = QString();
    co_await queue->handle(printer, TemplateType::remoteKassaReport, std::move(args));
  }
}
