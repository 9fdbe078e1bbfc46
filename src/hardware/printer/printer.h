#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/api_request_log.h"
#include "data/models/print_queue.h"
#include "data/models/s_printer.h"
#include "hardware/printer/built_in_printer_device.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer_lan.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printer/printer_windows.h"

class BinaryMessenger;
class BottomStatusBarStream;
class DevicesRepository;
class PrinterOutages;
class PrinterStar;
class ThermalPrinterPort;

// Prints one job, or opens one drawer, on the printer the job names and
// records the outcome on the job: one more attempt, the result text, the
// printed time, the upload of the row. Made afresh for each job.
class Printer {
 public:
  struct Options {
    PrinterLan::Options lan;
    bool printDebug = false;
    QString deviceSn;
    // USB printers; by default their device nodes.
    std::shared_ptr<ThermalPrinterPort> thermal;
    // The vendor plug-ins of the Star and built-in printers; by default none answers.
    std::shared_ptr<BinaryMessenger> messenger;
    PrinterWindows::Options windows;
    int starStatusTimeoutMs = 3000;
    BuiltInPrinterDevice device;
    // Where the built-in printers' SDK calls leave their request-log rows.
    ApiRequestLog requestLog;
    // Shared by every dispatch of the process; without it every retry of a
    // job on an absent printer is tried and told again.
    std::shared_ptr<PrinterOutages> outages;
  };

  // Each step's progress and failure show on `statusBar`.
  Printer(std::shared_ptr<DevicesRepository> repository, PrintBusyFlag& busy,
          BottomStatusBarStream& statusBar, Options options);
  // Shares the flag: a print still under way when its owner lets the flag
  // go (a registry reset, the end of the process) lowers it safely.
  Printer(std::shared_ptr<DevicesRepository> repository, std::shared_ptr<PrintBusyFlag> busy,
          BottomStatusBarStream& statusBar, Options options);

  // A job the queue retries (any tag but "addPrintQueue") on a printer in an
  // outage already told waits, untried and unannounced, until the printer
  // answers again.
  QCoro::Task<> devicePrint(QString tag, PrintQueue job);
  QCoro::Task<> openCashDrawer(PrintQueue job);
  // Stamps as online every printer that answers, one after the other.
  QCoro::Task<> testConnectDevices();
  // The problem a printer of `kind` at `ip` would have, if any: a Star
  // printer set up as an ESC/POS one, or a built-in printer on other hardware.
  QCoro::Task<std::optional<PrinterStatusType>> checkCorrectSettings(std::optional<AppPrinterType> kind, QString ip);

  static QString description(const SPrinter& printer);

 private:
  struct Dispatch;

  QString onlineStamp() const;
  // Stores that the printer answered, on this terminal (which the hardware
  // page reads) and on the back office.
  QCoro::Task<> storeOnline(const SPrinter& printer);

  QCoro::Task<> printByKind(Dispatch& d, const QString& tag);
  QCoro::Task<bool> printStar(Dispatch& d, AppPrinterType kind, const std::optional<QByteArray>& picture,
                              const QStringList& lines);
  QCoro::Task<bool> printBuiltIn(Dispatch& d, AppPrinterType kind, int codePage,
                                 const std::optional<QByteArray>& picture, const QStringList& lines);
  QCoro::Task<bool> probe(const SPrinter& printer);
  // Whether `probe` can tell that the printer answers.
  static bool probeable(const SPrinter& printer);
  PrinterStar star() const;
  QCoro::Task<> drawerByKind(Dispatch& d);
  QCoro::Task<> updateResultSuccess(Dispatch& d);
  QCoro::Task<> updateResultError(Dispatch& d, PrinterStatusType statusType);
  QCoro::Task<> timeout(Dispatch& d);
  QCoro::Task<> record(Dispatch& d, bool stampPrinter);
  QCoro::Task<> recordFailure(Dispatch& d, std::exception_ptr failure, const QString& method);

  std::shared_ptr<DevicesRepository> repository_;
  PrintBusyFlag& busy_;
  std::shared_ptr<PrintBusyFlag> busyHeld_;
  BottomStatusBarStream& statusBar_;
  Options options_;
};
