#pragma once

#include <QHostAddress>

#include <memory>

#include <qcoro/qcorotask.h>

class QWebSocketServer;

// The push server by which this terminal, as the venue's local server,
// pushes messages to the client terminals. It listens on all interfaces.
// Until the push channel checks its clients' tokens, a client that connects
// is closed at once, so that no unchecked peer stays connected.
class SocketServer {
 public:
  static constexpr quint16 kDefaultPort = 36501;

  static SocketServer& instance();
  ~SocketServer();

  // True once listening; false, without throwing, when the port cannot be
  // bound. Port 0 takes a free port.
  QCoro::Task<bool> startServer(quint16 port = kDefaultPort, QHostAddress address = QHostAddress::Any);
  void stopServer();

  bool isListening() const;
  // The port listened on; 0 when not listening.
  quint16 port() const;

 private:
  SocketServer();

  std::unique_ptr<QWebSocketServer> server_;
};
