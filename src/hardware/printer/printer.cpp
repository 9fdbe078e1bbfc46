#include "hardware/printer/printer.h"

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "data/repositories/devices_repository.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/print_queue_lines.h"
#include "hardware/printer/printer_star_matrix.h"

namespace {

const QString kClass = QStringLiteral("Printer");
constexpr qint64 kPrintStatusMs = 5000;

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

// The busy flag comes down however the dispatch ends, so that the queue
// drains never stall behind a failed job.
struct BusyGuard {
  explicit BusyGuard(PrintBusyFlag& flag) : flag(flag) { flag.raise(); }
  ~BusyGuard() { flag.lower(); }
  PrintBusyFlag& flag;
};

int portOf(const SPrinter& printer) {
  bool ok = false;
  const int port = printer.port.toInt(&ok);
  return ok ? port : 9100;
}

}  // namespace

struct Printer::Dispatch {
  PrintQueue job;
  SPrinter printer;
  QString description;
  bool drawer = false;
  std::optional<qint64> errorDisplayMs() const { return drawer ? std::nullopt : std::optional(kPrintStatusMs); }
};

Printer::Printer(std::shared_ptr<DevicesRepository> repository, PrintBusyFlag& busy, Options options)
    : repository_(std::move(repository)), busy_(busy), options_(std::move(options)) {
  if (!options_.lan.clock) options_.lan.clock = std::shared_ptr<Clock>(&Clock::instance(), [](Clock*) {});
}

