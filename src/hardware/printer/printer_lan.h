#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/clock.h"
#include "data/models/s_printer.h"

class BottomStatusBarStream;

// A connection to one printer, made for one job.
using LanConnection = std::shared_ptr<QTcpSocket>;

// The network ESC/POS printer: raw TCP, one connection per job.
class PrinterLan {
 public:
  struct Options {
    std::shared_ptr<Clock> clock;
    qint64 connectTimeoutMs = 5000;
    qint64 retryDelayMs = 3000;
    std::function<QString()> printedDateTime;
    // The class named in the log; the dot-matrix printers share this connection handling.
    QString className = QStringLiteral("PrinterLan");
  };

  // The second connection attempt shows on `statusBar`.
  PrinterLan(BottomStatusBarStream& statusBar, Options options);

  // None when the printer answered neither try (or the one try without `attempt`).
  QCoro::Task<LanConnection> connectLan(QString ip, int port, bool attempt = true);
  // False when the final write or the close failed. A text the code page
  // cannot hold throws, for the dispatch to record.
  QCoro::Task<bool> printLan(int codePage, std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                             std::optional<AppPrinterPaperSize> paperSize, LanConnection connection);
  QCoro::Task<bool> openCashDrawer(LanConnection connection);

  // Writes everything and closes; false (after logging) when it did not get out.
  // The strips go out in one write; a picture that does not decode sends nothing.
  // The strips of a PNG picture as bit images; empty when it cannot be read.
  static QByteArray pictureStrips(const QByteArray& picture, std::optional<AppPrinterPaperSize> paperSize);
  static void writePictureStrips(QTcpSocket& connection, const QByteArray& picture,
                                 std::optional<AppPrinterPaperSize> paperSize, const QString& className);
  static QCoro::Task<bool> writeAndClose(LanConnection connection, QByteArray bytes, qint64 timeoutMs,
                                         QString className, QString method);

 private:
  QCoro::Task<bool> connectOnce(QTcpSocket& socket, const QString& ip, int port);

  BottomStatusBarStream& statusBar_;
  Options options_;
};
