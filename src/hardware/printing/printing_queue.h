#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/clock.h"
#include "core/json/json.h"
#include "data/models/order_line.h"
#include "data/models/print_queue.h"
#include "data/models/s_printer.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer.h"
#include "hardware/printer/template_type.h"

class BottomStatusBarStream;
class DevicesRepository;
class PrintingWebView;
class Templates;
class GetLocalPrintQueueConfig;
class GetRemotePrintQueue;
class SearchRemoteOrders;
class SendEmail;
class UpdateRemoteOrder;

// What a document producer hands the queue with its printer and kind.
struct PrintJobArgs {
  QString documentNumber;
  QString drawerNeedOpen;  // "1" for a drawer opening
  bool sendEmployeeEmail = false;
  std::optional<QStringList> sourceTxt;
  // The rendered document of a printer of print type image.
  std::optional<QByteArray> picture;
  // Stores the job as already failed with this result and never prints it:
  // a document whose picture could not be made stays visible on the
  // printouts screen instead of vanishing.
  std::optional<QString> failedResult;
};

// Stores every printed document and drawer opening as a job of the server's
// print queue and prints it at once when this workplace prints its own
// queue; drains the jobs left unprinted. Made afresh for each use.
class PrintingQueue {
 public:
  struct Services {
    std::shared_ptr<DevicesRepository> repository;
    std::shared_ptr<GetLocalPrintQueueConfig> config;
    std::shared_ptr<GetRemotePrintQueue> remoteQueue;
    std::shared_ptr<SearchRemoteOrders> searchOrders;
    std::shared_ptr<UpdateRemoteOrder> updateOrder;
    std::shared_ptr<SendEmail> sendEmail;
    // The kitchen tickets of the lines of one order whose delay was released
    // (their ids), run after the release is stored.
    std::function<QCoro::Task<>(QString orderId, QStringList releasedLineIds)> printKitchen;
    // The preference "wpid".
    std::function<std::optional<QString>()> workplaceId;
    QString deviceSn;
    Printer::Options printer;
    std::shared_ptr<Clock> clock;  // the process clock when null
  };

  // The queue and its printers show their progress and failures on `statusBar`.
  PrintingQueue(Services services, PrintBusyFlag& busy, BottomStatusBarStream& statusBar);
  // The same, sharing the flag: a drain still running keeps it alive after
  // its owner let it go.
  PrintingQueue(Services services, std::shared_ptr<PrintBusyFlag> busy, BottomStatusBarStream& statusBar);

  // True when the job was stored on the server.
  QCoro::Task<bool> handle(SPrinter printer, TemplateType type, PrintJobArgs args = {});
  // One drain of the queue: a socket drain prints the jobs of workplaces that
  // do not print themselves; a timer drain also retries this workplace's own.
  QCoro::Task<> printTimerOrSocket(bool socket = false);
  // Releases the kitchen lines whose print delay has passed and prints them:
  // only those, never a void row or a line voided in full, whose delay ends
  // without a ticket. Always false.
  QCoro::Task<bool> printOrderPriority();
  // Mails the lines to the employees of this workplace who asked for report copies.
  QCoro::Task<> sendEmail(QStringList lines, TemplateType type);
  // Fills `args` with the picture of a document for a printer of print type
  // image, or, when none could be made, with the failure to record (shown on
  // the bottom bar).
  QCoro::Task<> renderPicture(PrintJobArgs& args, Templates& templates, PrintingWebView& webView,
                              TemplateType type, Json data, QString printerName);
  // A document producer's own problem, shown where the queue shows its own.
  void showStatus(const PrinterStatus& status, std::optional<qint64> displayTimeMs = {});

  // The e-mail body of printed lines: each line escaped for HTML, its blanks
  // kept as non-breaking spaces, each after a line break.
  static QString emailBody(const QStringList& lines);

  // What one order's release writes: the short maps of its changed rows and
  // the ids of the lines that go to the kitchen now.
  struct DelayedRelease {
    std::vector<Json> rows;
    QStringList released;
  };
  // The release of an order's rows among `due` (the lines whose delay has
  // passed): each is fired, or, as a void row or a line voided in full, its
  // delay simply ends; their modifiers follow them.
  static DelayedRelease releaseOf(const std::vector<TOrder>& lines, const QSet<QString>& due);

 private:
  QCoro::Task<bool> enqueue(SPrinter printer, TemplateType type, PrintJobArgs args);
  // One socket drain once the prints running now have ended.
  void drainAfterPrints();
  QCoro::Task<> drain(bool socket);
  QCoro::Task<> releaseDelayedLines();
  QCoro::Task<> mailCopies(QStringList lines, TemplateType type);
  Printer makePrinter(const PrintQueueConfig& config) const;
  QString wpId() const;

  Services services_;
  PrintBusyFlag& busy_;
  std::shared_ptr<PrintBusyFlag> busyHeld_;
  BottomStatusBarStream& statusBar_;
};
