#include "hardware/printing/printing_queue.h"

#include <cmath>

#include "core/async/guarded.h"
#include "core/errors/logged.h"
#include "data/models/order_aggregate.h"
#include "data/repositories/devices_repository.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_print_queue_config.h"
#include "hardware/printer/print_queue_lines.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/get_remote_print_queue.h"

namespace {

const QString kPrintingQueueClass = QStringLiteral("PrintingQueue");
constexpr qint64 kPauseAfterJobMs = 1000;
constexpr qint64 kProblemStatusMs = 5000;

}  // namespace

QCoro::Task<> PrintingQueue::renderPicture(PrintJobArgs& args, Templates& templates, PrintingWebView& webView,
                                           TemplateType type, Json data, QString printerName) {
  const QString page = co_await templates.receiptHtml(type, data);
  auto picture = co_await webView.picture(page, printerName);
  if (auto* bytes = std::get_if<QByteArray>(&picture)) {
    args.picture = *bytes;
    co_return;
  }
  const PrinterStatus status = std::get<PrinterStatus>(picture);
  showStatus(status, kProblemStatusMs);
  args.failedResult = printerStatusMessage(status.statusType);
}

PrintingQueue::PrintingQueue(Services services, PrintBusyFlag& busy, BottomStatusBarStream& statusBar)
    : services_(std::move(services)), busy_(busy), statusBar_(statusBar) {
  if (!services_.clock) services_.clock = Clock::shared();
  if (!services_.printer.lan.clock) services_.printer.lan.clock = services_.clock;
}

PrintingQueue::PrintingQueue(Services services, std::shared_ptr<PrintBusyFlag> busy, BottomStatusBarStream& statusBar)
    : PrintingQueue(std::move(services), *busy, statusBar) {
  busyHeld_ = std::move(busy);
}

QString PrintingQueue::wpId() const {
  return services_.workplaceId ? services_.workplaceId().value_or(QString()) : QString();
}

Printer PrintingQueue::makePrinter(const PrintQueueConfig& config) const {
  Printer::Options options = services_.printer;
  options.printDebug = config.printDebug == QLatin1String("1");
  options.deviceSn = services_.deviceSn;
  if (busyHeld_) return Printer(services_.repository, busyHeld_, statusBar_, options);
  return Printer(services_.repository, busy_, statusBar_, options);
}

void PrintingQueue::showStatus(const PrinterStatus& status, std::optional<qint64> displayTimeMs) {
  postPrinterStatus(statusBar_, status, displayTimeMs);
}

QString PrintingQueue::emailBody(const QStringList& lines) {
  QString body;
  for (const QString& line : lines) {
    // A value's comma is kept in its stored form in the printed lines.
    const QString text = QString(line).replace(QStringLiteral("^^"), QStringLiteral(","));
    body += QStringLiteral("<br>") + text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
  }
  return body;
}

QCoro::Task<bool> PrintingQueue::handle(SPrinter printer, TemplateType type, PrintJobArgs args) {
  std::exception_ptr failure;
  bool stored = false;
  try {
    stored = co_await enqueue(std::move(printer), type, std::move(args));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return stored;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrintingQueueClass, QStringLiteral("handle"));
  co_return false;
}

