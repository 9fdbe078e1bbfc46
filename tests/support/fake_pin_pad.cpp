#include "support/fake_pin_pad.h"

#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {

// The writes of one reply go out one per turn of the event loop, a little
// apart, so that the client reads them separately.
constexpr int kWriteSpacingMs = 20;

void sendInTurn(const FakePinPad::Reply& reply, QObject* peer, std::function<void(const QByteArray&)> write,
                std::function<void()> close) {
  int delay = 0;
  for (const QByteArray& bytes : reply.writes) {
    QTimer::singleShot(delay, peer, [write, bytes] { write(bytes); });
    delay += kWriteSpacingMs;
  }
  if (reply.close) QTimer::singleShot(delay, peer, close);
}

}  // namespace

FakePinPad::FakePinPad()
    : webSocket_(std::make_unique<QWebSocketServer>(QStringLiteral("pin pad"), QWebSocketServer::NonSecureMode)) {
  QObject::connect(&tcp_, &QTcpServer::newConnection, [this] { acceptTcp(); });
  QObject::connect(webSocket_.get(), &QWebSocketServer::newConnection, [this] { acceptWebSocket(); });
}

FakePinPad::~FakePinPad() {
  tcp_.close();
  webSocket_->close();
}

bool FakePinPad::start(quint16 tcpPort, quint16 webSocketPort) {
  return tcp_.listen(QHostAddress::LocalHost, tcpPort) &&
         webSocket_->listen(QHostAddress::LocalHost, webSocketPort);
}

quint16 FakePinPad::tcpPort() const { return tcp_.serverPort(); }

quint16 FakePinPad::webSocketPort() const { return webSocket_->serverPort(); }

void FakePinPad::closed() { ++closed_; }

void FakePinPad::take(const QByteArray& bytes, QByteArray& buffer, const std::function<void(const Reply&)>& send) {
  buffer.append(bytes);
  const Json message = Json::parse(buffer.toStdString(), nullptr, false);
  if (message.is_discarded()) return;
  buffer.clear();
  received_.push_back(message);
  if (script_) send(script_(message));
}

void FakePinPad::acceptTcp() {
  while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
    ++connections_;
    auto buffer = std::make_shared<QByteArray>();
    QPointer<QTcpSocket> alive(socket);
    const auto send = [socket, alive](const Reply& reply) {
      sendInTurn(
          reply, socket,
          [alive](const QByteArray& bytes) {
            if (!alive) return;
            alive->write(bytes);
            alive->flush();
          },
          [alive] {
            if (alive) alive->disconnectFromHost();
          });
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [this, socket, buffer, send] { take(socket->readAll(), *buffer, send); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
      closed();
      socket->deleteLater();
    });
  }
}

void FakePinPad::acceptWebSocket() {
  while (QWebSocket* socket = webSocket_->nextPendingConnection()) {
    ++connections_;
    auto buffer = std::make_shared<QByteArray>();
    QPointer<QWebSocket> alive(socket);
    const auto send = [socket, alive](const Reply& reply) {
      sendInTurn(
          reply, socket,
          [alive](const QByteArray& bytes) {
            if (alive) alive->sendTextMessage(QString::fromUtf8(bytes));
          },
          [alive] {
            if (alive) alive->close();
          });
    };
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [this, buffer, send](const QString& text) { take(text.toUtf8(), *buffer, send); });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [this, socket] {
      closed();
      socket->deleteLater();
    });
  }
}
