/*
 * Starts the process-wide HTTP and push servers for each test, sends requests to them over
 * loopback and gives tests direct access to the database behind them. SetUp seeds preferences,
 * schema and employee first and runs the start-up last, so the servers come up over finished data.
 * The servers are reached through LocalServers and outlive a single test, so state left on them is
 * cleared on the way in and out. Requests take one of two paths, a Qt network client or a
 * hand-written socket exchange, and both end in the same Answer.
 */
#include "server/local_server_fixture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/startup/local_servers.h"
#include "domain/rights/pin_encoding.h"
#include "support/wait_bound.h"
#include "server/app_local_server.h"
#include "server/socket_server.h"
#include "server/token/local_server_token_maker.h"
#include "server/token/sign_in_throttle.h"

void LocalServerFixture::SetUp() {
  RegisteredTerminal::SetUp();
  // The server object is shared by the tests of a process, so sign-in attempts of an earlier test
  // must not count in this one.
  LocalServers::httpServer().signInThrottle().clear();
  LocalServers::httpServer().pinSignIns().clear();
  // The server terminal's account, whose database the start-up opens.
  setPref(QStringLiteral("login"), QStringLiteral("waiter.cafe"));
  openLocalDb(QStringLiteral("waiter.cafe"));
  createLocalSchema();
  // The same text goes into the waiter's cookie_key below and into bearer(), so requests sent with
  // it match a stored employee.
  token = LocalServerTokenMaker::encrypt(QByteArray(32, 'k'), QStringLiteral("employee:5:fixture"));
  Json waiter = Json::object();
  waiter["id"] = "5";
  waiter["name"] = "Waiter";
  waiter["isuser"] = "1";
  waiter["password"] = json::utf8(PinEncoding::encodePin(QStringLiteral("1234")));
  waiter["cookie_key"] = json::utf8(token);
  waiter["mark_deleted"] = "0";
  insert(QStringLiteral("s_employee"), Json::array({waiter}));
  setPref(QStringLiteral("is_server_on"), QStringLiteral("true"));
  // Port 0 lets the system pick a free port; httpPort() and pushPort() then report the one really
  // bound.
  LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
  ServiceRegistry::instance().resetForTests();
  run(configureDependencies());
  ASSERT_TRUE(LocalServers::httpServer().isListening());
}

void LocalServerFixture::TearDown() {
  LocalServers::stop();
  LocalServers::configure({});
  // A test's log sink may capture its locals by reference, so it must not stay on the shared
  // server once the test has returned.
  LocalServers::httpServer().setRequestLog(nullptr);
  RegisteredTerminal::TearDown();
}

// The first match wins, whatever its case. A missing header gives an empty value, the same as a
// header sent empty.
QByteArray LocalServerFixture::Answer::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

LocalServerFixture::Answer LocalServerFixture::call(const QByteArray& method, const QString& path,
                                                    const QByteArray& body, const QByteArray& authorization) {
  // The manager lives only for this call, so status, body and headers are copied into the Answer
  // before it goes. Without an HTTP reply the status stays 0.
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(httpPort()).arg(path)));
  if (!authorization.isEmpty()) request.setRawHeader("Authorization", authorization);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  // A custom HEAD would wait for the body that the length announces.
  QNetworkReply* reply =
      method == "HEAD" ? network.head(request) : network.sendCustomRequest(request, method, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished would not emit the signal again, and the loop would never
  // quit.
  if (!reply->isFinished()) loop.exec();
  Answer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.body = reply->readAll();
  for (const auto& pair : reply->rawHeaderPairs()) answer.headers.append(pair);
  reply->deleteLater();
  return answer;
}

LocalServerFixture::Answer LocalServerFixture::callFrom(const QString& source, const QByteArray& method,
                                                        const QString& path, const QByteArray& body,
                                                        const QByteArray& authorization) {
  // The network client offers no choice of source address, so the request is written by hand on a
  // socket bound to it. An address that cannot be bound gives an Answer with status 0 and records
  // no test failure.
  QTcpSocket socket;
  Answer answer;
  if (!socket.bind(QHostAddress(source))) return answer;
  socket.connectToHost(QHostAddress::LocalHost, httpPort());
  QByteArray request = method + ' ' + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  if (!authorization.isEmpty()) request += "Authorization: " + authorization + "\r\n";
  request += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
  socket.write(request);
  QByteArray received;
  QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
  // The reply is whole once the server has sent as much as it announced.
  const auto whole = [&] {
    const qsizetype end = received.indexOf("\r\n\r\n");
    // Until the blank line after the headers arrives, only a closed connection ends the wait.
    if (end < 0) return socket.state() == QAbstractSocket::UnconnectedState;
    for (const QByteArray& line : received.left(end).split('\n')) {
      if (line.toLower().startsWith("content-length:"))
        return received.size() - end - 4 >= line.mid(15).trimmed().toLongLong();
    }
    // Without an announced length the body ends where the connection does, which the request's
    // "Connection: close" asks for.
    return socket.state() == QAbstractSocket::UnconnectedState;
  };
  if (!QTest::qWaitFor(whole, kWaitBoundMs)) {
    ADD_FAILURE() << method.toStdString() << ' ' << path.toStdString() << " from " << source.toStdString()
                  << ": no whole reply";
    return answer;
  }
  received += socket.readAll();
  const qsizetype end = received.indexOf("\r\n\r\n");
  if (end < 0) return answer;
  const QList<QByteArray> lines = received.left(end).split('\n');
  // "HTTP/1.1 200 OK" gives 200; a line without a second word gives 0.
  answer.status = lines.front().split(' ').value(1).toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    // Only the first colon separates, so a value may hold more of them. Trimming also removes the
    // carriage return that splitting at the line feed leaves.
    if (colon > 0) answer.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
  }
  answer.body = received.mid(end + 4);
  return answer;
}

