#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

#include "core/json/json.h"

class QWebSocket;
class QWebSocketServer;

// The back office's WebSocket channel on 127.0.0.1 (random port): keeps
// every text it receives and the address and headers of every connection,
// and pushes texts to the connected clients. It answers pings only when told.
class SimulatedSocketEndpoint : public QObject {
 public:
  SimulatedSocketEndpoint();
  ~SimulatedSocketEndpoint() override;

  bool start(quint16 port = 0);
  // Stops listening and drops every client without a close handshake.
  void kill();
  quint16 port() const { return port_; }
  QString url() const;  // "ws://127.0.0.1:<port>"

  const QStringList& received() const { return received_; }
  int receivedCount(const QString& containing) const;
  void clearReceived() { received_.clear(); }
  // The address each client connected to, in order.
  const QList<QUrl>& connections() const { return connections_; }
  const QList<QByteArray>& authorizations() const { return authorizations_; }
  int openClients() const;

  void push(const QString& text);
  void push(const Json& message);

  // Answers every text containing "Ping" with `pong`.
  void answerPings(bool on, QString pong = QStringLiteral("{\"data\":[\"Pong\"]}"));
  // Hands every text but a ping on to the other clients of the sender's
  // account (the "accid" of the address each connected to), as the back
  // office's channel does: a till's messages reach the venue's displays.
  void relayBetweenClients(bool on) { relay_ = on; }

 private:
  std::unique_ptr<QWebSocketServer> server_;
  QList<QPointer<QWebSocket>> clients_;
  QStringList received_;
  QList<QUrl> connections_;
  QList<QByteArray> authorizations_;
  quint16 port_ = 0;
  bool answerPings_ = false;
  bool relay_ = false;
  QString pong_;

  void relayFrom(QWebSocket* sender, const QString& text);
};
