/*
 * Runs a WebSocket server on loopback that logs each client's URL, authorization and texts. Texts
 * go out in three ways: push() to all open clients, a pong to the client that pinged, and a relay
 * to other clients of the same account. Clients are held as guarded pointers, since each deletes
 * itself after it disconnects. kill() ends the server and its clients but keeps the logs, so
 * counts can still be read afterwards.
 */
#include "support/simulated_socket_endpoint.h"

#include <QHostAddress>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

SimulatedSocketEndpoint::SimulatedSocketEndpoint() = default;
SimulatedSocketEndpoint::~SimulatedSocketEndpoint() { kill(); }

bool SimulatedSocketEndpoint::start(quint16 port) {
  server_ = std::make_unique<QWebSocketServer>(QStringLiteral("Simulated back office"),
                                               QWebSocketServer::NonSecureMode);
  // On failure port_ keeps its former value, so url() is meaningful only after a start that
  // returned true.
  if (!server_->listen(QHostAddress::LocalHost, port)) return false;
  port_ = server_->serverPort();
  QWebSocketServer* raw = server_.get();
  QObject::connect(raw, &QWebSocketServer::newConnection, this, [this, raw]() {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QWebSocket* client = raw->nextPendingConnection()) {
      // A pending socket is a child of the server, which would delete it in kill() before it could
      // be aborted; the endpoint takes it over.
      client->setParent(this);
      connections_ << client->requestUrl();
      authorizations_ << client->request().rawHeader("Authorization");
      clients_ << QPointer<QWebSocket>(client);
      QObject::connect(client, &QWebSocket::textMessageReceived, this, [this, client](const QString& text) {
        received_ << text;
        // A text containing "Ping", in this exact case, is logged but never relayed, even when
        // ping answers are off. The flags are read at each message, so they can change while
        // clients are connected.
        const bool ping = text.contains(QLatin1String("Ping"));
        if (answerPings_ && ping) client->sendTextMessage(pong_);
        if (relay_ && !ping) relayFrom(client, text);
      });
      QObject::connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
    }
  });
  return true;
}

void SimulatedSocketEndpoint::kill() {
  // The server goes first so that no new client joins during the loop. abort() cuts the connection
  // without a closing handshake, as a crash would. Deletion is deferred, so the loop can finish
  // with the sockets still there.
  if (server_) server_->close();
  server_.reset();
  for (const QPointer<QWebSocket>& client : clients_) {
    if (client) client->abort();
  }
  clients_.clear();
}

QString SimulatedSocketEndpoint::url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(port_); }

// Counts texts, not occurrences: one text that contains the words twice counts once.
int SimulatedSocketEndpoint::receivedCount(const QString& containing) const {
  int count = 0;
  for (const QString& text : received_) count += text.contains(containing) ? 1 : 0;
  return count;
}

int SimulatedSocketEndpoint::openClients() const {
  int count = 0;
  for (const QPointer<QWebSocket>& client : clients_) {
    if (client && client->state() == QAbstractSocket::ConnectedState) ++count;
  }
  return count;
}

void SimulatedSocketEndpoint::push(const QString& text) {
  for (const QPointer<QWebSocket>& client : clients_) {
    if (client && client->state() == QAbstractSocket::ConnectedState) client->sendTextMessage(text);
  }
}

void SimulatedSocketEndpoint::push(const Json& message) { push(json::dump(message)); }

void SimulatedSocketEndpoint::relayFrom(QWebSocket* sender, const QString& text) {
  // The account is the "accid" value in the URL the client connected with. If A and B came with
  // accid=5 and C with accid=6, a text from A reaches only B. Clients without the value form one
  // group of their own.
  const auto account = [](const QWebSocket* client) {
    return QUrlQuery(client->requestUrl()).queryItemValue(QStringLiteral("accid"));
  };
  const QString from = account(sender);
  for (const QPointer<QWebSocket>& client : clients_) {
    if (client && client != sender && client->state() == QAbstractSocket::ConnectedState &&
        account(client) == from)
      client->sendTextMessage(text);
  }
}

// The pong is sent word for word, whatever the ping said.
void SimulatedSocketEndpoint::answerPings(bool on, QString pong) {
  answerPings_ = on;
  pong_ = std::move(pong);
}