QCoro::Task<bool> PrintingQueue::enqueue(SPrinter printer, TemplateType type, PrintJobArgs args) {
  // Held until the job is stored, or, when it is printed here, printed.
  PrintBusyHold hold(busy_);
  showStatus({PrinterStatusType::addingPrintQueue, printer.name});
  const auto kind = printerTypeByName(printer.type);
  if (type == TemplateType::testReceipt) {
    // A test receipt is how a printer is tried out after setting it up: a
    // kind that cannot fit the device is told at once instead of queued.
    Printer checker(services_.repository, busy_, statusBar_, services_.printer);
    const auto problem = co_await checker.checkCorrectSettings(kind, printer.ip);
    if (problem) {
      showStatus({*problem, printer.name}, kProblemStatusMs);
      co_return false;
    }
  }
  const PrintQueueConfig config = co_await services_.config->handle();

  PrintQueue job;
  job.startPrintDt = QStringLiteral("now()");
  job.deviceSn = services_.deviceSn;
  job.wpId = wpId();
  job.drawerNeedOpen = args.drawerNeedOpen.isEmpty() ? std::nullopt : std::optional(args.drawerNeedOpen);
  job.documentType = templateTypeName(type);
  job.documentNumber = args.documentNumber;
  job.markDeleted = QStringLiteral("0");
  job.printerId = printer.id;
  job.isPrintServer = config.thisWpPrintQueue;
  job.printDataText = args.sourceTxt ? PrintQueueLines::encode(*args.sourceTxt) : QString();
  if (args.picture) job.printDataImg = QString::fromLatin1(args.picture->toBase64());
  if (args.failedResult) {
    job.lastResult = *args.failedResult;
    job.attemptCount = QStringLiteral("5");
  }

  const auto stored = co_await services_.repository->addPrintQueue(job);
  if (!stored) co_return false;
  if (args.failedResult) {
    hold.release();
  } else if (config.thisWpPrintQueue == QLatin1String("1")) {
    // The stored row carries the server's id; the dispatch records on it.
    PrintQueue queued = job;
    queued.id = stored->id.isEmpty() ? job.id : stored->id;
    // The job printed here is claimed first, as a drain claims what it
    // prints: the venue's server takes a print result only from the job's
    // claimant, and a drain elsewhere that holds it already prints it alone.
    if (services_.remoteQueue && !co_await services_.remoteQueue->claim(queued.id, services_.deviceSn))
      co_return true;
    Printer dispatch = makePrinter(config);
    const bool drawer = args.drawerNeedOpen == QLatin1String("1");
    // The flag comes down even when the dispatch finds no printer to print on.
    auto run = [dispatch = std::move(dispatch), queued, drawer, hold = std::move(hold)]() mutable -> QCoro::Task<> {
      if (drawer) {
        co_await dispatch.openCashDrawer(queued);
      } else {
        co_await dispatch.devicePrint(QStringLiteral("addPrintQueue"), queued);
      }
      hold.release();
    };
    const bool wait = !drawer && (type == TemplateType::testReceipt || kind == AppPrinterType::windows);
    if (wait) {
      co_await run();
    } else {
      spawnGuarded(std::move(run), kPrintingQueueClass, QStringLiteral("handle"));
    }
  } else {
    showStatus({PrinterStatusType::addedPrintQueue, QStringLiteral("Printer Server is off")});
    hold.release();
  }
  if (args.sendEmployeeEmail && args.sourceTxt) {
    spawnGuarded(
        [lines = *args.sourceTxt, type, services = services_, &busy = busy_,
         &statusBar = statusBar_]() -> QCoro::Task<> {
          PrintingQueue mailer(services, busy, statusBar);
          co_await mailer.sendEmail(lines, type);
        },
        kPrintingQueueClass, QStringLiteral("sendEmail"));
  }
  co_return true;
}

void PrintingQueue::drainAfterPrints() {
  auto drain = [services = services_, held = busyHeld_, busy = &busy_, statusBar = &statusBar_]() {
    spawnGuarded(
        [services, held, busy, statusBar]() -> QCoro::Task<> {
          const std::unique_ptr<PrintingQueue> queue = held
                                                           ? std::make_unique<PrintingQueue>(services, held, *statusBar)
                                                           : std::make_unique<PrintingQueue>(services, *busy, *statusBar);
          co_await queue->printTimerOrSocket(true);
        },
        kPrintingQueueClass, QStringLiteral("printTimerOrSocket"));
  };
  busy_.afterPrints(std::move(drain));
}

QCoro::Task<> PrintingQueue::printTimerOrSocket(bool socket) {
  if (wpId().isEmpty()) co_return;
  if (busy_.isPrinting()) {
    // A notice that comes while a print runs is kept, and one drain follows
    // the print: the jobs it told of do not wait for the minute's timer.
    if (socket) drainAfterPrints();
    co_return;
  }
  std::optional<PrintBusyHold> hold;
  if (socket) hold.emplace(busy_);
  co_await logged(kPrintingQueueClass, QStringLiteral("printTimerOrSocket"), [&]() { return drain(socket); });
}

QCoro::Task<> PrintingQueue::drain(bool socket) {
  const QString workplace = wpId();
  const std::vector<PrintQueue> jobs = co_await services_.remoteQueue->handle(!socket);
  if (jobs.empty()) co_return;
  const PrintQueueConfig config = co_await services_.config->handle();
  for (const PrintQueue& job : jobs) {
    const QString server = job.isPrintServer.value_or(QString());
    QString tag;
    if (socket) {
      if (server == QLatin1String("0")) tag = QStringLiteral("PrintingQueue.socket");
    } else if (server == QLatin1String("1")) {
      if (job.wpId == workplace) tag = QStringLiteral("PrintingQueue.print_server&wpid");
    } else {
      tag = QStringLiteral("PrintingQueuee.notPrintServer");
    }
    if (tag.isEmpty()) continue;
    // Another print server of the venue may have read the same job: only the
    // one whose claim holds prints it.
    const bool mine = co_await services_.remoteQueue->claim(job.id, services_.deviceSn);
    if (!mine) continue;
    Printer dispatch = makePrinter(config);
    co_await dispatch.devicePrint(tag, job);
    co_await services_.clock->sleep(kPauseAfterJobMs);
  }
}

