#include "server/gated_tcp_server.h"

#include <QTcpSocket>

#include <algorithm>
#include <vector>

#include "server/core/bad_response.h"

namespace {

constexpr const char* kWatched = "velmarGateWatched";

// How long a refused connection is given to send its request before it is
// closed anyway.
constexpr qint64 kRefusedLingerMs = 1'000;

// What a connection past the limits reads before it goes: an HTTP answer,
// which a WebSocket client's handshake reads as well. The body is the one
// of every refused read.
QByteArray refusalText() {
  static const QByteArray text = [] {
    const LocalServerReply busy = busyResponse(QStringLiteral("too many connections"));
    QByteArray out = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n";
    for (const auto& [name, value] : busy.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(busy.body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + busy.body;
  }();
  return text;
}

}  // namespace

GatedTcpServer::GatedTcpServer(ListenerLimits limits, QObject* parent)
    : QTcpServer(parent), waiting_(std::make_shared<Waiting>()) {
  waiting_->limits = limits;
}

GatedTcpServer::~GatedTcpServer() = default;

void GatedTcpServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  Waiting& waiting = *waiting_;
  const QHostAddress peer = socket->peerAddress();
  const int fromPeer = waiting.openByPeer.value(peer);
  if (waiting.open >= std::max(1, waiting.limits.maxConnections) ||
      fromPeer >= std::max(1, waiting.limits.maxConnectionsPerPeer)) {
    refuse(socket);
    return;
  }
  ++waiting.open;
  waiting.openByPeer.insert(peer, fromPeer + 1);
  // However the connection goes, and wherever it is handed on to.
  QObject::connect(socket, &QObject::destroyed, [state = std::weak_ptr<Waiting>(waiting_), peer]() {
    const auto held = state.lock();
    if (!held) return;
    --held->open;
    const auto found = held->openByPeer.find(peer);
    if (found != held->openByPeer.end() && --found.value() <= 0) held->openByPeer.erase(found);
  });
  wait(socket);
  addPendingConnection(socket);
}

void GatedTcpServer::refuse(QTcpSocket* socket) {
  Waiting& waiting = *waiting_;
  socket->write(refusalText());
  socket->flush();
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // Closed with its request unread, the connection would be reset, and a
  // reset can reach the client before it has read the answer: the request's
  // head is read first (and dropped), or the client closes, or the moment
  // given runs out.
  auto tail = std::make_shared<QByteArray>();
  const auto headRead = [socket, tail]() {
    *tail += socket->readAll();
    if (tail->contains("\r\n\r\n")) {
      socket->disconnectFromHost();
      return true;
    }
    *tail = tail->right(3);
    return false;
  };
  // A request sent with the connection, as a flood sends it, is here
  // already: that connection goes at once and holds nothing.
  socket->waitForReadyRead(0);
  if (headRead()) return;
  if (socket->state() != QAbstractSocket::ConnectedState) {
    socket->deleteLater();
    return;
  }
  // The refusals under way hold descriptors too: past as many as the
  // listener keeps connections, one whose request is still to come is
  // closed at once.
  if (waiting.refusing >= std::max(1, waiting.limits.maxConnections)) {
    socket->abort();
    delete socket;
    return;
  }
  ++waiting.refusing;
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [headRead]() { headRead(); });
  std::shared_ptr<Clock::Alarm> linger = Clock::instance().alarm(kRefusedLingerMs, [socket = QPointer(socket)]() {
    if (!socket) return;
    socket->abort();
    socket->deleteLater();
  });
  QObject::connect(socket, &QObject::destroyed, [state = std::weak_ptr<Waiting>(waiting_), linger]() {
    if (const auto held = state.lock()) --held->refusing;
  });
}

void GatedTcpServer::Waiting::drop(QTcpSocket* socket) {
  const auto found = tickets.constFind(socket);
  if (found == tickets.constEnd()) return;
  byAge.erase(found.value());
  tickets.erase(found);
  if (byAge.empty()) sweep.reset();
}

void GatedTcpServer::armSweep(const std::shared_ptr<Waiting>& waiting, qint64 ms) {
  waiting->sweep = Clock::instance().alarm(ms, [state = std::weak_ptr<Waiting>(waiting)] {
    if (const auto held = state.lock()) closeExpired(held);
  });
}

void GatedTcpServer::closeExpired(const std::shared_ptr<Waiting>& waiting) {
  waiting->rung = std::move(waiting->sweep);
  const qint64 now = Clock::instance().nowMicros();
  const qint64 limit = waiting->limits.requestTimeoutMs * 1000;
  std::vector<QPointer<QTcpSocket>> expired;
  while (!waiting->byAge.empty()) {
    auto oldest = waiting->byAge.begin();
    Waiting::Entry& entry = oldest->second;
    // A clock set back leaves a deadline further off than the limit: it is
    // counted from now instead.
    if (entry.deadline - now > limit) entry.deadline = now + limit;
    const qint64 left = entry.deadline - now;
    if (left > 0 && entry.socket) {
      armSweep(waiting, (left + 999) / 1000);
      break;
    }
    if (entry.socket) {
      waiting->tickets.remove(entry.socket.data());
      expired.push_back(entry.socket);
    }
    waiting->byAge.erase(oldest);
  }
  // Closing reaches the connections' handlers, which may wait or drop
  // others: the waits are in order before.
  for (const QPointer<QTcpSocket>& socket : expired) {
    if (socket) socket->abort();
  }
}

void GatedTcpServer::watch(QTcpSocket* socket) {
  if (socket->property(kWatched).toBool()) return;
  socket->setProperty(kWatched, true);
  const std::weak_ptr<Waiting> state = waiting_;
  const auto forget = [state, socket]() {
    if (const auto waiting = state.lock()) waiting->drop(socket);
  };
  QObject::connect(socket, &QTcpSocket::disconnected, socket, forget);
  QObject::connect(socket, &QObject::destroyed, socket, forget);
}

void GatedTcpServer::wait(QTcpSocket* socket) {
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
  watch(socket);
  Waiting& waiting = *waiting_;
  waiting.drop(socket);
  const quint64 ticket = ++waiting.nextTicket;
  waiting.tickets.insert(socket, ticket);
  waiting.byAge.emplace(ticket, Waiting::Entry{QPointer<QTcpSocket>(socket),
                                               Clock::instance().nowMicros() + waiting.limits.requestTimeoutMs * 1000});

  while (static_cast<int>(waiting.byAge.size()) > std::max(1, waiting.limits.maxWaitingConnections)) {
    const QPointer<QTcpSocket> oldest = waiting.byAge.begin()->second.socket;
    waiting.byAge.erase(waiting.byAge.begin());
    if (!oldest) continue;
    waiting.tickets.remove(oldest.data());
    oldest->abort();
  }
  if (!waiting.sweep && !waiting.byAge.empty()) armSweep(waiting_, waiting.limits.requestTimeoutMs);
}

void GatedTcpServer::pass(QTcpSocket* socket) {
  waiting_->drop(socket);
}

int GatedTcpServer::waitingConnections() const {
  return static_cast<int>(waiting_->byAge.size());
}

int GatedTcpServer::connections() const {
  return waiting_->open;
}
