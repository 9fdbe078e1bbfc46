#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "server/listener_limits.h"
#include "server/local_server_request.h"
#include "server/local_server_routes.h"
#include "server/token/pin_sign_ins.h"
#include "server/token/sign_in_throttle.h"

class GatedTcpServer;
class LocalDB;
class LocalHttpConnection;

// The HTTP server by which this terminal serves the other terminals of its
// venue. It listens on all interfaces (the venue's terminals need it) and
// answers from its route table; a path and method that no row serves get
// 404 "Route not found". OPTIONS on any path is answered at once with an
// empty body; every reply carries the same CORS and cache headers and is
// written to the request log (its path, not its query string). Replies go
// out in the order of the requests of a connection, and the listener's
// limits bound the size of a request's head and body. A connection has the listener's time limit for each
// request it sends, so a peer cannot hold it by never finishing one.
class AppLocalServer {
 public:
  static constexpr quint16 kDefaultPort = 36500;

  // Answers whether this server issued the token; it may wait for the local
  // database.
  using TokenValidator = std::function<QCoro::Task<bool>(QString token)>;

  // `db` is the database that the routes serve; it outlives the server.
  explicit AppLocalServer(LocalDB& db);
  ~AppLocalServer();
  AppLocalServer(const AppLocalServer&) = delete;
  AppLocalServer& operator=(const AppLocalServer&) = delete;

  LocalDB& localDb() const { return db_; }
  // The brake on password guessing at this server's sign-in; its counters
  // live as long as the server, across restarts.
  SignInThrottle& signInThrottle() { return throttle_; }
  // The employees whose PIN this server checked for a workplace lately.
  PinSignIns& pinSignIns() { return pinSignIns_; }

  // True once listening; false after logging the failure (class
  // "AppLocalServer", method "init"). Port 0 takes a free port.
  QCoro::Task<bool> init(quint16 port = kDefaultPort, QHostAddress address = QHostAddress::Any,
                         ListenerLimits limits = {});
  void stop();

  bool isListening() const { return port_ != 0; }
  // The port listened on; 0 when not listening.
  quint16 port() const { return port_; }
  // Connections that have not yet completed their next request.
  int waitingConnections() const;

  // Registering a route is adding one row; rows stay across restarts.
  LocalServerRoutes& routes() { return routes_; }
  // The check behind every row that requires a token; without one every
  // such request hears that its token is invalid.
  void setTokenValidator(TokenValidator validator) { validator_ = std::move(validator); }

  // The browser origins (as "http://host:port") whose pages may read the
  // replies; none by default, so that no web page on the venue network can
  // call the server from a browser.
  void setAllowedOrigins(QStringList origins) { allowedOrigins_ = std::move(origins); }

  // Where the request log's lines go: one per request when its reply is
  // written. Without a sink they are debug messages of the category
  // "velmar.server.requests", off unless the logging rules turn them on
  // (QT_LOGGING_RULES="velmar.server.requests.debug=true"), and no line is
  // made; the log has a summary a minute instead (requests, how many failed,
  // the slowest), an info message of that category.
  void setRequestLog(std::function<void(const QString& line)> log) { requestLog_ = std::move(log); }
  // The summary's interval (a minute; tests take less). The requests so
  // far have their summary at once.
  void setRequestSummaryInterval(int ms);

  // Called by the HTTP layer with each complete request or refusal (its
  // HTTP status; 0 for a request to answer).
  void serve(LocalServerRequest request, LocalHttpConnection& connection, quint64 ticket, int refusal);

 private:
  QCoro::Task<> answer(const LocalServerRoute* route, LocalServerRequest request,
                       QPointer<LocalHttpConnection> connection, quint64 ticket);
  QCoro::Task<LocalServerReply> reply(const LocalServerRoute& route, const LocalServerRequest& request) const;
  void write(const QPointer<LocalHttpConnection>& connection, quint64 ticket, const LocalServerRequest& request,
             const LocalServerReply& reply, bool close = false);
  void logRequest(const LocalServerRequest& request, int status);
  void logLine(const QString& line, bool failure = false) const;
  void logSummary();

  LocalDB& db_;
  SignInThrottle throttle_;
  PinSignIns pinSignIns_;
  std::unique_ptr<GatedTcpServer> listener_;
  quint16 port_ = 0;
  LocalServerRoutes routes_;
  TokenValidator validator_;
  std::function<void(const QString&)> requestLog_;
  // The requests since the last summary.
  struct RequestTally {
    qint64 requests = 0;
    qint64 failed = 0;
    double slowestMs = -1;
    QByteArray slowestMethod;
    QString slowestPath;
  };
  RequestTally tally_;
  // Ends with the listener at the latest.
  QPointer<QTimer> summaryTimer_;
  int summaryMs_ = 60'000;
  QStringList allowedOrigins_;
};