LocalServerFixture::Answer LocalServerFixture::send(const QByteArray& method, const QString& path,
                                                    const Json& body) {
  return call(method, QStringLiteral("/api/v1.9") + path, json::dump(body).toUtf8(), bearer());
}

void LocalServerFixture::insert(const QString& table, const Json& rows) {
  Rows list(rows.begin(), rows.end());
  run(LocalDB::instance().insertManyBatch(table, list));
}

Json LocalServerFixture::asRead(Json body) {
  const QString table = json::text(body, "table");
  const auto versionOf = [&](Json& row) {
    // A row with its own version keeps it, so a test can send a stale one on purpose.
    if (!row.is_object() || !row.contains("id") || row.contains("dtedit")) return;
    Json args = Json::array();
    args.push_back(json::utf8(json::textForm(row["id"])));
    const Rows held = query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id = ?"), args);
    // An id the database does not hold leaves the row without a version.
    const Json version = held.empty() ? Json() : held.front().value("dtedit", Json());
    if (version.is_string()) row["dtedit"] = version;
  };
  Json& data = body["data"];
  if (data.is_array()) {
    for (Json& row : data) versionOf(row);
  } else {
    versionOf(data);
  }
  return body;
}

Rows LocalServerFixture::query(const QString& sql, const Json& args) {
  return run(LocalDB::instance().rawQuery(sql, args));
}

void LocalServerFixture::exec(const QString& sql) {
  run(LocalDB::instance().rawUpdate(sql));
}

void LocalServerFixture::grantRights(const QString& employeeId, const QStringList& rightNames) {
  // Every id derives from the employee: "5" gives role-5 and link-5, and each right adds
  // role-5-<right name>. A second call for the same employee repeats the role and link ids.
  const std::string role = "role-" + employeeId.toStdString();
  insert(QStringLiteral("s_role"), Json::array({Json{{"id", role}, {"name", role}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("t_employee_role"),
         Json::array({Json{{"id", "link-" + employeeId.toStdString()},
                           {"employeeid", employeeId.toStdString()},
                           {"rollid", role},
                           {"mark_deleted", "0"}}}));
  Json catalogue = Json::array();
  Json grants = Json::array();
  for (const QString& name : rightNames) {
    const std::string id = role + "-" + name.toStdString();
    // A right already in the catalogue keeps its id, and the grant points at that; only unknown
    // names get a new catalogue row.
    const Rows known = query(QStringLiteral("SELECT id FROM z_rights_category WHERE rightname = ?"),
                             Json::array({name.toStdString()}));
    std::string category = known.empty() ? "category-" + name.toStdString() : json::utf8(json::text(known.front(), "id"));
    if (known.empty()) catalogue.push_back(Json{{"id", category}, {"rightname", name.toStdString()}, {"mark_deleted", "0"}});
    grants.push_back(Json{{"id", id}, {"rightid", category}, {"groupid", role}, {"view", "1"}, {"edit", "1"}});
  }
  if (!catalogue.empty()) insert(QStringLiteral("z_rights_category"), catalogue);
  insert(QStringLiteral("z_rights"), grants);
}

void LocalServerFixture::pointSyncAtBackOffice(const QString& syncToken) {
  Json setting = Json::object();
  setting["id"] = "api-url";
  setting["key_name"] = "api.url";
  setting["key_value"] = json::utf8(server.apiBase());
  setting["ap_id"] = "0";
  setting["wp_id"] = "0";
  setting["mark_deleted"] = "0";
  insert(QStringLiteral("c_base_config"), Json::array({setting}));
  setPref(QStringLiteral("tokenSync"), syncToken);
  server.clearRequests();
}

quint16 LocalServerFixture::httpPort() const {
  return LocalServers::httpServer().port();
}

quint16 LocalServerFixture::pushPort() const {
  return LocalServers::pushServer().port();
}

std::unique_ptr<LocalServerFixture::PushClient> LocalServerFixture::connectPushClient() {
  auto client = std::make_unique<PushClient>();
  client->socket = std::make_unique<QWebSocket>();
  // The client object stays at its heap address when the unique_ptr moves to the caller, so the
  // lambda may hold this pointer.
  PushClient* raw = client.get();
  QObject::connect(raw->socket.get(), &QWebSocket::textMessageReceived,
                   [raw](const QString& text) { raw->received << text; });
  QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(pushPort())));
  request.setRawHeader("Authorization", bearer());
  raw->socket->open(request);
  // open() returns before the handshake ends. Waiting for the server's own count to grow, rather
  // than for the client's socket, means that a push sent afterwards has this client to go to. A
  // timeout records a failure but still returns the client.
  const int before = LocalServers::pushServer().clientCount();
  EXPECT_TRUE(QTest::qWaitFor([&] { return LocalServers::pushServer().clientCount() > before; }, 5000));
  return client;
}

// Messages queue in order of arrival, so one that came earlier is returned without waiting.
Json LocalServerFixture::nextMessage(PushClient& client) {
  if (!QTest::qWaitFor([&] { return !client.received.isEmpty(); }, 5000)) return Json();
  return json::parseOrNull(client.received.takeFirst());
}
