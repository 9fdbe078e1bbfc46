#include "server/gated_tcp_server.h"

#include <QTcpSocket>

#include <algorithm>

namespace {

constexpr const char* kWatched = "velmarGateWatched";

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
    socket->abort();
    delete socket;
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

void GatedTcpServer::Waiting::drop(QTcpSocket* socket) {
  const auto found = tickets.constFind(socket);
  if (found == tickets.constEnd()) return;
  byAge.erase(found.value());
  tickets.erase(found);
  deadlines.erase(socket);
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
  waiting.byAge.emplace(ticket, QPointer<QTcpSocket>(socket));

  while (static_cast<int>(waiting.byAge.size()) > std::max(1, waiting.limits.maxWaitingConnections)) {
    const QPointer<QTcpSocket> oldest = waiting.byAge.begin()->second;
    waiting.byAge.erase(waiting.byAge.begin());
    if (!oldest) continue;
    waiting.tickets.remove(oldest.data());
    waiting.deadlines.erase(oldest.data());
    oldest->abort();
  }

  const std::weak_ptr<Waiting> state = waiting_;
  waiting.deadlines[socket] = Clock::instance().alarm(
      waiting.limits.requestTimeoutMs, [state, guarded = QPointer<QTcpSocket>(socket), raw = socket] {
        // Dropping the wait releases this alarm: what is still needed is
        // taken out first.
        const QPointer<QTcpSocket> late = guarded;
        const auto held = state.lock();
        if (!held) return;
        held->drop(raw);
        if (late) late->abort();
      });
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
