/*
 * Listens on one TCP port, passes sockets whose header asks for a WebSocket upgrade to a
 * QWebSocketServer that does no listening itself, and keeps a client only after an asynchronous
 * token check. What a client sends goes through the pace limit, then waits in pending_ before
 * admission or in unchecked_ after it, and reaches the handler checked against its admission and
 * stamped with its sender. Outgoing envelopes take the direct path or the ordered relay queue, and
 * both end in sendTextToClients(). Coroutines here suspend while the event loop goes on, so they
 * hold clients by QPointer and compare generation_ to notice a stop or restart.
 */
#include "server/socket_server.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/async/off_loop.h"
#include "core/json/json.h"
#include "core/utils/old_utils.h"
#include "data/sources/socket/socket_failures.h"
#include "server/customer_display_pairing.h"
#include "server/gated_tcp_server.h"
#include "server/local_server_tokens.h"

namespace {

// The scheme is matched with its exact case and one space, and mid(7) skips those seven
// characters: "Bearer abc " gives "abc". A missing header or another scheme gives an empty string,
// which accepted() refuses.
QString bearerToken(const QWebSocket* client) {
  const QByteArray header = client->request().rawHeader("Authorization");
  if (!header.startsWith("Bearer ")) return QString();
  return QString::fromUtf8(header.mid(7)).trimmed();
}

}  // namespace

SocketServer::SocketServer(LocalDB& db, ChangeStreams& changes) : db_(db), changes_(changes) {}
// Defined here because the unique_ptr members need the complete listener types to delete them, and
// the header only declares those types.
SocketServer::~SocketServer() = default;

// A start is always a stop first, so a restart closes the present clients, and a failed bind
// leaves the server stopped rather than on its former port.
QCoro::Task<bool> SocketServer::startServer(quint16 port, QHostAddress address, ListenerLimits limits) {
  stopServer();
  // Held in a local until the port is bound: on failure it is destroyed on return and listener_
  // stays null, so isListening() answers false.
  auto listener = std::make_unique<GatedTcpServer>(limits);
  if (!listener->listen(address, port)) {
    qDebug().noquote() << "Error with server socket:" << listener->errorString();
    SocketFailures::count();
    co_return false;
  }
  qDebug().noquote() << QStringLiteral("Socket server started ws://%1:%2")
                            .arg(address == QHostAddress::Any ? QStringLiteral("0.0.0.0")
                                                              : address.toString())
                            .arg(listener->serverPort());
  // Never told to listen; it gets its sockets from handleRequest() through handleConnection().
  auto server =
      std::make_unique<QWebSocketServer>(QStringLiteral("Velmar POS"), QWebSocketServer::NonSecureMode);
  limits_ = limits;
  QWebSocketServer* raw = server.get();
  // One signal may stand for several connections, so the loop takes them until none is left. The
  // server itself is the context object, which ends the connection when stopServer() destroys it.
  QObject::connect(raw, &QWebSocketServer::newConnection, raw, [this, raw]() {
    while (QWebSocket* client = raw->nextPendingConnection()) handleClient(client);
  });
  QObject::connect(raw, &QWebSocketServer::serverError, raw, [](QWebSocketProtocol::CloseCode code) {
    qDebug().noquote() << "Error with server socket:" << code;
  });
  GatedTcpServer* rawListener = listener.get();
  QObject::connect(rawListener, &QTcpServer::newConnection, rawListener, [this, rawListener]() {
    while (QTcpSocket* socket = rawListener->nextPendingConnection()) handleRequest(socket);
  });
  // Nothing suspends between listen() and here, so the event loop cannot deliver a connection
  // before both members are set.
  server_ = std::move(server);
  listener_ = std::move(listener);
  SocketFailures::reportSuccess();
  co_return true;
}

