#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWebSocket>

#include <memory>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "support/registered_terminal.h"

// The venue's server terminal as the start-up brings it up, on free loopback
// ports, over the demo account's real local database, with the employee 5
// "Waiter" (password "1234") signed in as a client terminal.
class LocalServerFixture : public RegisteredTerminal {
 protected:
  void SetUp() override;
  void TearDown() override;

  struct Answer {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Json json() const { return json::parseOrNull(QString::fromUtf8(body)); }
    QByteArray header(const QByteArray& name) const;
  };

  // A request to the local server; `authorization` is the whole header,
  // none when empty.
  Answer call(const QByteArray& method, const QString& path, const QByteArray& body, const QByteArray& authorization);
  // The same from another loopback address ("127.0.0.9"), as another
  // device of the venue would call.
  Answer callFrom(const QString& source, const QByteArray& method, const QString& path, const QByteArray& body,
                  const QByteArray& authorization);
  // With the signed-in waiter's token.
  Answer send(const QByteArray& method, const QString& path, const Json& body);
  Answer post(const QString& path, const Json& body) { return send("POST", path, body); }
  Answer put(const QString& path, const Json& body) { return send("PUT", path, body); }

  QByteArray bearer() const { return QByteArray("Bearer ") + token.toUtf8(); }
  void insert(const QString& table, const Json& rows);
  Rows query(const QString& sql, const Json& args = Json::array());
  void exec(const QString& sql);
  // A "/update" body as a terminal sends it: each row that names no version
  // names the one the server holds, as read just now.
  Json asRead(Json body);
  // Gives the employee the edit flag of the named rights through a role of
  // its own.
  void grantRights(const QString& employeeId, const QStringList& rightNames);

  // A client terminal on the push server, signed in with the waiter's token;
  // connected when this returns.
  struct PushClient {
    std::unique_ptr<QWebSocket> socket;
    QStringList received;
  };
  std::unique_ptr<PushClient> connectPushClient();
  // The next message the client receives, as JSON (null after 5 s without).
  Json nextMessage(PushClient& client);

  // The server's own calls to the back office go to the simulated one under
  // this token; its recorded requests start empty.
  void pointSyncAtBackOffice(const QString& syncToken);

  quint16 httpPort() const;
  quint16 pushPort() const;

  QString token;
};
