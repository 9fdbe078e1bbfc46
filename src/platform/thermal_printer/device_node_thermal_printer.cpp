/*
 * Finds USB receipt printers as Linux device nodes and writes raw bytes to them. scan() lists the
 * nodes with their USB ids, while connect() and print() each resolve the given address through
 * nodeFor() and open the node anew. No descriptor is kept between calls, so print() does not
 * depend on an earlier connect(). Writing is non-blocking and waits through the event loop, up to
 * a time limit.
 */
#include "platform/thermal_printer/device_node_thermal_printer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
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

// Throws instead of returning an empty result, so that an unsupported connection type is not
// mistaken for a printer that is absent.
void requireUsb(ThermalPrinterDevice::Connection connection, const QString& method) {
  if (connection == ThermalPrinterDevice::Connection::bluetoothLe) {
    throw RuntimeException(QStringLiteral("Bluetooth LE printers are not available on this terminal"), kClass,
                           method);
  }
}

// stat() follows links, so a link to a device counts as one; a path that cannot be examined does
// not.
bool isCharacterDevice(const QString& path) {
  struct stat info {};
  return ::stat(path.toLocal8Bit().constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

// A file that cannot be opened gives an empty text, which readUsbIds() takes as a sign to look one
// folder higher.
QString firstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readLine()).trimmed();
}

// The USB device a printer node belongs to is the nearest folder above the
// node's sysfs device that names a vendor: the interface, or for a USB
// serial adapter its port, sits below it.
void readUsbIds(const QString& sysRoot, const QString& sysClass, ThermalPrinterDevice& device) {
  // The "device" entry is a link, so it is resolved first; otherwise the climb would go up through
  // the class folder. If it does not exist, the path is empty and the ids stay empty.
  QString folder = QFileInfo(QDir(sysRoot).filePath(sysClass + "/" + device.name + "/device")).canonicalFilePath();
  // Looks at four folders at most. For a serial adapter at 1-2/1-2:1.0/ttyUSB0 the first two hold
  // no vendor, and the third, 1-2, does.
  for (int level = 0; level < 4 && !folder.isEmpty(); ++level) {
    const QString vendor = firstLine(folder + "/idVendor");
    if (!vendor.isEmpty()) {
      device.vendorId = vendor;
      device.productId = firstLine(folder + "/idProduct");
      return;
    }
    const QString parent = QFileInfo(folder).absolutePath();
    // The root folder is its own parent, so the climb ends there.
    if (parent == folder) return;
    folder = parent;
  }
}

// Call this right after the failed system call, before anything else can change errno.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A serial port would otherwise turn every line feed into CR LF and eat
// bytes that look like flow control.
void makeRaw(int fd) {
  // A line printer node is not a terminal and has no such modes to change.
  if (!isatty(fd)) return;
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return;
  cfmakeraw(&mode);
  tcsetattr(fd, TCSANOW, &mode);
}

// Owns an open descriptor and closes it on every way out, exceptions included. It must not be
// copied, or the same descriptor would be closed twice.
struct Node {
  explicit Node(int fd) : fd(fd) {}
  ~Node() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

}  // namespace

QStringList DeviceNodeThermalPrinter::defaultNodePrefixes() {
  // These are matched as plain text prefixes of the resolved path. With a different deviceRoot,
  // scan() can list nodes that nodeFor() refuses unless the prefixes are changed to match.
  return {QStringLiteral("/dev/usb/lp"), QStringLiteral("/dev/ttyUSB"), QStringLiteral("/dev/ttyACM")};
}

DeviceNodeThermalPrinter::DeviceNodeThermalPrinter(QStringList nodePrefixes, int writeTimeoutMs, Folders folders)
    : nodePrefixes_(std::move(nodePrefixes)), writeTimeoutMs_(writeTimeoutMs), folders_(std::move(folders)) {}

