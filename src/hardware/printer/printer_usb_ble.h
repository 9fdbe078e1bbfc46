#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "hardware/printer/printer_extra.h"

// An ESC/POS printer on USB or Bluetooth LE: the stream of the network
// printers, handed to the thermal-printer interface instead of a socket.
class PrinterUsbBle {
 public:
  PrinterUsbBle(PrinterExtra extra, std::shared_ptr<ThermalPrinterPort> port,
                std::function<QString()> printedDateTime = {});

  // Tries the device.
  QCoro::Task<bool> connect();
  // False (after logging) when the final hand-over failed.
  QCoro::Task<bool> printUsbBle(int codePage, std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                                std::optional<AppPrinterPaperSize> paperSize);
  QCoro::Task<bool> openCashDrawer();

 private:
  QCoro::Task<bool> handOver(QByteArray bytes, QString method);

  PrinterExtra extra_;
  std::shared_ptr<ThermalPrinterPort> port_;
  std::function<QString()> printedDateTime_;
};
