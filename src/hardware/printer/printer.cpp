/*
 * Takes a print or drawer job to the driver for its printer's type and writes the outcome back to
 * the job's row. The two job methods look up the printer, raise the busy flag and fill a Dispatch,
 * which the helpers then change by reference. The helpers settle a failure themselves and return
 * early, or throw; an exception becomes the job's result text in recordFailure. The record step
 * must come last, since it counts the attempt and saves the row. The start-up test and the
 * settings check use the same drivers without a job.
 */
#include "hardware/printer/printer.h"

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "data/repositories/devices_repository.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/forte_sunmi_printer.h"
#include "hardware/printer/print_queue_lines.h"
#include "hardware/printer/printer_extra.h"
#include "hardware/printer/printer_outages.h"
#include "hardware/printer/printer_ostrevan.h"
#include "hardware/printer/printer_pax.h"
#include "hardware/printer/printer_star.h"
#include "hardware/printer/printer_star_matrix.h"
#include "hardware/printer/printer_usb_ble.h"
#include "hardware/printer/printer_valor.h"
#include "platform/channels/binary_messenger.h"
#include "platform/thermal_printer/device_node_thermal_printer.h"

namespace {

const QString kPrinterClass = QStringLiteral("Printer");
constexpr qint64 kPrintStatusMs = 5000;

// Rethrows the stored exception to sort it by type. Handlers are tried in order, so the
// RuntimeException one stands ahead of the general one. `failure` must not be null: rethrowing a
// null pointer is undefined.
QString failureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const RuntimeException& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

// The port is stored as text. "9101" gives 9101; empty or non-numeric text gives 9100 instead of
// an error.
int portOf(const SPrinter& printer) {
  bool ok = false;
  const int port = printer.port.toInt(&ok);
  return ok ? port : 9100;
}

RuntimeException notAvailable(AppPrinterType kind, const QString& method) {
  return RuntimeException(
      printerTypeName(kind) + QStringLiteral(" printers are not available on this terminal"), kPrinterClass,
      method);
}

// Every kind but starUsb gets the "TCP:" prefix. printStar takes that prefix off again before it
// stores a found address, so the stored `ip` stays bare.
QString starPort(AppPrinterType kind, const QString& ip) {
  return (kind == AppPrinterType::starUsb ? QStringLiteral("USB:") : QStringLiteral("TCP:")) + ip;
}

// Success alone is not enough: a status without a model name counts as no usable printer. That
// sends printStar on to its MAC search and makes drawerByKind report a timeout.
bool printable(const PrinterResponseStatus& status) { return status.isSuccess && status.modelName.has_value(); }

// Throws instead of returning false, so that this text, and not the general error message, ends up
// as the job's result.
void requirePaper(const SPrinter& printer) {
  if (!printer.paperSizeValue) {
    throw RuntimeException(QStringLiteral("The printer has no paper size"), kPrinterClass,
                           QStringLiteral("devicePrint"));
  }
}

}  // namespace

// The working state of one job. `job` and `printer` are copies, so a change made here reaches
// storage only through a later repository call, such as those in record and updateResultError.
struct Printer::Dispatch {
  PrintQueue job;
  SPrinter printer;
  QString description;
  bool drawer = false;
  // A print error is posted with a display time of 5000 ms, a drawer error with no time given.
  std::optional<qint64> errorDisplayMs() const { return drawer ? std::nullopt : std::optional(kPrintStatusMs); }
};

Printer::Printer(std::shared_ptr<DevicesRepository> repository, PrintBusyFlag& busy,
                 BottomStatusBarStream& statusBar, Options options)
    : repository_(std::move(repository)), busy_(busy), statusBar_(statusBar), options_(std::move(options)) {
  // Fills in what the caller left empty, so that later code can use the clock, the thermal port
  // and the messenger without null checks.
  if (!options_.lan.clock) options_.lan.clock = Clock::shared();
  if (!options_.thermal) options_.thermal = std::make_shared<DeviceNodeThermalPrinter>();
  if (!options_.messenger) options_.messenger = std::make_shared<AbsentBinaryMessenger>();
  if (!options_.windows.printedDateTime) options_.windows.printedDateTime = options_.lan.printedDateTime;
}

