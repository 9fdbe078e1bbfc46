/*
 * Builds the report of a card batch, lays it out as text, mails the text to subscribed employees
 * and then shows it in the preview dialog. A report without data rows ends the run before any mail
 * or dialog. Printing is a separate entry: it takes a report map from its caller and queues it on
 * the default bill printers that print text.
 */
#include "hardware/printing/receipts/report_close_batch.h"

#include "core/async/guarded.h"
#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "hardware/printing/receipts/close_batch_report_data.h"

namespace {

const QString kReportCloseBatchClass = QStringLiteral("ReportCloseBatch");
// The preview's characters per line, and a printer's when it has none.
constexpr int kReportWidth = 45;

}  // namespace

ReportCloseBatch::ReportCloseBatch(Services services, Json batchData, AppTerminalTypeProvider provider,
                                   bool isBatchInfo, std::shared_ptr<BatchReportDialog> dialog,
                                   std::optional<OpenBatchFigures> own)
    : services_(std::move(services)),
      batchData_(std::move(batchData)),
      provider_(provider),
      isBatchInfo_(isBatchInfo),
      dialog_(std::move(dialog)),
      own_(own) {}

QCoro::Task<> ReportCloseBatch::handle() {
  co_await logged(kReportCloseBatchClass, QStringLiteral("handle"), [&]() { return run(); });
}

QCoro::Task<> ReportCloseBatch::run() {
  CloseBatchReportData data;
  data.batchData = batchData_;
  data.provider = provider_;
  data.isBatchInfo = isBatchInfo_;
  data.own = own_;
  data.salesPoint = co_await services_.salesPoint();
  // The address and the two patterns are optional hooks, tested first because calling an empty
  // std::function throws. The sales point hook is called without a test and has to be set.
  if (services_.address) data.address = services_.address();
  if (services_.dateFormat) data.dateFormat = services_.dateFormat();
  if (services_.timeFormat) data.timeFormat = services_.timeFormat();
  const Json report = data.toJson();
  if (report["content"]["data"].empty()) co_return;

  // No printer is chosen yet, so the lines are laid out at the preview width of 45; the mail and
  // the dialog share them.
  const QStringList lines =
      co_await services_.templates->receiptText(report, std::nullopt, TemplateType::closeBatchReport, kReportWidth);
  // Mailing comes before the dialog because show is awaited; the other way round, the mails would
  // wait until the preview is closed.
  co_await mailSubscribers(lines);
  if (!dialog_) co_return;
  co_await dialog_->show(lines, report);
}

QCoro::Task<> ReportCloseBatch::mailSubscribers(const QStringList& lines) {
  const std::vector<SEmployee> employees = co_await services_.employees->handle();
  const TEmployeePopups subscriptions = co_await services_.subscriptions->handle();
  const QString body = PrintingQueue::emailBody(lines);
  for (const TEmployeePopup& subscription : subscriptions.list) {
    // An employee is mailed when the shift-close flag is set on the subscription and the id is
    // found in the local list; a subscription of an unknown employee is passed over.
    if (!subscription.u_changeClose) continue;
    const auto employee = std::find_if(employees.begin(), employees.end(),
                                       [&](const SEmployee& e) { return e.id == subscription.employee_id; });
    if (employee == employees.end()) continue;
    const QString field = employee->email.value_or(QString());
    // The email field may hold several addresses separated by commas. Each piece is trimmed, and
    // an empty piece or the literal text "null" is skipped, so a stray comma starts no mail.
    for (const QString& part : field.split(QLatin1Char(','))) {
      const QString address = part.trimmed();
      if (address.isEmpty() || address == QLatin1String("null")) continue;
      std::shared_ptr<SendEmail> sender = services_.sendEmail;
      // The mail is started without being awaited and may outlast this object, so the lambda
      // captures the sender, address and text by value and not this.
      spawnGuarded(
          [sender, address, body]() -> QCoro::Task<> {
            co_await sender->handle(address, body, QStringLiteral("Close Batch Report"));
          },
          kReportCloseBatchClass, QStringLiteral("handle"));
    }
  }
}

QCoro::Task<> ReportCloseBatch::print(Json report) {
  co_await logged(kReportCloseBatchClass, QStringLiteral("print"), [&]() { return queueOnPrinters(report); });
}

QCoro::Task<> ReportCloseBatch::queueOnPrinters(Json report) {
  const std::vector<SPrinter> printers = co_await services_.defaultPrinters->handle(QStringLiteral("bill_printers"));
  bool mailed = false;
  for (const SPrinter& printer : printers) {
    // Image printers are passed over before the mail flag is touched, so the first text printer
    // carries the mail even when an image printer precedes it.
    if (printer.printTypeValue == AppPrintType::image) continue;
    PrintJobArgs args;
    // A width of zero or less means the printer has none set, and 45 characters are used.
    const int width = printer.lineWidth > 0 ? printer.lineWidth : kReportWidth;
    args.sourceTxt =
        co_await services_.templates->receiptText(report, printer, TemplateType::closeBatchReport, width);
    // One copy of the report reaches the mailboxes however many printers print it.
    args.sendEmployeeEmail = !mailed;
    mailed = true;
    co_await services_.queue()->handle(printer, TemplateType::closeBatchReport, std::move(args));
  }
}