// Decides from the header alone what a connection is. It peeks rather than reads, because the
// WebSocket server must still find the whole request in the socket to do its handshake.
void SocketServer::handleRequest(QTcpSocket* socket) {
  constexpr qsizetype kMaxHeader = 16 * 1024;
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  auto decide = [this, socket]() {
    const QByteArray head = socket->peek(kMaxHeader);
    const qsizetype end = head.indexOf("\r\n\r\n");
    // A header of 300 bytes without its blank line waits for more. One that fills all 16384 bytes
    // without a blank line is decided now, and since end is negative it gets the 400.
    if (end < 0 && head.size() < kMaxHeader) return;  // the header is not complete yet
    // The decision is made once: bytes that arrive after the hand-over must not bring decide()
    // back on a socket that the WebSocket server now reads.
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // The WebSocket server completes the handshake at once from a whole
    // header, and the token check that follows reads only the local database.
    if (listener_) listener_->pass(socket);
    // Lowercased so that "Upgrade: WebSocket" matches in any case. The leading line break ties
    // "upgrade:" to the start of a header line, so "Connection: Upgrade" alone does not count.
    const QByteArray header = head.left(end < 0 ? head.size() : end).toLower();
    const bool upgrade = end >= 0 && header.contains("\r\nupgrade:") && header.contains("websocket");
    if (upgrade && server_) {
      // The channel made from the connection neither adopts nor deletes it,
      // so it stays ours and goes once it ends, as it does unupgraded.
      socket->setParent(nullptr);
      server_->handleConnection(socket);
      return;
    }
    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // Closes only after the answer is written; the disconnected signal then deletes the socket.
    socket->disconnectFromHost();
  };
  QObject::connect(socket, &QTcpSocket::readyRead, socket, decide);
  // Bytes that came before the connect above raise no new readyRead, so a request that is already
  // here in full would otherwise wait for more data.
  if (socket->bytesAvailable() > 0) decide();
}

QCoro::Task<bool> SocketServer::accepted(QString token) const {
  if (!validator_ || token.isEmpty()) co_return false;
  // A copy, so that the function object and what it captures stay alive through the wait even when
  // setTokenValidator() replaces the member meanwhile.
  const TokenValidator validator = validator_;
  co_return co_await validator(token);
}

void SocketServer::deliver(QWebSocket* client, const QString& message) {
  // Each message waits for the check that its token still holds, in the
  // order the client sent them.
  QStringList& queue = unchecked_[client];
  queue.append(message);
  // A message leaves the queue only after its check, so a queue longer than one means that
  // handOn() is running. With A and B sent together, A starts it and B returns here, to be taken
  // in its next round.
  if (queue.size() > 1) return;  // the running check hands it on
  spawnGuarded([this, guarded = QPointer<QWebSocket>(client), generation = generation_]() {
    return handOn(guarded, generation);
  }, QStringLiteral("SocketServer"), QStringLiteral("deliver"));
}

namespace {

// A missing or null key reads as empty, which admitted() takes as a claim about nobody.
QString envelopeText(const Json& envelope, const char* key) {
  const auto found = envelope.find(key);
  if (found == envelope.end() || found->is_null()) return QString();
  return json::textForm(*found);
}

// The employee a sign-in notice names ("... id:<employee>").
QString signedInEmployee(const Json& envelope) {
  const auto data = envelope.find("data");
  if (data == envelope.end() || !data->is_array() || data->empty()) return QString();
  const QString item = json::textForm(data->front());
  // Only the first data item is read, and the last "id:" in it counts: in "signed in id:42" it
  // stands at 10, so mid(13) gives "42". Without one the result is empty.
  const int at = item.lastIndexOf(QLatin1String("id:"));
  return at < 0 ? QString() : item.mid(at + 3).trimmed();
}

}  // namespace