// `busy` must not be null. It is dereferenced for the other constructor first and moved in the
// body afterwards, so busy_ refers to a flag that this printer then co-owns through busyHeld_.
Printer::Printer(std::shared_ptr<DevicesRepository> repository, std::shared_ptr<PrintBusyFlag> busy,
                 BottomStatusBarStream& statusBar, Options options)
    : Printer(std::move(repository), *busy, statusBar, std::move(options)) {
  busyHeld_ = std::move(busy);
}

// Builds a new driver on each call. Only the status timeout is the Star printers' own setting; the
// clock, the retry delay and the printed time come from the LAN options.
PrinterStar Printer::star() const {
  return PrinterStar(std::make_shared<StarPrnt>(options_.messenger), statusBar_,
                     {.clock = options_.lan.clock,
                      .statusTimeoutMs = options_.starStatusTimeoutMs,
                      .retryDelayMs = options_.lan.retryDelayMs,
                      .printedDateTime = options_.lan.printedDateTime});
}

QString Printer::onlineStamp() const {
  return options_.lan.clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString Printer::description(const SPrinter& printer) {
  return printerShownText(
      u"printerStatusPrinter",
      {{QStringLiteral("address"), printer.ip},
       {QStringLiteral("port"), printer.port},
       {QStringLiteral("type"), printer.type}},
      printer.ip + QStringLiteral(": ") + printer.port + QStringLiteral(". Type: ") + printer.type);
}

// Changes the Dispatch in memory and saves nothing; record stores the row afterwards. The result
// text set here is also what devicePrint and record compare with to recognise a success. printedDt
// gets the literal text "now()", not a time from the clock.
QCoro::Task<> Printer::updateResultSuccess(Dispatch& d) {
  postPrinterStatus(statusBar_, {PrinterStatusType::success, QString()});
  d.job.printedDt = QStringLiteral("now()");
  d.job.lastResult = printerStatusMessage(PrinterStatusType::success);
  d.printer.lastDtOnline = onlineStamp();
  co_return;
}

// Saves the row at once, still with the old attempt count; record saves it again after raising the
// count. The row is passed as a copy because `d.job` is still needed there.
QCoro::Task<> Printer::updateResultError(Dispatch& d, PrinterStatusType statusType) {
  postPrinterStatus(statusBar_, {statusType, d.description}, d.errorDisplayMs());
  d.job.lastResult = printerStatusMessage(statusType);
  co_await repository_->updatePrintQueue(PrintQueue(d.job));
}

// A job whose stored result is already the timeout text gets no second error message and no extra
// save, so repeated tries on an absent printer report the timeout once. The attempt is still
// counted by record.
QCoro::Task<> Printer::timeout(Dispatch& d) {
  if (d.job.lastResult == printerStatusMessage(PrinterStatusType::timeout)) co_return;
  co_await updateResultError(d, PrinterStatusType::timeout);
}

// A missing or unreadable count is taken as 0, so the first attempt is stored as "1", and "2"
// becomes "3".
QCoro::Task<> Printer::record(Dispatch& d, bool stampPrinter) {
  bool ok = false;
  const int attempts = d.job.attemptCount.value_or(QString()).toInt(&ok);
  d.job.attemptCount = QString::number((ok ? attempts : 0) + 1);
  co_await repository_->updatePrintQueue(PrintQueue(d.job));
  // The result text is the one trace of the outcome left at this point. Drawer jobs pass false and
  // so leave the printer's online time alone.
  if (stampPrinter && d.job.lastResult == printerStatusMessage(PrinterStatusType::success)) {
    co_await storeOnline(d.printer);
  }
}

QCoro::Task<> Printer::storeOnline(const SPrinter& printer) {
  // The local row is otherwise brought up to date only by the next pull,
  // which runs just before the next probe: by then the stamp it holds is
  // as old as the probe period, and the page shows a working printer as
  // offline.
  std::exception_ptr failure;
  try {
    co_await repository_->updateLocalRow(printer.toLastDtJson(), printer.id, QStringLiteral("s_printers"));
  } catch (...) {
    // C++ does not allow co_await inside a catch handler, so the exception is kept and logged
    // after the block. The other methods here that catch and then log follow the same pattern.
    failure = std::current_exception();
  }
  if (failure) co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterClass, QStringLiteral("storeOnline"));
  // Runs even if the local write failed. An exception from this call is not caught here and goes
  // on to the caller.
  co_await PrinterWrites(repository_).update(printer.toLastDtJson(), printer.id);
}

