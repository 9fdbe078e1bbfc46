#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/json/json.h"

class BackOfficeAccount;
class QTcpSocket;
class SimulatedSocketEndpoint;

// One request as the simulated back office received it.
struct RecordedRequest {
  QString method;  // "GET", "POST", "PUT", ...
  QString path;    // "/api/v1.9/get"
  QUrlQuery query;
  QHash<QString, QString> headers;  // names in lower case
  QByteArray body;

  QString header(const QString& name) const { return headers.value(name.toLower()); }
  Json json() const;  // the body as JSON (null when it is not JSON)
};

struct ScriptedReply {
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/json";
  int delayMs = 0;  // answer later (a stalled server); 0 answers at once

  static ScriptedReply ofJson(const Json& body, int status = 200);
};

// A real HTTP server on 127.0.0.1 (random port) that records every request
// with its headers and body. A scripted reply for a path wins; otherwise an
// account, once one is served, answers the back-office API under
// "/api/v1.9/" (tokens checked, data in its own SQLite file). Anything else
// gets 404.
class SimulatedBackOffice : public QAbstractHttpServer {
 public:
  using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

  SimulatedBackOffice();
  ~SimulatedBackOffice() override;

  // Listens on 127.0.0.1; returns false when no port could be bound.
  bool start(quint16 port = 0);
  // A crash: stops listening and cuts every open connection, answered or not.
  void kill();
  // Listens again on the same port after kill().
  bool restart();
  // The socket channel, started on a port of its own at the first call.
  SimulatedSocketEndpoint& socketEndpoint();
  // Starts the socket channel on `port` (0: any); false when it is taken.
  bool startSocketEndpoint(quint16 port);
  // The channel as the back office runs it: on `port`, answering the
  // terminals' pings, and named by the served account's account-wide
  // "websocket.url" setting, so that terminals connect to it and stay; it
  // hands each terminal's messages to the others (a till's to its customer
  // display). The
  // account's "api.url" names this server too, so that a venue server's own
  // synchronisation reaches it and not the built-in address.
  bool openDemoChannel(quint16 port);
  // The store's applications of the served account open pages that this
  // server serves ("/apps/<id>/"), so that a mini app loads on loopback.
  void serveStoreApps();
  quint16 port() const { return port_; }
  QString baseUrl() const;  // "http://127.0.0.1:<port>"

  // Answers `path` (any method) with the handler's reply.
  void on(const QString& path, Handler handler);
  // Answers `path` with a fixed JSON body.
  void reply(const QString& path, const Json& body, int status = 200);
  void removeHandler(const QString& path) { handlers_.erase(path); }

  // Serves the account's data (the demo venue unless told otherwise).
  BackOfficeAccount& serveAccount(std::shared_ptr<BackOfficeAccount> account = nullptr);
  BackOfficeAccount* account() const { return account_.get(); }
  // The businesses a sign-up made, oldest first: each an account of its own
  // (own logins, data and tokens) that starts from the served account's
  // reference lists; the served account's data is never theirs.
  const std::vector<std::shared_ptr<BackOfficeAccount>>& signedUp() const { return signedUp_; }
  BackOfficeAccount* signedUpAs(const QString& login) const;
  // Keeps the businesses that sign up from now on in `folder`, one folder
  // each, and serves those kept there before. Without it they live as long
  // as the server.
  void keepSignUpsIn(const QString& folder);
  // The account that answers `request`: the one whose token it carries or
  // whose login it signs in with; the served account otherwise.
  BackOfficeAccount* accountFor(const RecordedRequest& request) const;
  // "http://127.0.0.1:<port>/api/v1.9"
  QString apiBase() const { return baseUrl() + QStringLiteral("/api/v1.9"); }

  // From now on a request the same as one answered before (method, path,
  // query, authorization and body) gets that reply's stored body instead of a
  // newly built one, so that a benchmark sees the client's own cost beside
  // the transfer. Scripted replies and delays are never stored.
  void storeReplies(bool on);
  int storedReplies() const { return static_cast<int>(stored_.size()); }
  // The stored body of the reply to `request`, if one is stored.
  std::optional<QByteArray> storedBody(const RecordedRequest& request) const;

  // From now on every write (a row's create, update or delete, a partner
  // portal's change) is stored as it comes but answered only `ms` later, as
  // a back office that hangs; 0 answers at once again. A developer's tool
  // for looking at the editors while their saves wait.
  void holdWrites(int ms) { holdWritesMs_ = ms; }
  int writesHeldMs() const { return holdWritesMs_; }
  // Whether `path` is one of the writes holdWrites() holds.
  static bool isWrite(const QString& path);

  const QList<RecordedRequest>& requests() const { return requests_; }
  QList<RecordedRequest> requestsTo(const QString& path) const;
  void clearRequests() { requests_.clear(); }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  quint16 port_ = 0;
  std::map<QString, Handler> handlers_;
  bool signUp(const Json& registration);
  void nameDemoAddresses(BackOfficeAccount& account) const;

  std::shared_ptr<BackOfficeAccount> account_;
  std::vector<std::shared_ptr<BackOfficeAccount>> signedUp_;
  QString signUpFolder_;
  QList<RecordedRequest> requests_;
  QList<QPointer<QTcpSocket>> connections_;
  std::unique_ptr<SimulatedSocketEndpoint> socket_;
  bool storeReplies_ = false;
  int holdWritesMs_ = 0;
  std::map<QByteArray, ScriptedReply> stored_;
};