QCoro::Task<std::vector<ThermalPrinterDevice>> DeviceNodeThermalPrinter::scan(
    ThermalPrinterDevice::Connection connection) {
  requireUsb(connection, QStringLiteral("scan"));
  struct Kind {
    const char* folder;
    const char* pattern;
    const char* sysClass;
  };
  static constexpr Kind kKinds[] = {
      {"usb", "lp*", "class/usbmisc"}, {"", "ttyUSB*", "class/tty"}, {"", "ttyACM*", "class/tty"}};
  std::vector<ThermalPrinterDevice> found;
  for (const Kind& kind : kKinds) {
    const QDir folder(QDir(folders_.deviceRoot).filePath(QString::fromLatin1(kind.folder)));
    // Device nodes are not regular files, so without QDir::System the list would leave them out.
    // Names sort as text within a kind, which puts lp10 before lp2.
    const QStringList names =
        folder.entryList({QString::fromLatin1(kind.pattern)}, QDir::System | QDir::Files | QDir::NoDotAndDotDot,
                         QDir::Name);
    for (const QString& name : names) {
      const QString path = folder.filePath(name);
      if (!isCharacterDevice(path)) continue;
      ThermalPrinterDevice device;
      device.address = path;
      device.name = name;
      device.connection = ThermalPrinterDevice::Connection::usb;
      readUsbIds(folders_.sysRoot, QString::fromLatin1(kind.sysClass), device);
      found.push_back(std::move(device));
    }
  }
  co_return found;
}

QString DeviceNodeThermalPrinter::nodeFor(const QString& address) const {
  // Links are resolved before the prefix check, so what counts is the real target: a link to
  // /dev/usb/lp0 is accepted from anywhere, while a link named like a printer that leads to
  // another device is refused.
  const QString node = QFileInfo(address).canonicalFilePath();
  if (node.isEmpty()) return {};
  bool allowed = false;
  for (const QString& prefix : nodePrefixes_) allowed = allowed || node.startsWith(prefix);
  if (!allowed || !isCharacterDevice(node)) return {};
  return node;
}

QCoro::Task<bool> DeviceNodeThermalPrinter::connect(ThermalPrinterDevice device) {
  requireUsb(device.connection, QStringLiteral("connect"));
  const QString node = nodeFor(device.address);
  if (node.isEmpty()) co_return false;
  // Opens the node as print() does and closes it again without writing. O_NOCTTY keeps a serial
  // port from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of
  // programs started meanwhile.
  Node open(::open(node.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  co_return open.fd >= 0;
}

QCoro::Task<> DeviceNodeThermalPrinter::print(ThermalPrinterDevice device, QByteArray bytes) {
  requireUsb(device.connection, QStringLiteral("print"));
  const QString node = nodeFor(device.address);
  if (node.isEmpty()) {
    throw RuntimeException(QStringLiteral("No printer device at ") + device.address, kClass, QStringLiteral("print"));
  }
  Node open(::open(node.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (open.fd < 0) throw RuntimeException(systemError(), kClass, QStringLiteral("print"));
  // Has to happen before the first write, or the terminal settings could alter the first bytes of
  // the job.
  makeRaw(open.fd);
  // Non-blocking, so that a printer that stops taking bytes never freezes the UI thread.
  QDeadlineTimer deadline(writeTimeoutMs_);
  // A write may take only part of the data. If 4096 of 10000 bytes are taken, the next write
  // starts at 4096 with 5904 left.
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(open.fd, bytes.constData() + sent, size_t(bytes.size() - sent));
    if (n > 0) {
      sent += n;
      continue;
    }
    // A full buffer or an interrupting signal is no failure; those cases fall through to the wait
    // and are tried again.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      throw RuntimeException(systemError(), kClass, QStringLiteral("print"));
    }
    // The limit runs from the start of the job but is checked only when a write makes no progress,
    // so a job that keeps moving is not cut off. Part of the job may already be printed when this
    // throws.
    if (deadline.hasExpired()) {
      throw RuntimeException(QStringLiteral("The printer did not take the job"), kClass, QStringLiteral("print"));
    }
    // Suspends the coroutine so the event loop keeps running between attempts.
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
  }
}