// Puts the failure text on the job but does not save it, so the caller must run record afterwards.
// The job keeps the bare text, while the status bar shows it combined with the printer's
// description.
QCoro::Task<> Printer::recordFailure(Dispatch& d, std::exception_ptr failure, const QString& method) {
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterClass, method);
  const QString text = failureText(failure);
  d.job.lastResult = text;
  postPrinterStatus(statusBar_, {PrinterStatusType::error, printerConnectFailureText(text, d.description)},
                    d.errorDisplayMs());
}

// The tag and the job are taken by value so that the coroutine owns them while it is suspended;
// references would depend on the caller keeping them alive.
QCoro::Task<> Printer::devicePrint(QString tag, PrintQueue job) {
  const auto printer = co_await GetLocalPrinters(repository_).getPrinterById(job.printerId.value_or(QString()));
  // Without a matching printer the job ends here: the busy flag is not raised, no message is
  // posted and no attempt is counted. A job without a printer id is looked up with an empty one.
  if (!printer) co_return;
  // The flag comes down however the dispatch ends, so that the queue
  // drains never stall behind a failed job.
  const PrintBusyHold busy(busy_);
  const std::shared_ptr<PrinterOutages> outages = options_.outages;
  const bool retried = tag != QLatin1String("addPrintQueue");
  // The knock is for retries alone; a job just added goes straight to printing. The probeable test
  // matters: for a bluetooth printer probe returns false each time, so without the test its
  // retries would wait and never be tried.
  if (outages && retried && outages->isDown(printer->id) && probeable(*printer)) {
    // A quiet knock first: no panel and no attempt spent while it is away.
    if (!co_await probe(*printer)) co_return;
  }
  Dispatch d{.job = std::move(job), .printer = *printer, .description = description(*printer)};
  postPrinterStatus(statusBar_, {PrinterStatusType::connect, d.description});
  std::exception_ptr failure;
  try {
    co_await printByKind(d, tag);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_await recordFailure(d, failure, QStringLiteral("devicePrint"));
  // printByKind returns normally after a failure it has settled as well as after a success, so the
  // result text has to tell them apart. This must follow recordFailure, which replaces that text
  // after an exception.
  if (outages) {
    if (d.job.lastResult == printerStatusMessage(PrinterStatusType::success)) {
      outages->worked(d.printer.id);
    } else {
      outages->failed(d.printer.id);
    }
  }
  co_await record(d, true);
}

// Lists the kinds for which a false from probe may hold a job back. A kind left to the default is
// printed to directly on a retry; PaxPrinter is one of these, although probe can test it.
bool Printer::probeable(const SPrinter& printer) {
  const auto kind = printerTypeByName(printer.type);
  if (!kind) return false;
  switch (*kind) {
    case AppPrinterType::lan:
    case AppPrinterType::starMatrix:
    case AppPrinterType::uSB:
    case AppPrinterType::star:
    case AppPrinterType::starUsb:
    case AppPrinterType::windows:
      return true;
    default:
      return false;
  }
}

// Decodes the job's data, then hands it to the driver for the kind. The rule for the branches:
// `break` means printed, or queued for starCloud, and leads to the one success call at the end; a
// failure must be settled before co_return, or thrown.
QCoro::Task<> Printer::printByKind(Dispatch& d, const QString& tag) {
  const auto kind = printerTypeByName(d.printer.type);
  std::optional<QByteArray> picture;
  if (d.job.printDataImg) {
    // By default Qt skips characters that are not base64 and would return a damaged picture. With
    // this option such text fails instead, before any printer is contacted.
    auto decoded = QByteArray::fromBase64Encoding(d.job.printDataImg->toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
      throw RuntimeException(QStringLiteral("The job's picture is not base64 text"), kPrinterClass,
                             QStringLiteral("devicePrint"));
    picture = *decoded;
  }
  QStringList lines;
  if (d.job.printDataText) {
    // Still the result of the previous attempt, since nothing has written to it in this one yet.
    const QString lastResult = d.job.lastResult;
    lines = PrintQueueLines::decode(*d.job.printDataText);
    if (options_.printDebug) {
      lines << QStringLiteral("deviceSn: ") + options_.deviceSn << QStringLiteral("printQueueId: ") + d.job.id
            << QStringLiteral("printerId: ") + d.job.printerId.value_or(QString())
            << QStringLiteral("lastResult: ") + lastResult
            << QStringLiteral("printerType: ") + (kind ? printerTypeName(*kind) : QStringLiteral("null"))
            << QStringLiteral("implementation: ") + tag << QStringLiteral("Printer.devicePrint <- ") + tag;
    }
  }
  // An empty setting gives 7 and "12" gives 12; text that is not a number stops the job instead of
  // falling back to the default.
  int codePage = 7;
  if (!d.printer.codePage.isEmpty()) {
    bool ok = false;
    codePage = d.printer.codePage.toInt(&ok);
    if (!ok)
      throw RuntimeException(QStringLiteral("The code page is not a number"), kPrinterClass,
                             QStringLiteral("devicePrint"));
  }
  const int port = portOf(d.printer);

  if (!kind) {
    postPrinterStatus(statusBar_, {PrinterStatusType::error, d.description}, kPrintStatusMs);
    co_return;
  }
  switch (*kind) {
    case AppPrinterType::lan: {
      PrinterLan lan(statusBar_, options_.lan);
      LanConnection connection = co_await lan.connectLan(d.printer.ip, port);
      if (!connection) {
        co_await timeout(d);
        co_return;
      }
      postPrinterStatus(statusBar_, {PrinterStatusType::printing, d.description});
      d.printer.lastDtOnline = onlineStamp();
      // requirePaper is not used here because the open connection has to be aborted before the
      // exception leaves this block. The starMatrix branch does the same.
      if (!d.printer.paperSizeValue) {
        connection->abort();
        throw RuntimeException(QStringLiteral("The printer has no paper size"), kPrinterClass,
                               QStringLiteral("devicePrint"));
      }
      const bool printed =
          co_await lan.printLan(codePage, picture, lines, d.printer.fontSize, d.printer.paperSizeValue, connection);
      if (!printed) {
        co_await updateResultError(d, PrinterStatusType::error);
        co_return;
      }
      break;
    }
    case AppPrinterType::starMatrix: {
      PrinterStarMatrix matrix(statusBar_, options_.lan);
      LanConnection connection = co_await matrix.connect(d.printer.ip, port);
      if (!connection) {
        co_await timeout(d);
        co_return;
      }
      postPrinterStatus(statusBar_, {PrinterStatusType::printing, d.description});
      if (!d.printer.paperSizeValue) {
        connection->abort();
        throw RuntimeException(QStringLiteral("The printer has no paper size"), kPrinterClass,
                               QStringLiteral("devicePrint"));
      }
      if (!co_await matrix.printStar(picture, lines, d.printer.fontSize, d.printer.paperSizeValue, connection)) {
        co_await updateResultError(d, PrinterStatusType::error);
        co_return;
      }
      break;
    }
    case AppPrinterType::starCloud:
      // This route carries pictures only, so a job with nothing but text lines cannot take it.
      if (!d.job.printDataImg) {
        co_await updateResultError(d, PrinterStatusType::imageEmpty);
        co_return;
      }
      // Passes on the base64 text as stored; the decoding above has already rejected a malformed
      // one. No printer is contacted here, so success means that the job was queued.
      co_await repository_->addStarQueue(false, d.printer.ip, *d.job.printDataImg);
      break;
    case AppPrinterType::uSB:
    case AppPrinterType::bluetooth: {
      PrinterUsbBle usb(PrinterExtra::of(d.printer, *kind), options_.thermal, options_.lan.printedDateTime);
      if (!co_await usb.connect()) {
        co_await timeout(d);
        co_return;
      }
      postPrinterStatus(statusBar_, {PrinterStatusType::printing, d.description});
      requirePaper(d.printer);
      if (!co_await usb.printUsbBle(codePage, picture, lines, d.printer.fontSize, d.printer.paperSizeValue)) {
        co_await updateResultError(d, PrinterStatusType::error);
        co_return;
      }
      break;
    }
    case AppPrinterType::windows: {
      postPrinterStatus(statusBar_, {PrinterStatusType::printing, d.description});
      // An empty list counts as a printer that does not answer. This goes through
      // updateResultError directly, so it is posted and saved on each attempt, without the repeat
      // check in timeout.
      if ((co_await PrinterWindows::getPrinterList(d.printer.ip, d.printer.port, options_.windows.listTimeoutMs))
              .isEmpty()) {
        co_await updateResultError(d, PrinterStatusType::timeout);
        co_return;
      }
      // A job without text passes no list at all, which lets the driver tell that case from a job
      // whose text is empty.
      PrinterWindows windows(d.printer, picture, d.job.printDataText ? std::optional(lines) : std::nullopt,
                             options_.windows);
      if (!co_await windows.handle()) {
        co_await updateResultError(d, PrinterStatusType::error);
        co_return;
      }
      break;
    }
    case AppPrinterType::star:
    case AppPrinterType::starUsb:
      // False means that printStar has already recorded why, so nothing more may be written here.
      // printBuiltIn below follows the same rule.
      if (!co_await printStar(d, *kind, picture, lines)) co_return;
      break;
    default:
      // Takes all remaining kinds; those that printBuiltIn does not know end in its exception.
      if (!co_await printBuiltIn(d, *kind, codePage, picture, lines)) co_return;
  }
  co_await updateResultSuccess(d);
}

// Asks for the status first and then takes one of three ways: a reported fault stops the job, a
// usable printer prints, and no usable answer leads to a search by MAC address. Returns true once
// the job has been handed to the driver.
QCoro::Task<bool> Printer::printStar(Dispatch& d, AppPrinterType kind, const std::optional<QByteArray>& picture,
                                     const QStringList& lines) {
  PrinterStar driver = star();
  const QString port = starPort(kind, d.printer.ip);
  const PrinterResponseStatus status = co_await driver.starPrinterGetStatus(port);
  QStringList problems;
  if (status.cutterError) problems << QStringLiteral("Cutter error");
  if (status.coverOpen) problems << QStringLiteral("Cover open");
  // Offline counts as a fault for USB only. A network printer that is offline may have moved, so
  // it must get past this list to reach the search below.
  if (kind == AppPrinterType::starUsb && status.offline) problems << QStringLiteral("Printer is offline");
  if (status.receiptPaperEmpty) problems << QStringLiteral("Out of paper");
  if (status.overTemp) problems << QStringLiteral("Printer is overheating");
  if (!problems.isEmpty()) {
    // Names all the faults at once, for example "Cover open, Out of paper". The row is saved here
    // by hand because updateResultError would put a standard status message in place of this list.
    d.job.lastResult = problems.join(QStringLiteral(", "));
    postPrinterStatus(statusBar_,
                      {PrinterStatusType::error, problems.join(QStringLiteral(", ")) + ". " + d.description},
                      kind == AppPrinterType::star ? std::optional(kPrintStatusMs) : std::nullopt);
    co_await repository_->updatePrintQueue(PrintQueue(d.job));
    co_return false;
  }
  if (printable(status)) {
    postPrinterStatus(statusBar_, {PrinterStatusType::printing, d.description});
    co_await driver.startPrintToIp(port, picture, lines, d.printer.fontSize);
    co_return true;
  }
  // A network printer that moved keeps its MAC address: find it there and remember where.
  std::optional<PortInfo> found;
  if (kind == AppPrinterType::star && !d.printer.mac.isEmpty()) found = co_await driver.search(d.printer.mac);
  // A match without a port name is no use for printing and counts as not found. USB printers and
  // printers without a stored MAC address also end here, as no search was made for them.
  if (!found || !found->portName) {
    co_await timeout(d);
    co_return false;
  }
  postPrinterStatus(statusBar_, {PrinterStatusType::printing, d.description});
  co_await driver.startPrintToIp(*found->portName, picture, lines, d.printer.fontSize);
  // Stored without "TCP:", since starPort adds the prefix on the next job and would otherwise
  // double it. The new address is saved after the print call has returned, so an exception there
  // leaves the old one in place.
  d.printer.ip = QString(*found->portName).remove(QStringLiteral("TCP:"));
  co_await PrinterWrites(repository_).update(d.printer.toJson(), d.printer.id);
  co_return true;
}

// Each supported kind first checks that the terminal has the matching hardware and throws if not.
// A driver that returns false is reported once, after the switch.
QCoro::Task<bool> Printer::printBuiltIn(Dispatch& d, AppPrinterType kind, int codePage,
                                        const std::optional<QByteArray>& picture, const QStringList& lines) {
  const BuiltInPrinterDevice& device = options_.device;
  const auto& printedDateTime = options_.lan.printedDateTime;
  bool printed = false;
  switch (kind) {
    case AppPrinterType::sunmiPrinter:
      if (!device.sunmi) throw notAvailable(kind, QStringLiteral("devicePrint"));
      requirePaper(d.printer);
      printed = co_await ForteSunmiPrinter(options_.messenger, printedDateTime)
                    .print(codePage, picture, lines, d.printer.fontSize, d.printer.paperSizeValue);
      break;
    case AppPrinterType::OstrevanPrinter:
      if (!device.p2a11) throw notAvailable(kind, QStringLiteral("devicePrint"));
      printed = co_await PrinterOstrevan(options_.messenger, printedDateTime, options_.requestLog).print(picture, lines);
      break;
    case AppPrinterType::ValorPrinter:
      if (!device.valor) throw notAvailable(kind, QStringLiteral("devicePrint"));
      requirePaper(d.printer);
      printed = co_await PrinterValor(options_.messenger, printedDateTime)
                    .print(picture, lines, d.printer.fontSize, d.printer.paperSizeValue);
      break;
    case AppPrinterType::PaxPrinter: {
      if (!device.pax) throw notAvailable(kind, QStringLiteral("devicePrint"));
      PrinterPax pax(options_.messenger, options_.lan.clock, printedDateTime);
      if (!co_await pax.connect()) {
        co_await timeout(d);
        // Returns at once, because the general error after the switch would replace the timeout
        // result.
        co_return false;
      }
      requirePaper(d.printer);
      printed = co_await pax.print(picture, lines, d.printer.paperSizeValue);
      break;
    }
    case AppPrinterType::Landi:
      throw RuntimeException(QStringLiteral("connect() is not implemented."), QStringLiteral("UnimplementedPrinter"),
                             QStringLiteral("connect"));
    default:
      throw notAvailable(kind, QStringLiteral("devicePrint"));
  }
  if (!printed) co_await updateResultError(d, PrinterStatusType::error);
  co_return printed;
}

// Follows devicePrint, but without the outage check and the connect message. It also does not mark
// the printer as online, and its error messages carry no display time.
QCoro::Task<> Printer::openCashDrawer(PrintQueue job) {
  const auto printer = co_await GetLocalPrinters(repository_).getPrinterById(job.printerId.value_or(QString()));
  if (!printer) co_return;
  // The flag comes down however the dispatch ends, so that the queue
  // drains never stall behind a failed job.
  const PrintBusyHold busy(busy_);
  Dispatch d{.job = std::move(job), .printer = *printer, .description = description(*printer), .drawer = true};
  std::exception_ptr failure;
  try {
    co_await drawerByKind(d);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_await recordFailure(d, failure, QStringLiteral("openCashDrawer"));
  co_await record(d, false);
}

// Keeps to the rule of printByKind: a failure settles the result and returns, and reaching the end
// means success. An unknown type leaves `kind` empty, which equals none of the kinds, so `*kind`
// is read only where it holds a value.
QCoro::Task<> Printer::drawerByKind(Dispatch& d) {
  const auto kind = printerTypeByName(d.printer.type);
  const int port = portOf(d.printer);
  if (kind == AppPrinterType::lan) {
    PrinterLan lan(statusBar_, options_.lan);
    LanConnection connection = co_await lan.connectLan(d.printer.ip, port);
    if (!connection) {
      co_await timeout(d);
      co_return;
    }
    postPrinterStatus(statusBar_, {PrinterStatusType::openCashDrawer, d.description});
    // A pulse that did not get out must not read as an opened drawer.
    if (!co_await lan.openCashDrawer(connection)) {
      co_await updateResultError(d, PrinterStatusType::error);
      co_return;
    }
  } else if (kind == AppPrinterType::starMatrix) {
    PrinterStarMatrix matrix(statusBar_, options_.lan);
    LanConnection connection = co_await matrix.connect(d.printer.ip, port);
    if (!connection) {
      co_await timeout(d);
      co_return;
    }
    postPrinterStatus(statusBar_, {PrinterStatusType::openCashDrawer, d.description});
    if (!co_await matrix.openCashDrawer(connection)) {
      co_await updateResultError(d, PrinterStatusType::error);
      co_return;
    }
  } else if (kind == AppPrinterType::starCloud) {
    // The same queue call as for a print, with true in place of false. As there, success means
    // queued.
    co_await repository_->addStarQueue(true, d.printer.ip, QString());
  } else if (kind == AppPrinterType::star || kind == AppPrinterType::starUsb) {
    PrinterStar driver = star();
    const QString port = starPort(*kind, d.printer.ip);
    // There is no MAC search here: a printer that has moved times out until a print job has found
    // it and stored its new address. Faults such as an open cover are not looked at, so they do
    // not keep the drawer shut.
    if (!printable(co_await driver.starPrinterGetStatus(port))) {
      co_await timeout(d);
      co_return;
    }
    postPrinterStatus(statusBar_, {PrinterStatusType::openCashDrawer, d.description});
    co_await driver.startPrintOpenCashDrawer(port);
  } else if (kind == AppPrinterType::sunmiPrinter) {
    if (!options_.device.sunmi) throw notAvailable(*kind, QStringLiteral("openCashDrawer"));
    postPrinterStatus(statusBar_, {PrinterStatusType::openCashDrawer, d.description});
    co_await ForteSunmiPrinter(options_.messenger).openCashDrawer();
  } else if (kind == AppPrinterType::windows) {
    postPrinterStatus(statusBar_, {PrinterStatusType::openCashDrawer, d.description});
    if (!co_await PrinterWindows(d.printer, std::nullopt, std::nullopt, options_.windows).openCashDrawer()) {
      co_await updateResultError(d, PrinterStatusType::error);
      postPrinterStatus(statusBar_, {PrinterStatusType::error, d.description});
      co_return;
    }
  } else if (kind == AppPrinterType::uSB) {
    PrinterUsbBle usb(PrinterExtra::of(d.printer, *kind), options_.thermal);
    if (!co_await usb.connect()) {
      co_await timeout(d);
      co_return;
    }
    postPrinterStatus(statusBar_, {PrinterStatusType::openCashDrawer, d.description});
    if (!co_await usb.openCashDrawer()) {
      co_await updateResultError(d, PrinterStatusType::error);
      co_return;
    }
  } else {
    // Reached by unknown types and by kinds with no drawer branch above, such as bluetooth or
    // PaxPrinter. They end with an error result, not an exception.
    co_await updateResultError(d, PrinterStatusType::error);
    co_return;
  }
  co_await updateResultSuccess(d);
}

// A printer that does not answer is passed over and keeps its old stamp. An exception ends the
// whole round: it is logged, and the printers after it are not tested this time.
QCoro::Task<> Printer::testConnectDevices() {
  std::exception_ptr failure;
  try {
    for (SPrinter printer : co_await GetLocalPrinters(repository_).handle()) {
      if (!co_await probe(printer)) continue;
      // Ends the outage before the stamp is stored, so that a failed write cannot keep the
      // printer's retries waiting.
      if (options_.outages) options_.outages->worked(printer.id);
      printer.lastDtOnline = onlineStamp();
      co_await storeOnline(printer);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterClass,
                                        QStringLiteral("connectDeviceStartApp"));
}

// Tells whether the printer answers, without printing. The two socket kinds leave their connection
// for the shared close at the end; the others return their answer directly.
QCoro::Task<bool> Printer::probe(const SPrinter& printer) {
  const auto kind = printerTypeByName(printer.type);
  if (!kind) co_return false;
  LanConnection connection;
  switch (*kind) {
    case AppPrinterType::lan:
      connection =
          co_await PrinterLan(statusBar_, options_.lan).connectLan(printer.ip, portOf(printer), false);
      break;
    case AppPrinterType::starMatrix:
      connection =
          co_await PrinterStarMatrix(statusBar_, options_.lan).connect(printer.ip, portOf(printer), false);
      break;
    case AppPrinterType::uSB:
      co_return co_await PrinterUsbBle(PrinterExtra::of(printer, *kind), options_.thermal).connect();
    case AppPrinterType::star:
    case AppPrinterType::starUsb:
      co_return printable(co_await star().starPrinterGetStatus(starPort(*kind, printer.ip), false));
    case AppPrinterType::PaxPrinter:
      if (!options_.device.pax) co_return false;
      co_return co_await PrinterPax(options_.messenger, options_.lan.clock).connect();
    case AppPrinterType::windows:
      co_return !(co_await PrinterWindows::getPrinterList(printer.ip, printer.port, options_.windows.listTimeoutMs))
                     .isEmpty();
    default:
      // Bluetooth LE is not served here: nothing to probe.
      co_return false;
  }
  if (!connection) co_return false;
  // The connection was opened just to see whether the printer answers, so it is closed again
  // before the result is returned.
  connection->disconnectFromHost();
  co_return true;
}

// An empty result means that no problem was found, which also covers kinds without a check here,
// such as starCloud or uSB, and a missing kind.
QCoro::Task<std::optional<PrinterStatusType>> Printer::checkCorrectSettings(std::optional<AppPrinterType> kind,
                                                                           QString ip) {
  std::optional<PrinterStatusType> problem;
  std::exception_ptr failure;
  try {
    const auto onlyOn = [](bool device) {
      return device ? std::nullopt : std::optional(PrinterStatusType::incorrectType);
    };
    if (kind == AppPrinterType::lan) {
      // A Star printer answers its status; an ESC/POS one does not.
      if ((co_await star().starPrinterGetStatus(QStringLiteral("TCP:") + ip, false)).isSuccess) {
        problem = PrinterStatusType::incorrectType;
      }
    } else if (kind == AppPrinterType::starMatrix) {
      const PrinterResponseStatus status = co_await star().starPrinterGetStatus(QStringLiteral("TCP:") + ip, false);
      // The reverse of the lan case: here a missing status is the problem. It is split so that a
      // Star printer that is switched off is not reported as the wrong type.
      if (!status.isSuccess) problem = status.offline ? PrinterStatusType::offline : PrinterStatusType::incorrectType;
    } else if (kind == AppPrinterType::sunmiPrinter || kind == AppPrinterType::OstrevanPrinter) {
      problem = onlyOn(options_.device.sunmi);
    } else if (kind == AppPrinterType::PaxPrinter) {
      problem = onlyOn(options_.device.pax);
    } else if (kind == AppPrinterType::ValorPrinter) {
      problem = onlyOn(options_.device.valor);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return problem;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterClass,
                                      QStringLiteral("checkCorrectSettings"));
  // Passed on after logging, so that the caller can tell a check that failed from one that found
  // no problem.
  std::rethrow_exception(failure);
}
