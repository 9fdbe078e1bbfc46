#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

#include "core/json/json.h"

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// A Netevia pin pad on 127.0.0.1, listening for TCP and for WebSocket
// clients on ports of their own. It keeps every message it receives and
// answers each with the script's writes, sent one by one (so that an
// answer split over two writes arrives in two parts, and two answers in
// one write arrive together), then closes the connection when told to.
// Without a script, or with no writes, it stays silent.
class FakePinPad {
 public:
  struct Reply {
    std::vector<QByteArray> writes;
    bool close = false;
  };
  using Script = std::function<Reply(const Json& message)>;

  FakePinPad();
  ~FakePinPad();

  // Listens on both ports (any free ones unless given); false when a port
  // could not be bound.
  bool start(quint16 tcpPort = 0, quint16 webSocketPort = 0);
  quint16 tcpPort() const;
  quint16 webSocketPort() const;

  void answer(Script script) { script_ = std::move(script); }
  // Received messages, in order, over either transport.
  const std::vector<Json>& received() const { return received_; }
  void clear() { received_.clear(); }
  // Connections the client closed or that were cut.
  int closedConnections() const { return closed_; }
  int connections() const { return connections_; }

 private:
  void acceptTcp();
  void acceptWebSocket();
  void take(const QByteArray& bytes, QByteArray& buffer, const std::function<void(const Reply&)>& send);
  void closed();

  QTcpServer tcp_;
  std::unique_ptr<QWebSocketServer> webSocket_;
  Script script_;
  std::vector<Json> received_;
  int connections_ = 0;
  int closed_ = 0;
};
