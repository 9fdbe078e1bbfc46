/*
 * Runs one process-wide WebSocket server and turns away each peer that connects with the
 * policy-violation close code.
 */
#include "data/sources/socket/socket_server.h"

#include <QWebSocket>
#include <QWebSocketServer>

SocketServer& SocketServer::instance() {
  static SocketServer server;
  return server;
}

SocketServer::SocketServer() = default;
SocketServer::~SocketServer() = default;

QCoro::Task<bool> SocketServer::startServer(quint16 port, QHostAddress address) {
  // Frees the port first, so a restart on the same one can bind; a failed start therefore leaves
  // no server running.
  stopServer();
  auto server = std::make_unique<QWebSocketServer>(QStringLiteral("Velmar POS"), QWebSocketServer::NonSecureMode);
  if (!server->listen(address, port)) co_return false;
  QWebSocketServer* raw = server.get();
  QObject::connect(raw, &QWebSocketServer::newConnection, raw, [raw]() {
    // Takes clients until none is pending. Each would otherwise live as long as the server, its
    // parent, so it deletes itself once disconnected.
    while (QWebSocket* client = raw->nextPendingConnection()) {
      QObject::connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
      client->close(QWebSocketProtocol::CloseCodePolicyViolated);
    }
  });
  server_ = std::move(server);
  co_return true;
}

void SocketServer::stopServer() {
  if (server_) server_->close();
  server_.reset();
}

bool SocketServer::isListening() const { return server_ && server_->isListening(); }

quint16 SocketServer::port() const { return isListening() ? server_->serverPort() : 0; }
