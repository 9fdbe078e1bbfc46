/*
 * Answers HTTP requests on loopback from the first source that fits: a scripted handler for the
 * exact path, the login check, or the account that accountFor() picks by token or login.
 * handleRequest() logs each request before it looks for an answer, so a request that ends in 404
 * is recorded too. Sign-ups and store apps start from the served account, so serveAccount() comes
 * before them. start() comes before serveStoreApps() and openDemoChannel(), because both write the
 * bound port into the account's data. Accounts made by signUp() join signedUp_, where token and
 * login lookups find them from then on.
 */
#include "support/simulated_back_office.h"

#include "support/back_office_account.h"
#include "support/simulated_socket_endpoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

// Parsing runs with exceptions off: a malformed or empty body gives a discarded value, which
// becomes null here. Arrays and plain strings come back as they are, so callers check the type
// before they use value().
Json RecordedRequest::json() const {
  Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  return parsed.is_discarded() ? Json() : parsed;
}

ScriptedReply ScriptedReply::ofJson(const Json& body, int status) {
  ScriptedReply reply;
  reply.status = status;
  reply.body = QByteArray::fromStdString(body.dump());
  return reply;
}

SimulatedBackOffice::SimulatedBackOffice() = default;

// The registrar holds this server by raw pointer, so an account the caller shares must not sign
// anyone up after the server is gone. A null argument makes a default account.
BackOfficeAccount& SimulatedBackOffice::serveAccount(std::shared_ptr<BackOfficeAccount> account) {
  account_ = account ? std::move(account) : std::make_shared<BackOfficeAccount>();
  account_->setRegistrar([this](const Json& registration) { return signUp(registration); });
  return *account_;
}

namespace {

// Brings ids and names to one form whatever their JSON type: "7" and 7 both give 7, and null gives
// an empty string. Without the string case, dump() would keep the quotes.
QString signUpText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

const QString kSignUpEntry = QStringLiteral("/account.json");

}  // namespace

BackOfficeAccount* SimulatedBackOffice::signedUpAs(const QString& login) const {
  for (const auto& business : signedUp_) {
    if (business->holdsLogin(login)) return business.get();
  }
  return nullptr;
}

// Folders are read in name order, where "10" comes before "9"; signUp() therefore looks for the
// highest id instead of taking the last one.
void SimulatedBackOffice::keepSignUpsIn(const QString& folder) {
  signUpFolder_ = folder;
  const QDir kept(folder);
  for (const QString& name : kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString dir = kept.filePath(name);
    QFile entry(dir + kSignUpEntry);
    // A folder counts as a business only when its database exists and its entry file opens; others
    // are passed over without an error, as is an entry that is not a JSON object.
    if (!QFileInfo::exists(dir + QStringLiteral("/backoffice.db")) || !entry.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = entry.readAll();
    Json account = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!account.is_object()) continue;
    signedUp_.push_back(std::make_shared<BackOfficeAccount>(BackOfficeAccount::NewBusiness{account, {}}, dir));
  }
}

// Refuses an empty login, one that the served account or an earlier sign-up holds, and everything
// while no account is served. On refusal nothing is created.
bool SimulatedBackOffice::signUp(const Json& registration) {
  const QString login = signUpText(registration.value("login", Json()));
  if (login.isEmpty() || !account_ || account_->holdsLogin(login) || signedUpAs(login)) return false;
  // Account ids go on from the served account's.
  qint64 accid = signUpText(account_->entry()["logins"][0].value("accid", Json())).toLongLong();
  // The highest id in use decides, wherever it stands: with 100 served and 101 and 103 signed up,
  // the new business gets 104. Text that is not a number counts as 0.
  for (const auto& business : signedUp_) {
    accid = std::max(accid, signUpText(business->entry()["logins"][0].value("accid", Json())).toLongLong());
  }
  const std::string id = std::to_string(accid + 1);
  Json entry = Json::object();
  entry["logins"] = Json::array();
  entry["logins"].push_back(Json{{"login", login.toStdString()},
                                 {"password", registration.value("password", Json())},
                                 {"accid", id}});
  // The country and its formats are the back office's region's; the rest is
  // what the owner registered.
  Json info = account_->entry().value("info", Json::object());
  const Json owner = registration.value("preregistration", Json::object());
  info["login"] = login.toStdString();
  info["timezone"] = registration.value("timezone", Json(""));
  info["lang"] = registration.value("lang", Json("en"));
  // The city id may arrive as a number or a string; it is stored as a string either way.
  info["city_id"] = signUpText(registration.value("cityId", Json())).toStdString();
  info["account_info"] = registration.value("account_info", Json(""));
  info["email"] = owner.value("email", Json(""));
  info["phone"] = owner.value("phone", Json(""));
  entry["info"] = info;
  // An empty path means that no folder was chosen, and then no entry file is written below.
  const QString dir = signUpFolder_.isEmpty() ? QString() : signUpFolder_ + QLatin1Char('/') + QString::fromStdString(id);
  auto business = std::make_shared<BackOfficeAccount>(account_->newBusiness(entry), dir);
  // The entry is what keepSignUpsIn() reads at the next run. QFile creates the file but not its
  // folder, so this comes after the business is built on `dir`. If the file can't be opened, the
  // sign-up still holds for this run.
  if (!dir.isEmpty()) {
    QFile kept(dir + kSignUpEntry);
    if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate)) kept.write(QByteArray::fromStdString(entry.dump(1)));
  }
  signedUp_.push_back(std::move(business));
  return true;
}