QString SocketServer::admitted(const Admission& from, const QString& message) const {
  Json envelope = json::parseOrNull(message);
  if (!envelope.is_object()) return message;  // the handler counts it as a bad message
  const QString status = envelopeText(envelope, "status");
  // A key that is absent passes, one that contradicts the token does not: a client of workplace 7
  // whose envelope says from_wpid 8 gets an empty result, and handTo() drops the message.
  if (!from.workplace.isEmpty()) {
    for (const char* key : {"wpid", "from_wpid"}) {
      const QString named = envelopeText(envelope, key);
      if (!named.isEmpty() && named != from.workplace) return QString();
    }
    // The notice sends the named employee's other terminals back to their
    // PIN screens: only a sign-in the server checked may say so.
    if (status == QLatin1String("login") &&
        !(signInCheck_ && signInCheck_(from.workplace, signedInEmployee(envelope)))) {
      return QString();
    }
  }
  // An employeeid of "0" counts as naming no one. A sign-in notice is held to more: it must name
  // exactly the token's employee, so one that names nobody is dropped too.
  if (!from.employee.isEmpty()) {
    const QString named = envelopeText(envelope, "employeeid");
    if (!named.isEmpty() && named != QLatin1String("0") && named != from.employee) return QString();
    if (status == QLatin1String("login") && signedInEmployee(envelope) != from.employee) return QString();
  }
  // The workplace decides when the admission has both, and an admission with neither is stamped
  // with an empty kind. The stamp is written last, over any "sender" the client put there itself.
  const char* kind = from.workplace.isEmpty() ? (from.employee.isEmpty() ? "" : kEmployeeSender) : kWorkplaceSender;
  return json::dump(stamped(std::move(envelope), kind, from.workplace, from.employee));
}

Json SocketServer::stamped(Json envelope, const char* kind, const QString& workplace, const QString& employee) {
  // A string key cannot be set on an array or a plain value, so anything but an object goes back
  // unstamped.
  if (!envelope.is_object()) return envelope;
  Json stamp = Json::object();
  stamp["token_kind"] = kind;
  stamp["wpid"] = json::utf8(workplace);
  stamp["employeeid"] = json::utf8(employee);
  envelope["sender"] = std::move(stamp);
  return envelope;
}

void SocketServer::relay(Json message) {
  relays_.push_back(std::move(message));
  if (relaying_) return;  // the running drain takes it in turn
  // Set before the drain is spawned, so that a relay() called while it runs only queues its
  // message. One drain at a time is what keeps the order across the waits below.
  relaying_ = true;
  spawnGuarded([this]() { return drainRelays(); }, QStringLiteral("SocketServer"), QStringLiteral("relay"));
}

QCoro::Task<> SocketServer::drainRelays() {
  while (!relays_.empty()) {
    // Moved out and popped before any wait, since relay() may append to the queue while this
    // coroutine is suspended.
    Json message = std::move(relays_.front());
    relays_.pop_front();
    const QString status = message.is_object() ? envelopeText(message, "status") : QString();
    if (!CustomerDisplayPairing::isDisplayMessage(status)) {
      sendToClients(message, nullptr);
      continue;
    }
    const auto sender = message.find("sender");
    const Json stamp = sender != message.end() && sender->is_object() ? *sender : Json::object();
    const QString kind = envelopeText(stamp, "token_kind");
    const QString from = envelopeText(stamp, "wpid");
    QString to;
    // Only these two kinds of sender can have a pairing. For any other, `to` stays empty and the
    // message is dropped below; a lookup that throws ends the same way, rather than going to every
    // client.
    if (kind == QLatin1String(kWorkplaceSender) || kind == QLatin1String(kServerSender)) {
      try {
        to = co_await CustomerDisplayPairing::otherEnd(db_, from);
      } catch (...) {
        to.clear();
      }
    }
    if (to.isEmpty()) {
      qDebug().noquote() << "Socket server dropped a customer display message of no pairing it holds";
      continue;
    }
    // Asked before the message is moved into the worker's share below, after which it can no
    // longer be read here.
    std::optional<bool> changes = notedChanges(message);
    if (!changes) continue;
    // A display message can hold a whole order: its text is written, and its
    // values freed, on a worker thread while the event loop goes on; the
    // next relay waits for it.
    auto written = std::make_shared<Json>(std::move(message));
    QString text;
    co_await runOffLoop([written, &text] {
      text = json::dump(*written);
      *written = Json();
    });
    sendTextToClients(text, *changes, &to);
  }
  // No wait lies between finding the queue empty and this line, so no message can slip in and be
  // left without a drain.
  relaying_ = false;
}

