#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/clock.h"
#include "platform/star/star_prnt.h"

class BottomStatusBarStream;

// Star receipt printers on the network ("TCP:" and the address) or on USB
// ("USB:" and its identifier), printed as bitmaps that the Star plug-in renders.
class PrinterStar {
 public:
  struct Options {
    std::shared_ptr<Clock> clock;
    // Every status query is bounded, with or without its second try.
    int statusTimeoutMs = 3000;
    qint64 retryDelayMs = 3000;
    std::function<QString()> printedDateTime;
  };

  // The second status query shows on `statusBar`.
  PrinterStar(std::shared_ptr<StarPrnt> prnt, BottomStatusBarStream& statusBar, Options options);

  // The default (offline) status when no answer came.
  QCoro::Task<PrinterResponseStatus> starPrinterGetStatus(QString portName, bool attempt = true);
  // Failures are logged and passed on.
  QCoro::Task<> startPrintToIp(QString portName, std::optional<QByteArray> picture, QStringList lines,
                               QString fontSize);
  QCoro::Task<> startPrintOpenCashDrawer(QString portName);
  // The network printer at that address, or with that MAC address.
  QCoro::Task<std::optional<PortInfo>> search(QString addressOrMac);

  // Logos first, then the text; a QR line's picture goes between the text before and after it.
  static PrintCommands commandsFor(const std::optional<QByteArray>& picture, const QStringList& lines,
                                   const QString& fontSize, const std::function<QString()>& printedDateTime);
  static bool isValidIpAddress(const QString& text);
  static bool isValidMacAddress(const QString& text);

 private:
  QCoro::Task<std::optional<PrinterResponseStatus>> statusOnce(QString portName);

  std::shared_ptr<StarPrnt> prnt_;
  BottomStatusBarStream& statusBar_;
  Options options_;
};