// A bearer token decides alone; the body's login is read only for a getToken request without one.
// An unknown token or login falls back to the served account, which then gives its own answer to
// it.
BackOfficeAccount* SimulatedBackOffice::accountFor(const RecordedRequest& request) const {
  if (signedUp_.empty()) return account_.get();
  const QString bearer = request.header(QStringLiteral("authorization"));
  if (bearer.startsWith(QLatin1String("Bearer "))) {
    for (const auto& business : signedUp_) {
      if (business->isValidToken(bearer.mid(7))) return business.get();
    }
  } else if (request.path.endsWith(QLatin1String("/getToken"))) {
    Json body = request.json();
    // Some bodies are a JSON string that itself holds JSON, so the text inside is parsed again. If
    // that fails, the result is no object and the served account answers.
    if (body.is_string()) body = Json::parse(body.get<std::string>(), nullptr, false);
    if (body.is_object()) {
      if (BackOfficeAccount* business = signedUpAs(signUpText(body.value("login", Json())))) return business;
    }
  }
  return account_.get();
}
SimulatedBackOffice::~SimulatedBackOffice() = default;

// Port 0 lets the system choose a free port. The bound port is kept in port_, which baseUrl() and
// restart() use; listen() gives 0 on failure.
bool SimulatedBackOffice::start(quint16 port) {
  port_ = listen(QHostAddress::LocalHost, port);
  return port_ != 0;
}

// The listeners close first so that no client can reconnect while the open sockets are cut.
// abort() drops unsent data, and port_ stays for restart(). Sockets that were deleted meanwhile
// have become null pointers in the list.
void SimulatedBackOffice::kill() {
  for (QTcpServer* listener : servers()) listener->close();
  for (const QPointer<QTcpSocket>& connection : connections_) {
    if (connection) connection->abort();
  }
  connections_.clear();
}

// Needs an earlier successful start(), whose port it takes again so that clients can keep their
// address.
bool SimulatedBackOffice::restart() {
  return listen(QHostAddress::LocalHost, port_) == port_;
}

SimulatedSocketEndpoint& SimulatedBackOffice::socketEndpoint() {
  if (!socket_) startSocketEndpoint(0);
  return *socket_;
}

// Replaces a running endpoint: the assignment destroys the old one, which cuts its clients, before
// the new one listens, so the same port can be used again. References from socketEndpoint() to the
// old one become invalid.
bool SimulatedBackOffice::startSocketEndpoint(quint16 port) {
  socket_ = std::make_unique<SimulatedSocketEndpoint>();
  return socket_->start(port);
}

// The loop edits a copy of the offer, which setStoreOffer() puts back at the end. The links
// contain the port, so they hold only for the port bound at this call.
void SimulatedBackOffice::serveStoreApps() {
  if (!account_) return;
  Json offer = account_->storeOffer();
  for (Json& app : offer) {
    const QString id = QString::fromStdString(app.value("id", std::string()));
    // The name goes into the page's HTML twice, so it is escaped first: "A & B" becomes "A &amp;
    // B".
    const QString name = QString::fromStdString(app.value("name", std::string())).toHtmlEscaped();
    const QString path = QStringLiteral("/apps/") + id + QLatin1Char('/');
    const std::string address = (baseUrl() + path).toStdString();
    for (const char* link : {"domain", "privacy_link", "terms_of_use_link"}) app[link] = address;
    const QByteArray page =
        (QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
             "<style>body{font-family:sans-serif;margin:2em;color:#222}li{margin:.4em 0}</style></head>"
             "<body><h1>%1</h1><p>A demo application served by the simulated back office.</p>"
             "<ul><li>Table 4, 19:00 &mdash; Berg, 2 guests</li><li>Table 7, 19:30 &mdash; Ruiz, 4 "
             "guests</li>"
             "<li>Bar, 20:15 &mdash; Chen, 1 guest</li></ul></body></html>")
             .arg(name))
            .toUtf8();
    // The handler owns a copy of the finished page, so later changes to the offer don't alter it.
    on(path, [page](const RecordedRequest&) {
      ScriptedReply reply;
      reply.body = page;
      reply.contentType = "text/html; charset=utf-8";
      return reply;
    });
  }
  account_->setStoreOffer(offer);
}

