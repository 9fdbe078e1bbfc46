#include "hardware/terminal/netevia_pin_pad/terminal_socket_connect.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include "core/async/guarded.h"
#include "core/clock.h"

struct TerminalSocketConnect::Wake {
  TerminalSocketConnect* connection;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { connection->waiter_ = handle; }
  void await_resume() const noexcept {}
};

TerminalSocketConnect::TerminalSocketConnect(QString host, int port)
    : host_(std::move(host)), port_(port), isWebSocket_(isWebSocketAddress(host_)),
      guard_(std::make_unique<QObject>()) {}

TerminalSocketConnect::~TerminalSocketConnect() {
  guard_.reset();
  // Sockets may be inside one of their own signals: they go when it returns.
  if (socket_) socket_.release()->deleteLater();
  if (webSocketClient_) webSocketClient_.release()->deleteLater();
}

bool TerminalSocketConnect::isWebSocketAddress(const QString& host) {
  const QString scheme = host.trimmed().section(QStringLiteral("://"), 0, 0).toLower();
  return host.contains(QStringLiteral("://")) && (scheme == QLatin1String("ws") || scheme == QLatin1String("wss"));
}

void TerminalSocketConnect::wake() {
  if (!waiter_) return;
  // Resumed from the event loop, never from inside a socket's own signal.
  QMetaObject::invokeMethod(
      guard_.get(),
      [this]() {
        if (auto waiting = std::exchange(waiter_, nullptr)) waiting.resume();
      },
      Qt::QueuedConnection);
}

void TerminalSocketConnect::received(const QByteArray& bytes) {
  for (Json& message : framer_.feed(bytes)) inbox_.push_back(std::move(message));
  wake();
}

void TerminalSocketConnect::ended(const QString& failure) {
  if (ended_) return;
  ended_ = true;
  if (!closed_ && failure_.isEmpty()) failure_ = failure;
  wake();
}

QCoro::Task<bool> TerminalSocketConnect::open() {
  opening_ = true;
  QObject* guard = guard_.get();
  if (isWebSocket_) {
    webSocketClient_ = std::make_unique<QWebSocket>();
    QWebSocket* ws = webSocketClient_.get();
    QObject::connect(ws, &QWebSocket::connected, guard, [this] {
      connected_ = true;
      wake();
    });
    QObject::connect(ws, &QWebSocket::textMessageReceived, guard,
                     [this](const QString& text) { received(text.toUtf8()); });
    QObject::connect(ws, &QWebSocket::binaryMessageReceived, guard,
                     [this](const QByteArray& bytes) { received(bytes); });
    QObject::connect(ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), guard, [this, ws](QAbstractSocket::SocketError error) {
      ended(error == QAbstractSocket::RemoteHostClosedError ? QString() : ws->errorString());
    });
    QObject::connect(ws, &QWebSocket::disconnected, guard, [this] { ended(QString()); });
    ws->open(QUrl(host_ + QLatin1Char(':') + QString::number(port_)));
  } else {
    socket_ = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = socket_.get();
    QObject::connect(socket, &QTcpSocket::connected, guard, [this] {
      connected_ = true;
      wake();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, guard, [this, socket] { received(socket->readAll()); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, guard, [this, socket](QAbstractSocket::SocketError error) {
      if (socket->bytesAvailable() > 0) received(socket->readAll());
      ended(error == QAbstractSocket::RemoteHostClosedError ? QString() : socket->errorString());
    });
    QObject::connect(socket, &QTcpSocket::disconnected, guard, [this, socket] {
      if (socket->bytesAvailable() > 0) received(socket->readAll());
      ended(QString());
    });
    socket->connectToHost(host_, quint16(port_));
  }
  auto timedOut = std::make_shared<bool>(false);
  std::weak_ptr<bool> flag = timedOut;
  QPointer<QObject> alive(guard);
  spawnGuarded(
      [flag, alive, this]() -> QCoro::Task<> {
        co_await Clock::instance().sleep(kConnectTimeoutMs);
        const auto set = flag.lock();
        if (!set || !alive) co_return;
        *set = true;
        wake();
      },
      QStringLiteral("TerminalSocketConnect"), QStringLiteral("connectTimeout"));
  while (!connected_ && !ended_ && !*timedOut) co_await Wake{this};
  opening_ = false;
  if (connected_ && !ended_) co_return true;
  if (failure_.isEmpty()) failure_ = QStringLiteral("Connection timed out");
  connected_ = false;
  closed_ = true;
  if (socket_) socket_->abort();
  if (webSocketClient_) webSocketClient_->abort();
  co_return false;
}

void TerminalSocketConnect::write(const QByteArray& text) {
  if (socket_) socket_->write(text);
  if (webSocketClient_) webSocketClient_->sendTextMessage(QString::fromUtf8(text));
}

QCoro::Task<std::optional<Json>> TerminalSocketConnect::next() {
  while (true) {
    if (closed_) co_return std::nullopt;
    if (!inbox_.empty()) {
      Json message = std::move(inbox_.front());
      inbox_.pop_front();
      co_return message;
    }
    if (ended_) co_return std::nullopt;
    co_await Wake{this};
  }
}

void TerminalSocketConnect::close() {
  if (closed_) return;
  closed_ = true;
  if (socket_) socket_->abort();
  if (webSocketClient_) webSocketClient_->abort();
  wake();
}
