#include "hardware/printer/printer_lan.h"

#include <QTimer>

#include <coroutine>

#include <qcoro/qcoroabstractsocket.h>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/esc_pos_stream.h"
#include "hardware/printer/printer_status.h"

namespace {

const QString kClass = QStringLiteral("PrinterLan");

LanConnection newConnection() {
  return LanConnection(new QTcpSocket(), [](QTcpSocket* socket) { socket->deleteLater(); });
}

// Resumes on the first of: connected, a socket error (a refusal comes back
// at once) or the time-out. Its state lives apart, as the awaiter is moved.
// The awaiter, kept in the waiting coroutine's frame, is the state's only
// owner: the connections hold it weakly, since the timer's own connection
// holding it would keep the state and its timer alive for ever.
class ConnectAwaiter {
 public:
  ConnectAwaiter(QTcpSocket& socket, qint64 timeoutMs) : state_(std::make_shared<State>(socket, timeoutMs)) {}

  bool await_ready() const {
    const auto status = state_->socket.state();
    return status == QAbstractSocket::ConnectedState || status == QAbstractSocket::UnconnectedState;
  }
  void await_suspend(std::coroutine_handle<> handle) {
    state_->handle = handle;
    const std::weak_ptr<State> watched = state_;
    auto finish = [watched] {
      const std::shared_ptr<State> state = watched.lock();
      if (!state) return;
      QObject::disconnect(state->connected);
      QObject::disconnect(state->failed);
      state->timer.stop();
      if (auto waiting = std::exchange(state->handle, nullptr)) waiting.resume();
    };
    State* state = state_.get();
    state->connected = QObject::connect(&state->socket, &QTcpSocket::connected, &state->timer, finish);
    state->failed = QObject::connect(&state->socket, &QTcpSocket::errorOccurred, &state->timer, finish);
    state->timer.setSingleShot(true);
    QObject::connect(&state->timer, &QTimer::timeout, &state->timer, finish);
    state->timer.start(int(state->timeoutMs));
  }
  bool await_resume() const { return state_->socket.state() == QAbstractSocket::ConnectedState; }

 private:
  struct State {
    State(QTcpSocket& socket, qint64 timeoutMs) : socket(socket), timeoutMs(timeoutMs) {}
    QTcpSocket& socket;
    qint64 timeoutMs;
    QTimer timer;
    QMetaObject::Connection connected;
    QMetaObject::Connection failed;
    std::coroutine_handle<> handle;
  };
  std::shared_ptr<State> state_;
};

}  // namespace

PrinterLan::PrinterLan(BottomStatusBarStream& statusBar, Options options)
    : statusBar_(statusBar), options_(std::move(options)) {
  if (!options_.clock) options_.clock = Clock::shared();
}

QCoro::Task<bool> PrinterLan::connectOnce(QTcpSocket& socket, const QString& ip, int port) {
  socket.abort();
  socket.connectToHost(ip, quint16(port));
  const bool connected = co_await ConnectAwaiter(socket, options_.connectTimeoutMs);
  if (!connected) socket.abort();
  co_return connected;
}

QCoro::Task<LanConnection> PrinterLan::connectLan(QString ip, int port, bool attempt) {
  std::exception_ptr failure;
  try {
    LanConnection connection = newConnection();
    bool connected = co_await connectOnce(*connection, ip, port);
    if (!connected && attempt) {
      // Told before the wait: the operator learns of the failed connection
      // when it fails.
      postPrinterStatus(statusBar_,
                        {.statusType = PrinterStatusType::connect,
                         .detail = printerRetryText(ip + QStringLiteral(": ") + QString::number(port)),
                         .retrying = true},
                        kRetryNoticeMs);
      co_await options_.clock->sleep(options_.retryDelayMs);
      connected = co_await connectOnce(*connection, ip, port);
    }
    if (connected) co_return connection;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), options_.className, QStringLiteral("connectLan"));
  }
  co_return LanConnection();
}

QCoro::Task<bool> PrinterLan::writeAndClose(LanConnection connection, QByteArray bytes, qint64 timeoutMs,
                                            QString className, QString method) {
  QString failure;
  if (!connection || connection->state() != QAbstractSocket::ConnectedState) {
    failure = QStringLiteral("The printer connection is closed");
  } else if (connection->write(bytes) != bytes.size()) {
    failure = connection->errorString();
  } else {
    while (connection->bytesToWrite() > 0) {
      const auto written = co_await qCoro(*connection).waitForBytesWritten(std::chrono::milliseconds(timeoutMs));
      if (!written.has_value()) {
        failure = connection->errorString();
        break;
      }
    }
  }
  if (connection) connection->disconnectFromHost();
  if (failure.isEmpty()) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), className, method);
  co_return false;
}

QByteArray PrinterLan::pictureStrips(const QByteArray& picture, std::optional<AppPrinterPaperSize> paperSize) {
  const auto decoded = PrintImage::decodePng(picture);
  if (!decoded) return {};
  QByteArray bytes;
  bool first = true;
  for (const PrintImage& strip : AppPrinterFunctions::cutImage(*decoded, paperSize)) {
    bytes.append(EscPosStream::bitImage(strip, first));
    first = false;
  }
  return bytes;
}

void PrinterLan::writePictureStrips(QTcpSocket& connection, const QByteArray& picture,
                                    std::optional<AppPrinterPaperSize> paperSize, const QString& className) {
  // One write: the socket sends each written piece on its own.
  const QByteArray bytes = pictureStrips(picture, paperSize);
  if (!bytes.isEmpty() && connection.write(bytes) != bytes.size()) {
    throw RuntimeException(connection.errorString(), className, QStringLiteral("print"));
  }
}

QCoro::Task<bool> PrinterLan::printLan(int codePage, std::optional<QByteArray> picture, QStringList lines,
                                       QString fontSize, std::optional<AppPrinterPaperSize> paperSize,
                                       LanConnection connection) {
  if (picture) {
    const QByteArray strips = pictureStrips(*picture, paperSize);
    if (strips.isEmpty()) {
      co_return co_await writeAndClose(connection, EscPosStream::kCut, options_.connectTimeoutMs, kClass,
                                       QStringLiteral("print"));
    }
    // The strips and the cut in one write; a connection that takes no strip
    // throws, as a strip written on its own did.
    const QByteArray bytes = strips + EscPosStream::kCut;
    if (connection->write(bytes) != bytes.size()) {
      throw RuntimeException(connection->errorString(), kClass, QStringLiteral("print"));
    }
    // Waits until they are out, then closes.
    co_return co_await writeAndClose(connection, QByteArray(), options_.connectTimeoutMs, kClass,
                                     QStringLiteral("print"));
  }
  const QByteArray bytes = EscPosStream::textJob(
      {.codePage = codePage, .lines = lines, .fontSize = fontSize, .paperSize = paperSize,
       .printedDateTime = options_.printedDateTime});
  co_return co_await writeAndClose(connection, bytes, options_.connectTimeoutMs, kClass, QStringLiteral("print"));
}

QCoro::Task<bool> PrinterLan::openCashDrawer(LanConnection connection) {
  co_return co_await writeAndClose(connection, EscPosStream::kDrawerPulse, options_.connectTimeoutMs, kClass,
                                   QStringLiteral("openCashDrawer"));
}