QString Printer::onlineStamp() const {
  return options_.lan.clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString Printer::description(const SPrinter& printer) {
  return printer.ip + QStringLiteral(": ") + printer.port + QStringLiteral(". Type: ") + printer.type;
}

QCoro::Task<> Printer::updateResultSuccess(Dispatch& d) {
  postPrinterStatus({PrinterStatusType::success, QString()});
  d.job.printedDt = QStringLiteral("now()");
  d.job.lastResult = printerStatusMessage(PrinterStatusType::success);
  d.printer.lastDtOnline = onlineStamp();
  co_return;
}

QCoro::Task<> Printer::updateResultError(Dispatch& d, PrinterStatusType statusType) {
  postPrinterStatus({statusType, d.description}, d.errorDisplayMs());
  d.job.lastResult = printerStatusMessage(statusType);
  co_await repository_->updatePrintQueue(PrintQueue(d.job));
}

QCoro::Task<> Printer::timeout(Dispatch& d) {
  if (d.job.lastResult == printerStatusMessage(PrinterStatusType::timeout)) co_return;
  co_await updateResultError(d, PrinterStatusType::timeout);
}

QCoro::Task<> Printer::record(Dispatch& d, bool stampPrinter) {
  bool ok = false;
  const int attempts = d.job.attemptCount.value_or(QString()).toInt(&ok);
  d.job.attemptCount = QString::number((ok ? attempts : 0) + 1);
  co_await repository_->updatePrintQueue(PrintQueue(d.job));
  if (stampPrinter && d.job.lastResult == printerStatusMessage(PrinterStatusType::success)) {
    co_await UpdateRemotePrinters(repository_).handle(d.printer.toLastDtJson(), d.printer.id);
  }
}

QCoro::Task<> Printer::recordFailure(Dispatch& d, std::exception_ptr failure, const QString& method) {
  co_await ExceptionUtils::logRuntime(failure, QString(), kClass, method);
  const QString text = failureText(failure);
  d.job.lastResult = text;
  postPrinterStatus({PrinterStatusType::error,
                     QStringLiteral("Error when connecting: ") + text + QStringLiteral(". ") + d.description},
                    d.errorDisplayMs());
}

QCoro::Task<> Printer::devicePrint(QString tag, PrintQueue job) {
  const auto printer = co_await GetLocalPrinters(repository_).getPrinterById(job.printerId.value_or(QString()));
  if (!printer) co_return;
  BusyGuard busy(busy_);
  Dispatch d{.job = std::move(job), .printer = *printer, .description = description(*printer)};
  postPrinterStatus({PrinterStatusType::connect, d.description});
  std::exception_ptr failure;
  try {
    co_await printByKind(d, tag);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_await recordFailure(d, failure, QStringLiteral("devicePrint"));
  co_await record(d, true);
}

QCoro::Task<> Printer::printByKind(Dispatch& d, const QString& tag) {
  const auto kind = printerTypeByName(d.printer.type);
  std::optional<QByteArray> picture;
  if (d.job.printDataImg) {
    auto decoded = QByteArray::fromBase64Encoding(d.job.printDataImg->toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw RuntimeException(QStringLiteral("The job's picture is not base64 text"), kClass,
                                         QStringLiteral("devicePrint"));
    picture = *decoded;
  }
  QStringList lines;
  if (d.job.printDataText) {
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
  int codePage = 7;
  if (!d.printer.codePage.isEmpty()) {
    bool ok = false;
    codePage = d.printer.codePage.toInt(&ok);
    if (!ok) throw RuntimeException(QStringLiteral("The code page is not a number"), kClass,
                                    QStringLiteral("devicePrint"));
  }
  const int port = portOf(d.printer);

  if (!kind) {
    postPrinterStatus({PrinterStatusType::error, d.description}, kPrintStatusMs);
    co_return;
  }
  switch (*kind) {
    case AppPrinterType::lan: {
      PrinterLan lan(options_.lan);
      LanConnection connection = co_await lan.connectLan(d.printer.ip, port);
      if (!connection) {
        co_await timeout(d);
        co_return;
      }
      postPrinterStatus({PrinterStatusType::printing, d.description});
      d.printer.lastDtOnline = onlineStamp();
      if (!d.printer.paperSizeValue) {
        connection->abort();
        throw RuntimeException(QStringLiteral("The printer has no paper size"), kClass, QStringLiteral("devicePrint"));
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
      PrinterStarMatrix matrix(options_.lan);
      LanConnection connection = co_await matrix.connect(d.printer.ip, port);
      if (!connection) {
        co_await timeout(d);
        co_return;
      }
      postPrinterStatus({PrinterStatusType::printing, d.description});
      if (!d.printer.paperSizeValue) {
        connection->abort();
        throw RuntimeException(QStringLiteral("The printer has no paper size"), kClass, QStringLiteral("devicePrint"));
      }
      if (!co_await matrix.printStar(picture, lines, d.printer.fontSize, d.printer.paperSizeValue, connection)) {
        co_await updateResultError(d, PrinterStatusType::error);
        co_return;
      }
      break;
    }
    case AppPrinterType::starCloud:
      if (!d.job.printDataImg) {
        co_await updateResultError(d, PrinterStatusType::imageEmpty);
        co_return;
      }
      co_await repository_->addStarQueue(false, d.printer.ip, *d.job.printDataImg);
      break;
    default:
      throw RuntimeException(printerTypeName(*kind) + QStringLiteral(" printers are not available on this terminal"),
                             kClass, QStringLiteral("devicePrint"));
  }
  co_await updateResultSuccess(d);
}

QCoro::Task<> Printer::openCashDrawer(PrintQueue job) {
  const auto printer = co_await GetLocalPrinters(repository_).getPrinterById(job.printerId.value_or(QString()));
  if (!printer) co_return;
  BusyGuard busy(busy_);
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

QCoro::Task<> Printer::drawerByKind(Dispatch& d) {
  const auto kind = printerTypeByName(d.printer.type);
  const int port = portOf(d.printer);
  if (kind == AppPrinterType::lan) {
    PrinterLan lan(options_.lan);
    LanConnection connection = co_await lan.connectLan(d.printer.ip, port);
    if (!connection) {
      co_await timeout(d);
      co_return;
    }
    postPrinterStatus({PrinterStatusType::openCashDrawer, d.description});
    // A pulse that did not get out must not read as an opened drawer.
    if (!co_await lan.openCashDrawer(connection)) {
      co_await updateResultError(d, PrinterStatusType::error);
      co_return;
    }
  } else if (kind == AppPrinterType::starMatrix) {
    PrinterStarMatrix matrix(options_.lan);
    LanConnection connection = co_await matrix.connect(d.printer.ip, port);
    if (!connection) {
      co_await timeout(d);
      co_return;
    }
    postPrinterStatus({PrinterStatusType::openCashDrawer, d.description});
    if (!co_await matrix.openCashDrawer(connection)) {
      co_await updateResultError(d, PrinterStatusType::error);
      co_return;
    }
  } else if (kind == AppPrinterType::starCloud) {
    co_await repository_->addStarQueue(true, d.printer.ip, QString());
  } else {
    co_await updateResultError(d, PrinterStatusType::error);
    co_return;
  }
  co_await updateResultSuccess(d);
}

QCoro::Task<> Printer::testConnectDevices() {
  std::exception_ptr failure;
  try {
    for (SPrinter printer : co_await GetLocalPrinters(repository_).handle()) {
      const auto kind = printerTypeByName(printer.type);
      LanConnection connection;
      if (kind == AppPrinterType::lan) {
        connection = co_await PrinterLan(options_.lan).connectLan(printer.ip, portOf(printer), false);
      } else if (kind == AppPrinterType::starMatrix) {
        connection = co_await PrinterStarMatrix(options_.lan).connect(printer.ip, portOf(printer), false);
      }
      if (!connection) continue;
      connection->disconnectFromHost();
      printer.lastDtOnline = onlineStamp();
      co_await UpdateRemotePrinters(repository_).handle(printer.toLastDtJson(), printer.id);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_await ExceptionUtils::logRuntime(failure, QString(), kClass, QStringLiteral("connectDeviceStartApp"));
}
