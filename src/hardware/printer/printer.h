#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/print_queue.h"
#include "data/models/s_printer.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer_lan.h"
#include "hardware/printer/printer_status.h"

class DevicesRepository;

// Prints one job, or opens one drawer, on the printer the job names and
// records the outcome on the job: one more attempt, the result text, the
// printed time, the upload of the row. Made afresh for each job.
class Printer {
 public:
  struct Options {
    PrinterLan::Options lan;
    bool printDebug = false;
    QString deviceSn;
  };

  Printer(std::shared_ptr<DevicesRepository> repository, PrintBusyFlag& busy, Options options);

  QCoro::Task<> devicePrint(QString tag, PrintQueue job);
  QCoro::Task<> openCashDrawer(PrintQueue job);
  // Stamps as online every printer that answers, one after the other.
  QCoro::Task<> testConnectDevices();

  static QString description(const SPrinter& printer);

 private:
  struct Dispatch;

  QString onlineStamp() const;

  QCoro::Task<> printByKind(Dispatch& d, const QString& tag);
  QCoro::Task<> drawerByKind(Dispatch& d);
  QCoro::Task<> updateResultSuccess(Dispatch& d);
  QCoro::Task<> updateResultError(Dispatch& d, PrinterStatusType statusType);
  QCoro::Task<> timeout(Dispatch& d);
  QCoro::Task<> record(Dispatch& d, bool stampPrinter);
  QCoro::Task<> recordFailure(Dispatch& d, std::exception_ptr failure, const QString& method);

  std::shared_ptr<DevicesRepository> repository_;
  PrintBusyFlag& busy_;
  Options options_;
};