// The endpoint starts first because its URL needs the bound port; if that fails, no account is
// touched. Businesses that signed up before this call get the addresses too.
bool SimulatedBackOffice::openDemoChannel(quint16 port) {
  if (!startSocketEndpoint(port)) return false;
  socket_->answerPings(true);
  socket_->relayBetweenClients(true);
  if (account_) nameDemoAddresses(*account_);
  for (const auto& business : signedUp_) nameDemoAddresses(*business);
  return true;
}

void SimulatedBackOffice::nameDemoAddresses(BackOfficeAccount& account) const {
  // A kept day may hold rows of these keys already (a terminal writes the
  // built-in address when it finds none): they name this server too.
  Json rows = Json::array();
  const std::pair<const char*, QString> addresses[] = {{"websocket.url", socket_->url()},
                                                       {"api.url", apiBase()}};
  int id = 9000;
  // Each key has an id of its own for a new row: 9000 for "websocket.url", 9001 for "api.url". The
  // id advances even when a row exists, so the second key's id doesn't depend on the first.
  for (const auto& [key, value] : addresses) {
    Json kept = account.rows(
        QStringLiteral("c_base_config"),
        QStringLiteral("key_name = '%1' AND ap_id = '0' AND wp_id = '0'").arg(QLatin1String(key)));
    if (kept.empty())
      kept.push_back(Json{{"id", std::to_string(id)},
                          {"key_name", key},
                          {"name", key},
                          {"ap_id", "0"},
                          {"wp_id", "0"},
                          {"input_type", ""},
                          {"mark_deleted", "0"}});
    ++id;
    // Existing rows keep their id and other fields and take only the new value and edit time. If a
    // key has several rows, all get the same address.
    for (Json& row : kept) {
      row["key_value"] = value.toStdString();
      row["dtedit"] = BackOfficeAccount::now().toStdString();
      rows.push_back(row);
    }
  }
  account.putRows(QStringLiteral("c_base_config"), rows);
}

QString SimulatedBackOffice::baseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

// Switching off empties the store, so switching on again starts from fresh replies.
void SimulatedBackOffice::storeReplies(bool on) {
  storeReplies_ = on;
  if (!on) stored_.clear();
}

// Row writes must match the whole endpoint, while portal calls are judged by their last segment:
// "update" and "partner/x/edit" are writes, "get" and "partner/x/list" are not. A new portal read
// has to be added to the list, or holdWrites() delays it.
bool SimulatedBackOffice::isWrite(const QString& path) {
  static const QString api = QStringLiteral("/api/v1.9/");
  if (!path.startsWith(api)) return false;
  const QString endpoint = path.mid(api.size());
  static const QStringList rowWrites = {QStringLiteral("create"), QStringLiteral("update"),
                                        QStringLiteral("delete")};
  if (rowWrites.contains(endpoint)) return true;
  if (!endpoint.startsWith(QLatin1String("partner/"))) return false;
  // The portal's reads are lists and infos; every other call changes something.
  static const QStringList portalReads = {
      QStringLiteral("info"),     QStringLiteral("subpartners"), QStringLiteral("accounts"),
      QStringLiteral("all-subs"), QStringLiteral("list"),        QStringLiteral("roles"),
      QStringLiteral("permissions")};
  return !portalReads.contains(endpoint.section(QLatin1Char('/'), -1));
}

// Paths are compared whole, so "/apps/1" doesn't reach a handler for "/apps/1/". A second call for
// a path replaces its handler.
void SimulatedBackOffice::on(const QString& path, Handler handler) {
  handlers_[path] = std::move(handler);
}

void SimulatedBackOffice::reply(const QString& path, const Json& body, int status) {
  on(path, [body, status](const RecordedRequest&) { return ScriptedReply::ofJson(body, status); });
}