void SocketServer::handTo(const Admission& from, const QString& message) {
  const QString passed = admitted(from, message);
  if (passed.isEmpty()) {
    qDebug().noquote() << "Socket server dropped a message that speaks for another sender";
    return;
  }
  qDebug().noquote() << "Received message from client:" << passed;
  if (handler_) handler_(passed, QString::fromLatin1(kClientSource), from.token);
}

// Works through one client's queue, checking the token anew for each message. It ends when the
// queue is empty, the client is gone, the token fails or the server was stopped or restarted.
QCoro::Task<> SocketServer::handOn(QPointer<QWebSocket> client, quint64 generation) {
  while (client && generation == generation_ && !unchecked_.value(client.data()).isEmpty()) {
    const auto admission = admissions_.constFind(client.data());
    const QString sender = admission == admissions_.constEnd() ? QString() : admission->token;
    bool held = false;
    try {
      held = co_await accepted(sender);
    } catch (...) {
      held = false;
    }
    // The wait may have outlived the client or the server run it belonged to, so both are tested
    // before the hashes are touched again.
    if (!client || generation != generation_) co_return;
    if (!held) {
      // A token that ended (its employee deleted, no longer a user, or
      // with a new password) ends the channel too.
      unchecked_.remove(client.data());
      client->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Not authorized"));
      co_return;
    }
    const QString message = unchecked_[client.data()].takeFirst();
    // Looked up again: the hash may have changed during the check.
    const auto current = admissions_.constFind(client.data());
    handTo(current == admissions_.constEnd() ? Admission{sender, {}, {}} : *current, message);
  }
  // Removes the emptied queue, so that the next message starts a new check in deliver().
  if (client) unchecked_.remove(client.data());
}

void SocketServer::handleClient(QWebSocket* client) {
  // Clients live apart from the listener, so that a stop can close each
  // channel properly before the listener goes.
  client->setParent(nullptr);
  QObject::connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
  // A message or frame over the limit closes the channel with 1009 before
  // it is read whole or relayed to anyone.
  client->setMaxAllowedIncomingMessageSize(static_cast<quint64>(limits_.maxMessageBytes));
  client->setMaxAllowedIncomingFrameSize(static_cast<quint64>(limits_.maxMessageBytes));
  // An entry here, even an empty one, marks the client as undecided. It must exist before admit()
  // is spawned, which takes it out again.
  pending_.insert(client, QStringList());
  QObject::connect(client, &QWebSocket::bytesWritten, client,
                   [this, client](qint64 bytes) { drains_[client].written += bytes; });
  QObject::connect(client, &QWebSocket::textMessageReceived, client, [this, client](const QString& message) {
    // The pace counts before admission too, which bounds what an unchecked client can pile up in
    // pending_. A client in neither pending_ nor clients_, such as one refused and still closing,
    // has its messages ignored.
    if (!paced(client)) return;
    const auto waiting = pending_.find(client);
    if (waiting != pending_.end()) {
      waiting->append(message);
    } else if (clients_.contains(QPointer<QWebSocket>(client))) {
      deliver(client, message);
    }
  });
  QObject::connect(client, &QWebSocket::disconnected, client, [this, client]() {
    if (pending_.remove(client) > 0) return;
    qDebug().noquote() << "WebSocket channel closed by client.";
    clients_.removeAll(QPointer<QWebSocket>(client));
    admissions_.remove(client);
    unchecked_.remove(client);
    paces_.remove(client);
    drains_.remove(client);
  });
  const quint64 generation = generation_;
  spawnGuarded(
      [this, guarded = QPointer<QWebSocket>(client), generation]() { return admit(guarded, generation); },
      QStringLiteral("SocketServer"), QStringLiteral("_handleClient"));
}

