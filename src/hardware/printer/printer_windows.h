#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_printer.h"

// A printer installed in the operating system, printed through the local
// print bridge at the printer's ip and port: "/getPrinterList" names the
// printers, "/print" takes a job as text and picture blocks. The bridge is
// a peer on the network, so it is sent no credentials of the back office.
class PrinterWindows {
 public:
  struct Options {
    int printTimeoutMs = 20000;
    int listTimeoutMs = 10000;
    std::function<QString()> printedDateTime;
  };

  PrinterWindows(SPrinter printer, std::optional<QByteArray> picture, std::optional<QStringList> lines,
                 Options options);

  // False when the bridge did not print the job.
  QCoro::Task<bool> handle();
  QCoro::Task<bool> printWindows(Json printData);
  // True when the bridge accepted the drawer command.
  QCoro::Task<bool> openCashDrawer();

  // The blocks of the job: its picture, or its lines with each QR picture
  // as a block of its own between the text around it.
  static Json printData(const std::optional<QByteArray>& picture, const std::optional<QStringList>& lines,
                        const std::function<QString()>& printedDateTime);
  // The bridge's printer names; empty on any failure.
  static QCoro::Task<QStringList> getPrinterList(QString ip, QString port, int timeoutMs = 10000);

 private:
  QCoro::Task<std::optional<Json>> call(QString path, Json body);

  SPrinter printer_;
  std::optional<QByteArray> picture_;
  std::optional<QStringList> lines_;
  Options options_;
};
