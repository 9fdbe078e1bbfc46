#pragma once

#include <QStringList>

#include "platform/thermal_printer/thermal_printer_port.h"

// Linux: a USB printer is its device node (a USB line printer or a USB
// serial port), named by the printer's address. The address comes from the
// back office, so only character devices under the allowed prefixes are ever
// opened. Bluetooth LE printers are not served.
// The search lists the printer nodes under `deviceRoot` ("usb/lp*",
// "ttyUSB*", "ttyACM*") and reads their USB ids under `sysRoot`.
struct DeviceNodeFolders {
  QString deviceRoot = QStringLiteral("/dev");
  QString sysRoot = QStringLiteral("/sys");
};

class DeviceNodeThermalPrinter : public ThermalPrinterPort {
 public:
  static QStringList defaultNodePrefixes();

  using Folders = DeviceNodeFolders;

  explicit DeviceNodeThermalPrinter(QStringList nodePrefixes = defaultNodePrefixes(), int writeTimeoutMs = 5000,
                                    Folders folders = {});

  QCoro::Task<bool> connect(ThermalPrinterDevice device) override;
  QCoro::Task<> print(ThermalPrinterDevice device, QByteArray bytes) override;
  // USB only: every character device among the printer nodes, by name.
  QCoro::Task<std::vector<ThermalPrinterDevice>> scan(ThermalPrinterDevice::Connection connection) override;

  // The node to open for `address`, or an empty text when it is not an allowed character device.
  QString nodeFor(const QString& address) const;

 private:
  QStringList nodePrefixes_;
  int writeTimeoutMs_;
  Folders folders_;
};