// Settles a new client: refused and closed, or entered in clients_ with its token, workplace and
// employee.
QCoro::Task<> SocketServer::admit(QPointer<QWebSocket> client, quint64 generation) {
  const QString token = client ? bearerToken(client.data()) : QString();
  bool ok = false;
  QString workplace;
  QString employee;
  try {
    ok = co_await accepted(token);
    if (ok) workplace = co_await LocalServerTokens::workplaceOf(db_, token);
    if (ok) employee = co_await LocalServerTokens::employeeOf(db_, token);
  } catch (...) {
    ok = false;  // a check that fails lets nobody in
  }
  if (!client) co_return;
  // From here to the insert into admissions_ nothing suspends, so each message finds the client
  // either pending or admitted. A check that finishes after a stop or restart refuses the client
  // even when its token is good.
  const QStringList waiting = pending_.take(client.data());
  if (!ok || generation != generation_ || !isListening()) {
    client->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Not authorized"));
    co_return;
  }
  qDebug().noquote() << "WebSocket client connected";
  // Appending keeps clients_ in order of admission, which admittedToken() relies on to find the
  // latest.
  clients_ << client;
  const Admission admission{token, workplace, employee};
  admissions_.insert(client.data(), admission);
  QObject::connect(client.data(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), client.data(),
                   [](QAbstractSocket::SocketError) { SocketFailures::count(); });
  // What the client sent while its token was checked goes on at once.
  for (const QString& message : waiting) handTo(admission, message);
}

void SocketServer::stopServer() {
  // Moved first, so that every check still waiting sees on its return that its server run is over.
  ++generation_;
  if (listener_) listener_->close();
  listener_.reset();
  if (server_) server_->close();
  server_.reset();
  // Looped over as a copy, because closing a channel may run its disconnected handler, which
  // changes clients_. The same holds for the keys of pending_ below. The clients have no parent,
  // so destroying the server above leaves them alive for a proper close.
  const QList<QPointer<QWebSocket>> closing = clients_;
  for (const QPointer<QWebSocket>& client : closing) {
    if (client) client->close(QWebSocketProtocol::CloseCodeNormal);
  }
  const QList<QWebSocket*> checking = pending_.keys();
  for (QWebSocket* client : checking) client->close(QWebSocketProtocol::CloseCodeNormal);
}

bool SocketServer::isListening() const {
  return listener_ && listener_->isListening();
}

int SocketServer::waitingConnections() const {
  return listener_ ? listener_->waitingConnections() : 0;
}

quint16 SocketServer::port() const {
  return isListening() ? listener_->serverPort() : 0;
}

QString SocketServer::admittedToken(const QString& workplaceId) const {
  if (workplaceId.isEmpty()) return QString();
  QString token;
  for (const QPointer<QWebSocket>& client : clients_) {
    if (!client || client->state() != QAbstractSocket::ConnectedState) continue;
    const auto admission = admissions_.constFind(client.data());
    // No break at the first match: if a workplace was admitted with token A and later with B, B
    // overwrites A and is returned.
    if (admission != admissions_.constEnd() && admission->workplace == workplaceId) token = admission->token;
  }
  return token;
}

int SocketServer::clientCount() const {
  int count = 0;
  for (const QPointer<QWebSocket>& client : clients_) {
    // A client that is closing stays in the list until its disconnected signal, so the state is
    // tested as well. Clients still being checked are not counted.
    if (client && client->state() == QAbstractSocket::ConnectedState) ++count;
  }
  return count;
}