QList<RecordedRequest> SimulatedBackOffice::requestsTo(const QString& path) const {
  QList<RecordedRequest> result;
  for (const RecordedRequest& r : requests_) {
    if (r.path == path) result << r;
  }
  return result;
}

namespace {

QString methodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get:
      return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
      return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
      return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
      return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
      return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
      return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
      return QStringLiteral("PATCH");
    default:
      return QStringLiteral("OTHER");
  }
}

QHttpServerResponder::StatusCode statusOf(int status) {
  return static_cast<QHttpServerResponder::StatusCode>(status);
}

// The zero bytes keep neighbouring fields apart, so "ab" + "c" and "a" + "bc" give different keys.
// The body comes last and may hold any bytes. The authorization is part of the key so that one
// business never gets a reply stored for another.
QByteArray storeKey(const RecordedRequest& request) {
  const char separator = '\0';
  return request.method.toUtf8() + separator + request.path.toUtf8() + separator +
         request.query.toString(QUrl::FullyEncoded).toUtf8() + separator +
         request.header(QStringLiteral("authorization")).toUtf8() + separator + request.body;
}

}  // namespace

std::optional<QByteArray> SimulatedBackOffice::storedBody(const RecordedRequest& request) const {
  const auto stored = stored_.find(storeKey(request));
  if (stored == stored_.end()) return std::nullopt;
  return stored->second.body;
}

bool SimulatedBackOffice::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  connections_.removeAll(QPointer<QTcpSocket>());
  // A kept-alive connection brings many requests on one socket; it is listed once for kill().
  if (!connections_.contains(QPointer<QTcpSocket>(socket))) connections_ << QPointer<QTcpSocket>(socket);
  RecordedRequest recorded;
  recorded.method = methodName(request.method());
  recorded.path = request.url().path();
  recorded.query = request.query();
  // Names are lowered because header() looks them up in lower case. When a header is repeated, the
  // last value stays.
  for (const auto& [name, value] : request.headers()) {
    recorded.headers.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
  }
  recorded.body = request.body();
  // Recorded before the answer is made, so a handler that reads requests() finds the current
  // request there.
  requests_ << recorded;

  ScriptedReply reply = ScriptedReply::ofJson(Json{{"error", "not found"}}, 404);
  auto it = handlers_.find(recorded.path);
  if (it != handlers_.end()) {
    reply = it->second(recorded);
  } else if (account_ && recorded.path == QLatin1String("/api/v1.9/account/check-username")) {
    // A login is free only when no business holds it.
    Json body = recorded.json();
    if (body.is_string()) body = Json::parse(body.get<std::string>(), nullptr, false);
    const QString login = body.is_object() ? signUpText(body.value("username", Json())) : QString();
    reply = ScriptedReply::ofJson(Json{{"available", !account_->holdsLogin(login) && !signedUpAs(login)}});
  } else if (account_) {
    const QByteArray key = storeReplies_ ? storeKey(recorded) : QByteArray();
    auto stored = storeReplies_ ? stored_.find(key) : stored_.end();
    // A stored reply bypasses the account: while storing is on, an identical write sent again gets
    // the old answer and changes no data.
    if (stored != stored_.end()) {
      reply = stored->second;
    } else if (auto answer = accountFor(recorded)->handle(recorded)) {
      reply = *answer;
      if (storeReplies_ && reply.delayMs == 0) stored_.emplace(key, reply);
    }
  }
  // The hold comes after the account has done the write and after storing, so stored replies never
  // carry it. The longer delay wins: 200 ms scripted and 5000 ms held gives 5000.
  if (holdWritesMs_ > 0 && isWrite(recorded.path)) reply.delayMs = std::max(reply.delayMs, holdWritesMs_);
  // A responder can be moved but not copied; the shared pointer lets the copyable lambda keep it
  // until a delayed reply is sent.
  auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
  QPointer<QTcpSocket> alive(socket);
  // A client that gave up has closed its socket: a late reply goes nowhere.
  auto send = [responder, reply, alive]() {
    if (alive && alive->state() == QAbstractSocket::ConnectedState) {
      responder->write(reply.body, reply.contentType, statusOf(reply.status));
    }
  };
  // With this server as the timer's context, a pending reply is dropped if the server is destroyed
  // first.
  if (reply.delayMs > 0) {
    QTimer::singleShot(reply.delayMs, this, send);
  } else {
    send();
  }
  // The 404 was written above as well, so the request counts as handled in every case.
  return true;
}

void SimulatedBackOffice::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
