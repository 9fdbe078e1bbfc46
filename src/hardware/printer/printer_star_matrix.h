#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "hardware/printer/printer_lan.h"

// The Star dot-matrix kitchen printer: Star line mode over raw TCP, text in
// plain ASCII.
class PrinterStarMatrix {
 public:
  PrinterStarMatrix(BottomStatusBarStream& statusBar, PrinterLan::Options options);

  QCoro::Task<LanConnection> connect(QString ip, int port, bool attempt = true);
  // False when the write failed or characters had to be printed as "?".
  QCoro::Task<bool> printStar(std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                              std::optional<AppPrinterPaperSize> paperSize, LanConnection connection);
  QCoro::Task<bool> openCashDrawer(LanConnection connection);

  static QString replaceUnsupportedAscii(const QString& text);
  // The stream of a text job; `unsupported` gathers the characters above 127.
  static QByteArray textJob(const QStringList& lines, const QString& fontSize,
                            const std::function<QString()>& printedDateTime, QStringList* unsupported);

 private:
  PrinterLan::Options options_;
  PrinterLan lan_;
};
