#include "support/fake_network_printer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>

FakeNetworkPrinter::FakeNetworkPrinter(quint16 port) : port_(port) {
  QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
  listen();
}

FakeNetworkPrinter::~FakeNetworkPrinter() { server_.close(); }

void FakeNetworkPrinter::listen() {
  if (server_.isListening()) return;
  // The same port again, so that a refused printer comes back where it was.
  if (server_.listen(QHostAddress::LocalHost, port_)) port_ = server_.serverPort();
}

void FakeNetworkPrinter::setMode(Mode mode) {
  mode_ = mode;
  if (mode == Mode::refuse) {
    server_.close();
  } else {
    listen();
  }
}

void FakeNetworkPrinter::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    auto bytes = std::make_shared<QByteArray>();
    received_ << bytes;
    if (mode_ == Mode::stall) {
      socket->setReadBufferSize(1);
      socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1);
    }
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, bytes] {
      if (mode_ != Mode::stall) bytes->append(socket->readAll());
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, bytes] {
      bytes->append(socket->readAll());
      ++closed_;
      if (!bytes->isEmpty()) jobs_ << *bytes;
      if (onJob_ && !bytes->isEmpty()) onJob_(*bytes);
      socket->deleteLater();
    });
    if (!statusAnswer_.isEmpty()) socket->write(statusAnswer_);
  }
}

bool FakeNetworkPrinter::waitForJobs(int count, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (jobs_.size() < count && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return jobs_.size() >= count;
}

bool FakeNetworkPrinter::waitForClosedConnections(int count, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (closed_ < count && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return closed_ >= count;
}
