#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "server/listener_limits.h"

class ChangeStreams;
class GatedTcpServer;
class LocalDB;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// The push server by which this terminal, as the venue's local server,
// pushes messages to its client terminals. It listens on all interfaces, as
// the venue's terminals need, but keeps a client only when its handshake
// carries "Authorization: Bearer <token>" with a token that the local server
// accepts; any other client is closed at once and hears nothing. A request
// that is not a WebSocket upgrade is answered with 400. A connection that
// has not sent its whole upgrade request within the listener's time limit is
// closed. Each client is kept with the token it was admitted with, and what
// it sends is handed on with that token, so that a receiver can tell which
// connection spoke whatever the message says of itself. A client message
// over the listener's message limit closes that client's channel with 1009;
// a client that leaves more than the unsent limit unread is dropped. Each
// message of a client is handed on only while its token still holds; one
// whose token ended is closed.
class SocketServer {
 public:
  static constexpr quint16 kDefaultPort = 36501;
  // The source that the dispatcher receives for messages of client terminals.
  static constexpr const char* kClientSource = "0.0.0.0";

  // `sender` is the token the client's connection was admitted with.
  using MessageHandler = std::function<void(QString message, QString source, QString sender)>;
  // Answers whether the local server issued the token; it may wait for the
  // local database.
  using TokenValidator = std::function<QCoro::Task<bool>(QString token)>;

  // `db` holds the tokens that the clients are admitted with; `changes`
  // hears of the screens that a message for the clients concerns. Both
  // outlive the server.
  SocketServer(LocalDB& db, ChangeStreams& changes);
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // True once listening; false, without throwing, when the port cannot be
  // bound (a counted socket failure). Port 0 takes a free port.
  QCoro::Task<bool> startServer(quint16 port = kDefaultPort, QHostAddress address = QHostAddress::Any,
                                ListenerLimits limits = {});
  // Stops listening and closes the channel of every connected client.
  void stopServer();

  bool isListening() const;
  // The port listened on; 0 when not listening.
  quint16 port() const;
  int clientCount() const;
  // The token with which the connected client of a workplace was admitted
  // (the latest, when it connected more than once); empty when none is. A
  // client's workplace is the one its token was issued to by this server
  // (LocalServerTokens::workplaceOf); an employee's token names none.
  QString admittedToken(const QString& workplaceId) const;
  // Connections that have not yet sent their whole upgrade request.
  int waitingConnections() const;

  // Sends the message's JSON text to every client, in the order they
  // connected; a message with data first raises "TableService", "Delivery"
  // and "CustomerScreen" here. A failure is counted, never passed on.
  void sendMessageToClients(const Json& message);

  // The kinds of sender that a stamp names: a client's token, this terminal
  // itself, and the back office's channel of this terminal.
  static constexpr const char* kWorkplaceSender = "workplace";
  static constexpr const char* kEmployeeSender = "employee";
  static constexpr const char* kServerSender = "server";
  static constexpr const char* kBackOfficeSender = "back_office";
  // The envelope with its sender under "sender" ({"token_kind", "wpid",
  // "employeeid"}), in place of whatever it said there.
  static Json stamped(Json envelope, const char* kind, const QString& workplace, const QString& employee);
  // Passes a stamped envelope on to the clients, in the order given: a
  // message between a till and its customer display only to the client of
  // the other end of the pairing that the server holds (none when its
  // sender is no workplace of the venue: an employee's token, the back
  // office), every other message to every client.
  void relay(Json message);

  // Answers whether `employee` signed in by PIN at `workplace` through this
  // terminal's local server (PinSignIns).
  using SignInCheck = std::function<bool(const QString& workplace, const QString& employee)>;
  // A workplace's sign-in notice ("login") passes only for an employee this
  // check knows; without one, none passes.
  void setSignInCheck(SignInCheck check) { signInCheck_ = std::move(check); }

  // Where the messages of the clients go (the socket dispatcher).
  void setMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
  // The local server's check of its tokens; without one every client is
  // refused. Messages that a client sends before its token is checked are
  // kept and handed on once it is let in.
  void setTokenValidator(TokenValidator validator) { validator_ = std::move(validator); }

 private:
  // What each client in `clients_` was admitted with.
  struct Admission {
    QString token;
    QString workplace;
    QString employee;
  };
  // A client's message as the server passes it on: stamped with who sent it
  // (its admission) under "sender", or empty when the envelope speaks for
  // another workplace or employee than the one its token names, or is the
  // sign-in notice of an employee who did not sign in there.
  QString admitted(const Admission& from, const QString& message) const;

  void handleRequest(QTcpSocket* socket);
  void handleClient(QWebSocket* client);
  QCoro::Task<> admit(QPointer<QWebSocket> client, quint64 generation);
  QCoro::Task<bool> accepted(QString token) const;
  void deliver(QWebSocket* client, const QString& message);
  QCoro::Task<> handOn(QPointer<QWebSocket> client, quint64 generation);
  void handTo(const Admission& from, const QString& message);
  // Sends to every client, or to those of `workplace` only when given.
  void sendToClients(const Json& message, const QString* workplace);
  // The same for the envelope's text; `changes` when its data list named any.
  void sendTextToClients(const QString& text, bool changes, const QString* workplace);
  // Whether an envelope's data list names changes; none (the failure
  // counted) when it has no data list.
  static std::optional<bool> notedChanges(const Json& message);
  QCoro::Task<> drainRelays();

  // The port is held by a plain listener that hands upgrade requests to
  // the WebSocket server and answers any other request with 400.
  LocalDB& db_;
  ChangeStreams& changes_;
  std::unique_ptr<GatedTcpServer> listener_;
  std::unique_ptr<QWebSocketServer> server_;
  QList<QPointer<QWebSocket>> clients_;
  QHash<QWebSocket*, Admission> admissions_;
  // Clients whose token is being checked, with what they sent meanwhile.
  QHash<QWebSocket*, QStringList> pending_;
  // Messages of admitted clients waiting for the check of their token.
  QHash<QWebSocket*, QStringList> unchecked_;
  // Moves at every start and stop: a check that outlives its server lets nobody in.
  quint64 generation_ = 0;
  MessageHandler handler_;
  TokenValidator validator_;
  SignInCheck signInCheck_;
  ListenerLimits limits_;
  // Envelopes waiting to be relayed, in order; one drain at a time.
  std::deque<Json> relays_;
  bool relaying_ = false;

 public:
  // How many messages a client may send: a burst, then so many a second;
  // what comes faster is dropped, so that one client cannot make the
  // terminal pull or relay without end.
  static constexpr int kMessageBurst = 40;
  static constexpr int kMessagesPerSecond = 20;
  // How long a client may leave more than the unsent limit without taking
  // any of it before it is dropped: a client that reads goes on taking
  // bytes, whatever a burst left in its buffer.
  static constexpr int kStallGraceMs = 100;

 private:
  struct Pace {
    double tokens = kMessageBurst;
    qint64 atMs = 0;
  };
  // Whether a message of `client` fits its pace now; counts it.
  bool paced(QWebSocket* client);
  struct Drain {
    qint64 written = 0;       // bytes the client took so far
    qint64 overSinceMs = -1;  // when it went over the unsent limit
    qint64 writtenAtOver = 0;
    bool checking = false;  // a check is due
  };
  // Drops `client` when it stays over the unsent limit without taking
  // anything for the grace time; checks again until it is under.
  void watchDrain(QPointer<QWebSocket> client, bool timer);
  QHash<QWebSocket*, Pace> paces_;
  QHash<QWebSocket*, Drain> drains_;
};