QCoro::Task<bool> PrintingQueue::printOrderPriority() {
  co_await logged(kPrintingQueueClass, QStringLiteral("printOrderPriority"),
                  [&]() { return releaseDelayedLines(); });
  co_return false;
}

QCoro::Task<> PrintingQueue::releaseDelayedLines() {
  const PrintQueueConfig config = co_await services_.config->handle();
  const QString minutes =
      PrintQueueIds::isWholeNumber(config.timeQueue) ? config.timeQueue : QStringLiteral("60");
  QStringList ids = co_await services_.repository->getOrderListToPrintPriority(minutes);
  // Only whole numbers enter the search condition.
  ids.removeIf([](const QString& id) { return !PrintQueueIds::isWholeNumber(id); });
  if (ids.isEmpty()) co_return;
  const QString list = ids.join(QStringLiteral(", "));
  // The void rows of the due lines come along: a line voided in full is
  // nothing to cook any more.
  const std::vector<AOrder> orders = co_await services_.searchOrders->handle(
      QStringLiteral("id in (") + list + QStringLiteral(") or parentid in (") + list +
      QStringLiteral(") or refuse_id in (") + list + QLatin1Char(')'));
  const QSet<QString> due(ids.begin(), ids.end());
  for (const AOrder& order : orders) {
    const DelayedRelease release = releaseOf(order.tOrders, due);
    if (release.rows.empty()) continue;
    UpdateOrderArgs update;
    update.orderId = order.dOrder.id;
    update.tOrderMaps = release.rows;
    co_await services_.updateOrder->handle(std::move(update));
    if (!release.released.isEmpty() && services_.printKitchen)
      co_await services_.printKitchen(order.dOrder.id, release.released);
  }
}

PrintingQueue::DelayedRelease PrintingQueue::releaseOf(const std::vector<TOrder>& lines, const QSet<QString>& due) {
  const auto voidedInFull = [&](const TOrder& line) {
    double voided = 0;
    for (const TOrder& row : lines) {
      if (row.refuse_id == line.id && row.parentid == QLatin1String("0")) voided += std::abs(row.quantity);
    }
    return voided > 0 && voided >= std::abs(line.quantity);
  };
  DelayedRelease release;
  QSet<QString> settled;
  for (TOrder line : lines) {
    if (line.parentid != QLatin1String("0") || !due.contains(line.id) || line.print_priority <= 0) continue;
    // A void row carries the delay of the line it voids: its ticket went out
    // when the void was sent, and the void of a line never cooked is none.
    if (line.refuse_id != QLatin1String("0") || voidedInFull(line)) {
      line.print_priority = 0;
      settled.insert(line.id);
    } else {
      line.print_priority = -1;
      line.printed = 1;
      release.released << line.id;
    }
    release.rows.push_back(line.toJsonPrinted());
  }
  for (TOrder modifier : lines) {
    if (modifier.print_priority <= 0) continue;
    if (release.released.contains(modifier.parentid)) {
      modifier.print_priority = -1;
      modifier.printed = 1;
    } else if (settled.contains(modifier.parentid)) {
      modifier.print_priority = 0;
    } else {
      continue;
    }
    release.rows.push_back(modifier.toJsonPrinted());
  }
  return release;
}

QCoro::Task<> PrintingQueue::sendEmail(QStringList lines, TemplateType type) {
  co_await logged(kPrintingQueueClass, QStringLiteral("sendEmail"),
                  [&]() { return mailCopies(lines, type); });
}

QCoro::Task<> PrintingQueue::mailCopies(QStringList lines, TemplateType type) {
  const QString workplace = wpId();
  const QString body = emailBody(lines);
  const Rows popups = co_await services_.repository->getLocalTable(QStringLiteral("t_employee_popup"));
  for (const Row& popup : popups) {
    if (json::text(popup, "u_OtherEmployeesReport") != QLatin1String("1")) continue;
    const QString employeeId = json::text(popup, "employee_id");
    const auto employee = co_await services_.repository->getRowById(employeeId, QStringLiteral("s_employee"));
    if (!employee) continue;
    const QString email = json::text(*employee, "email");
    if (email.isEmpty() || email == QLatin1String("null")) continue;
    Json args = Json::array({json::utf8(employeeId), json::utf8(workplace)});
    const Rows links = co_await services_.repository->getLocalTable(
        QStringLiteral("t_employee_workplace"), QStringLiteral("employeeid = ? AND wpid = ?"), QString(),
        args);
    if (links.empty()) continue;
    co_await services_.sendEmail->handle(email, body, templateTypeName(type));
  }
}
