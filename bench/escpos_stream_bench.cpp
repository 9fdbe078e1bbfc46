// The ESC/POS stream of the 100-line payment receipt: built alone, and built
// and written through the driver to a network printer on loopback, beside a
// bare QTcpSocket that connects, writes the same bytes and closes, no code of
// the terminal between. Both run inside one coroutine on the running event
// loop, as the terminal's print jobs do, taking turns job by job so that a
// busy moment falls on both alike; each job ends when the printer has seen
// the connection close. A third write, blocking and without the event loop
// (plain socket calls: connect, send, close), is printed beside as the
// floor of the write itself; the event loop's own turns make up most of the
// difference between it and the bare socket. Run it from the build tree:
//   bench/escpos_stream_bench
// Goals: the build under 1 ms; a job through the driver within 1.3 times the
// bare write (medians of every job). The program fails when one is missed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <qcoro/qcorotask.h>
#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcorotimer.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/status/bottom_status_bar_stream.h"
#include "hardware/printer/esc_pos_stream.h"
#include "hardware/printer/printer_lan.h"
#include "payment_receipt_profile.h"

namespace {

constexpr int kJobs = 2000;
constexpr int kBuilds = 5000;

const QStringList& receiptLines() {
  static const QStringList lines = [] {
    ReceiptTemplateProfile profile;
    return profile.lines();
  }();
  return lines;
}

EscPosStream::TextJob job() {
  return {.codePage = 17,
          .lines = receiptLines(),
          .fontSize = QStringLiteral("1"),
          .paperSize = AppPrinterPaperSize::mm80,
          .printedDateTime = [] { return QStringLiteral("03/05/2025 02:07:09 PM"); }};
}

// A printer that reads everything and counts the connections its peers
// closed, with the bytes of the last one.
class PrinterSink {
 public:
  PrinterSink() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto* bytes = new QByteArray;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, bytes] { *bytes += socket->readAll(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, bytes] {
          *bytes += socket->readAll();
          last_ = *bytes;
          delete bytes;
          ++closed_;
          socket->deleteLater();
        });
      }
    });
  }
  quint16 port() const { return server_.serverPort(); }
  int closed() const { return closed_; }
  const QByteArray& last() const { return last_; }

  // Lets the event loop run until `count` connections have closed.
  QCoro::Task<bool> closedReaches(int count) const {
    QElapsedTimer limit;
    limit.start();
    while (closed_ < count) {
      if (limit.elapsed() > 5000) co_return false;
      co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    co_return true;
  }

 private:
  QTcpServer server_;
  int closed_ = 0;
  QByteArray last_;
};

QCoro::Task<bool> bareJob(quint16 port, const QByteArray& stream) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!co_await qCoro(socket).waitForConnected(std::chrono::milliseconds(5000))) co_return false;
  if (socket.write(stream) != stream.size()) co_return false;
  while (socket.bytesToWrite() > 0) {
    if (!co_await qCoro(socket).waitForBytesWritten(std::chrono::milliseconds(5000))) co_return false;
  }
  socket.disconnectFromHost();
  co_return true;
}

// Connects, sends every byte and closes with plain blocking calls; the
// printer's accept and read wait for the event loop afterwards.
bool blockingJob(quint16 port, const QByteArray& stream) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  for (qsizetype sent = 0; ok && sent < stream.size();) {
    const ssize_t n = ::send(fd, stream.constData() + sent, size_t(stream.size() - sent), MSG_NOSIGNAL);
    ok = n > 0;
    sent += n;
  }
  ::close(fd);
  return ok;
}

qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  qint64 driverNs = 0;
  qint64 bareNs = 0;
  qint64 blockingNs = 0;
  bool ok = false;
};

QCoro::Task<Figures> jobs() {
  PrinterSink printer;
  const EscPosStream::TextJob receipt = job();
  PrinterLan lan(BottomStatusBarStream::instance(), {.printedDateTime = receipt.printedDateTime});
  const QByteArray stream = EscPosStream::textJob(receipt);
  std::vector<qint64> driver, bare, blocking;
  Figures figures;
  int closed = 0;
  for (int i = -20; i < kJobs; ++i) {  // the first twenty warm up
    QElapsedTimer timer;
    timer.start();
    const LanConnection connection = co_await lan.connectLan(QStringLiteral("127.0.0.1"), printer.port(), false);
    if (!connection || !co_await lan.printLan(receipt.codePage, std::nullopt, receipt.lines, receipt.fontSize,
                                              receipt.paperSize, connection) ||
        !co_await printer.closedReaches(++closed) || printer.last() != stream) {
      std::fprintf(stderr, "the printer did not get the driver's job\n");
      co_return figures;
    }
    const qint64 driverTime = timer.nsecsElapsed();
    timer.restart();
    if (!co_await bareJob(printer.port(), stream) || !co_await printer.closedReaches(++closed)) {
      std::fprintf(stderr, "the printer did not get the bare write\n");
      co_return figures;
    }
    const qint64 bareTime = timer.nsecsElapsed();
    timer.restart();
    if (!blockingJob(printer.port(), stream)) {
      std::fprintf(stderr, "the printer did not take the blocking write\n");
      co_return figures;
    }
    const qint64 blockingTime = timer.nsecsElapsed();
    if (!co_await printer.closedReaches(++closed) || printer.last() != stream) {
      std::fprintf(stderr, "the printer did not get the blocking write\n");
      co_return figures;
    }
    if (i < 0) continue;
    driver.push_back(driverTime);
    bare.push_back(bareTime);
    blocking.push_back(blockingTime);
  }
  figures = {median(driver), median(bare), median(blocking), true};
  co_return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const EscPosStream::TextJob receipt = job();
  std::vector<qint64> builds;
  qsizetype bytes = 0;
  for (int i = 0; i < kBuilds; ++i) {
    QElapsedTimer timer;
    timer.start();
    const QByteArray stream = EscPosStream::textJob(receipt);
    builds.push_back(timer.nsecsElapsed());
    bytes = stream.size();
  }
  const qint64 build = median(builds);
  const Figures f = QCoro::waitFor(jobs());
  if (!f.ok) return 1;
  const double ratio = static_cast<double>(f.driverNs) / f.bareNs;
  std::printf("receipt: %lld lines, %lld bytes; medians of %d builds and of %d jobs each way\n",
              static_cast<long long>(receipt.lines.size()), static_cast<long long>(bytes), kBuilds, kJobs);
  std::printf("build alone          %9.1f us  (goal under 1000 us)%s\n", build / 1e3,
              build < 1'000'000 ? "" : "  MISSED");
  std::printf("blocking bare write  %9.1f us  (no event loop; the driver against it %.2f)\n", f.blockingNs / 1e3,
              static_cast<double>(f.driverNs) / f.blockingNs);
  std::printf("bare write           %9.1f us  (on the event loop, as the driver)\n", f.bareNs / 1e3);
  std::printf("through the driver   %9.1f us  ratio %.2f (goal at most 1.30)%s\n", f.driverNs / 1e3, ratio,
              ratio <= 1.3 ? "" : "  MISSED");
  return build < 1'000'000 && ratio <= 1.3 ? 0 : 1;
}