namespace {

// A steady clock, so that a change of the system time neither refills a pace nor disturbs a drain.
qint64 socketServerSteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// A token bucket. Of 41 messages in the same instant, 40 pass and the last is refused; 250 ms
// later 250 * 20 / 1000 = 5 more may pass. Tokens are fractional, so 25 ms earn half a message,
// and the sum never exceeds the burst. A refused message costs nothing.
bool SocketServer::paced(QWebSocket* client) {
  const qint64 now = socketServerSteadyMs();
  Pace& pace = paces_[client];
  if (pace.atMs == 0) pace.atMs = now;
  pace.tokens =
      std::min<double>(kMessageBurst, pace.tokens + (now - pace.atMs) * kMessagesPerSecond / 1000.0);
  pace.atMs = now;
  if (pace.tokens < 1.0) return false;
  pace.tokens -= 1.0;
  return true;
}

// Called with `timer` false after a send and true from its own timer. For a client that stops
// reading, a send at 0 ms arms the timer, the look at 100 ms notes the bytes written so far, and
// the look at 200 ms drops it if that count has not moved. Any progress starts a new grace time,
// and falling to the limit or below ends the watch.
void SocketServer::watchDrain(QPointer<QWebSocket> client, bool timer) {
  if (!client) return;
  Drain& drain = drains_[client.data()];
  if (client->bytesToWrite() <= limits_.maxUnsentBytes) {
    drain.checking = false;
    drain.overSinceMs = -1;
    return;
  }
  if (!timer) {
    // A timer is already due; a second one would shorten the grace time.
    if (drain.checking) return;
    // The first look comes once the loop has had the grace time to write
    // what the send left; from then on the client must take something in
    // every grace time.
    drain.checking = true;
    drain.overSinceMs = -1;
  } else if (drain.overSinceMs >= 0 && drain.written == drain.writtenAtOver) {
    qDebug().noquote() << "Socket server dropped a client that does not read";
    drains_.remove(client.data());
    // Discards the unsent bytes and ends at once, where a proper close would depend on a peer that
    // is not reading.
    client->abort();
    return;
  } else {
    drain.overSinceMs = socketServerSteadyMs();
    drain.writtenAtOver = drain.written;
  }
  // The client is the context object, so the timer dies with it.
  QTimer::singleShot(kStallGraceMs, client.data(), [this, client]() { watchDrain(client, true); });
}

void SocketServer::sendMessageToClients(const Json& message) {
  sendToClients(message, nullptr);
}

// Three outcomes: no data list gives none and the message is not sent, an empty list gives false
// and it is sent without raising changes, and a filled list gives true.
std::optional<bool> SocketServer::notedChanges(const Json& message) {
  const auto data = message.is_object() ? message.find("data") : message.end();
  if (!message.is_object() || data == message.end() || !data->is_array()) {
    qDebug().noquote() << "Socket server send failed: A message for the clients without a data list";
    SocketFailures::count();
    return std::nullopt;
  }
  return !data->empty();
}

void SocketServer::sendToClients(const Json& message, const QString* workplace) {
  const std::optional<bool> changes = notedChanges(message);
  if (changes) sendTextToClients(json::dump(message), *changes, workplace);
}

void SocketServer::sendTextToClients(const QString& text, bool changes, const QString* workplace) {
  try {
    if (changes) {
      for (const char* change : {"TableService", "Delivery", "CustomerScreen"}) {
        // Raised before the sending and whether or not a client is connected, since this
        // terminal's own screens listen to them.
        changes_.addChange(QString::fromLatin1(change));
      }
    }
    bool failed = false;
    // A copy, because a send that fails or a dropped client may change clients_ during the loop.
    const QList<QPointer<QWebSocket>> receivers = clients_;
    for (const QPointer<QWebSocket>& client : receivers) {
      if (!client || client->state() != QAbstractSocket::ConnectedState) continue;
      if (workplace && admissions_.value(client.data()).workplace != *workplace) continue;
      // One client's failure is only noted, so that the rest still get the message. The throw
      // after the loop then counts a single failure, however many channels failed.
      if (client->sendTextMessage(text) <= 0 && !text.isEmpty()) failed = true;
      // A client that does not read is dropped rather than buffered
      // without end; the others keep receiving.
      if (client->bytesToWrite() > limits_.maxUnsentBytes) watchDrain(client, false);
    }
    if (failed) throw std::runtime_error("A client channel did not take the message");
    SocketFailures::reportSuccess();
  } catch (const std::exception& e) {
    qDebug().noquote() << "Socket server send failed:" << e.what();
    SocketFailures::count();
  }
}
