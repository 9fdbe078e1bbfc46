#pragma once

// A listener that answers every HTTP request with fixed bytes: what the
// venue server's rates are held against. It parses no more than the head's
// end and the body's length, and writes each answer in one go without the
// delayed-acknowledgement wait.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace BareHttp {

inline qsizetype contentLength(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    if (line.toLower().startsWith("content-length:")) return line.mid(15).trimmed().toLongLong();
  }
  return 0;
}

class Server : public QTcpServer {
 public:
  QByteArray answer;
  virtual QByteArray reply() const { return answer; }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
      buffer->append(socket->readAll());
      qsizetype end;
      while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
        const qsizetype length = contentLength(buffer->left(end));
        if (buffer->size() < end + 4 + length) return;
        buffer->remove(0, end + 4 + length);
        socket->write(reply());
      }
    });
  }
};

}  // namespace BareHttp
