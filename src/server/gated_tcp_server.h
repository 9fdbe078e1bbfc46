#pragma once

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QTcpServer>

#include <map>
#include <memory>

#include "core/clock.h"
#include "server/listener_limits.h"

class QTcpSocket;

// A listener whose connections must prove themselves in time. Every accepted
// connection starts waiting: it has the time limit to complete its handshake
// or request, after which it is closed; of the waiting connections at most
// the bound are kept, and a new one beyond it closes the oldest (a terminal
// completes its request within milliseconds, so only a connection that holds
// its place without speaking is pushed out). The server that reads the
// connection calls pass() when the handshake or request is complete, and
// wait() again when it waits for the next one.
//
// It keeps no more connections than the limits allow from one peer address
// and in all: a new connection past them is closed at once.
class GatedTcpServer : public QTcpServer {
 public:
  explicit GatedTcpServer(ListenerLimits limits, QObject* parent = nullptr);
  ~GatedTcpServer() override;

  void wait(QTcpSocket* socket);
  void pass(QTcpSocket* socket);
  int waitingConnections() const;
  // The connections that are open now.
  int connections() const;

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  struct Waiting {
    ListenerLimits limits;
    quint64 nextTicket = 0;
    QHash<QTcpSocket*, quint64> tickets;
    std::map<quint64, QPointer<QTcpSocket>> byAge;
    // The deadline of each waiting connection: a new wait replaces it, and
    // a connection that passes, closes or goes releases it, so no timer
    // outlives the wait it limits.
    std::map<QTcpSocket*, std::unique_ptr<Clock::Alarm>> deadlines;
    // The open connections, in all and per peer address.
    int open = 0;
    QHash<QHostAddress, int> openByPeer;
    void drop(QTcpSocket* socket);
  };
  void watch(QTcpSocket* socket);

  // Shared with the connections' signals, which may outlive the listener.
  std::shared_ptr<Waiting> waiting_;
};
