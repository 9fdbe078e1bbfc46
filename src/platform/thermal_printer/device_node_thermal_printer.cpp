#include "platform/thermal_printer/device_node_thermal_printer.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <qcoro/qcorotimer.h>

#include "core/errors/exceptions.h"

namespace {

const QString kClass = QStringLiteral("DeviceNodeThermalPrinter");

void requireUsb(const ThermalPrinterDevice& device) {
  if (device.connection == ThermalPrinterDevice::Connection::bluetoothLe) {
    throw RuntimeException(QStringLiteral("Bluetooth LE printers are not available on this terminal"), kClass,
                           QStringLiteral("connect"));
  }
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A serial port would otherwise turn every line feed into CR LF and eat
// bytes that look like flow control.
void makeRaw(int fd) {
  if (!isatty(fd)) return;
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return;
  cfmakeraw(&mode);
  tcsetattr(fd, TCSANOW, &mode);
}

struct Node {
  explicit Node(int fd) : fd(fd) {}
  ~Node() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

}  // namespace

QStringList DeviceNodeThermalPrinter::defaultNodePrefixes() {
  return {QStringLiteral("/dev/usb/lp"), QStringLiteral("/dev/ttyUSB"), QStringLiteral("/dev/ttyACM")};
}

DeviceNodeThermalPrinter::DeviceNodeThermalPrinter(QStringList nodePrefixes, int writeTimeoutMs)
    : nodePrefixes_(std::move(nodePrefixes)), writeTimeoutMs_(writeTimeoutMs) {}

QString DeviceNodeThermalPrinter::nodeFor(const QString& address) const {
  const QString node = QFileInfo(address).canonicalFilePath();
  if (node.isEmpty()) return {};
  bool allowed = false;
  for (const QString& prefix : nodePrefixes_) allowed = allowed || node.startsWith(prefix);
  struct stat info {};
  if (!allowed || ::stat(node.toLocal8Bit().constData(), &info) != 0 || !S_ISCHR(info.st_mode)) return {};
  return node;
}

QCoro::Task<bool> DeviceNodeThermalPrinter::connect(ThermalPrinterDevice device) {
  requireUsb(device);
  const QString node = nodeFor(device.address);
  if (node.isEmpty()) co_return false;
  Node open(::open(node.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  co_return open.fd >= 0;
}

QCoro::Task<> DeviceNodeThermalPrinter::print(ThermalPrinterDevice device, QByteArray bytes) {
  requireUsb(device);
  const QString node = nodeFor(device.address);
  if (node.isEmpty()) {
    throw RuntimeException(QStringLiteral("No printer device at ") + device.address, kClass, QStringLiteral("print"));
  }
  Node open(::open(node.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (open.fd < 0) throw RuntimeException(systemError(), kClass, QStringLiteral("print"));
  makeRaw(open.fd);
  // Non-blocking, so that a printer that stops taking bytes never freezes the UI thread.
  QDeadlineTimer deadline(writeTimeoutMs_);
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(open.fd, bytes.constData() + sent, size_t(bytes.size() - sent));
    if (n > 0) {
      sent += n;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      throw RuntimeException(systemError(), kClass, QStringLiteral("print"));
    }
    if (deadline.hasExpired()) {
      throw RuntimeException(QStringLiteral("The printer did not take the job"), kClass, QStringLiteral("print"));
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
  }
}
