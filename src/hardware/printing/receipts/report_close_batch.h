#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"
#include "data/models/s_automated_point.h"
#include "domain/reports/shift_device_sums.h"

class BatchReportDialog;
class GetLocalDefaultPrinters;
class GetLocalEmployees;
class GetLocalTEmployeePopup;
class PrintingQueue;
class SendEmail;
class Templates;

// The report of a closed (or queried) card batch: mails it to the employees
// subscribed to shift-close reports and previews it in the batch report
// dialog, from which it prints on the bill printers. Made for one run; never
// fails towards its caller.
class ReportCloseBatch {
 public:
  struct Services {
    std::shared_ptr<GetLocalEmployees> employees;
    std::shared_ptr<GetLocalTEmployeePopup> subscriptions;
    std::shared_ptr<SendEmail> sendEmail;
    std::shared_ptr<Templates> templates;
    std::shared_ptr<GetLocalDefaultPrinters> defaultPrinters;
    std::function<std::unique_ptr<PrintingQueue>()> queue;
    // This sales point, none when unknown.
    std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPoint;
    // The venue address as printed.
    std::function<QString()> address;
    // The terminal's date and time patterns.
    std::function<QString()> dateFormat;
    std::function<QString()> timeFormat;
  };

  // `dialog` is the screen's preview; without one nothing is shown. `own`
  // is the batch by the terminal's own payment rows.
  ReportCloseBatch(Services services, Json batchData, AppTerminalTypeProvider provider, bool isBatchInfo,
                   std::shared_ptr<BatchReportDialog> dialog = nullptr,
                   std::optional<OpenBatchFigures> own = std::nullopt);

  // Completes once the mails are started and the dialog is closed.
  QCoro::Task<> handle();
  // Queues a report map (as the dialog holds it) on every text bill printer.
  QCoro::Task<> print(Json report);

 private:
  QCoro::Task<> run();
  QCoro::Task<> queueOnPrinters(Json report);
  QCoro::Task<> mailSubscribers(const QStringList& lines);

  Services services_;
  Json batchData_;
  AppTerminalTypeProvider provider_;
  bool isBatchInfo_;
  std::shared_ptr<BatchReportDialog> dialog_;
  std::optional<OpenBatchFigures> own_;
};
