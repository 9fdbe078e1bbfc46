#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

// A USB or Bluetooth LE receipt printer as the platform's thermal-printer
// interface addresses it.
struct ThermalPrinterDevice {
  enum class Connection { usb, bluetoothLe };

  QString address;
  QString name;
  Connection connection = Connection::usb;
  QString vendorId;
  QString productId;
};

// Writes ESC/POS bytes to printers attached to this terminal.
class ThermalPrinterPort {
 public:
  virtual ~ThermalPrinterPort() = default;

  // Whether the device can be opened for printing now. Throws when its
  // connection type cannot be served on this terminal at all.
  virtual QCoro::Task<bool> connect(ThermalPrinterDevice device) = 0;
  // Hands every byte to the device; throws (RuntimeException) when they did not all get out.
  virtual QCoro::Task<> print(ThermalPrinterDevice device, QByteArray bytes) = 0;
  // The printers of that connection type attached now. Throws (RuntimeException)
  // when this terminal cannot search for them at all.
  virtual QCoro::Task<std::vector<ThermalPrinterDevice>> scan(ThermalPrinterDevice::Connection connection) = 0;
};
