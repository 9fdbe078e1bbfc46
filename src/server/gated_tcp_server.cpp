#include "server/gated_tcp_server.h"

#include <QTcpSocket>

#include <algorithm>

#include "core/async/guarded.h"
#include "core/clock.h"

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
  wait(socket);
  addPendingConnection(socket);
}

void GatedTcpServer::Waiting::drop(QTcpSocket* socket) {
  const auto found = tickets.constFind(socket);
  if (found == tickets.constEnd()) return;
  byAge.erase(found.value());
  tickets.erase(found);
  deadlines.remove(socket);
}

void GatedTcpServer::watch(QTcpSocket* socket) {
  if (socket->property(kWatched).toBool()) return;
  socket->setProperty(kWatched, true);
  const std::weak_ptr<Waiting> state = waiting_;
  const auto forget = [state, socket]() {
    if (const auto waiting = state.lock()) {
      waiting->drop(socket);
      waiting->timed.remove(socket);
    }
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
    waiting.deadlines.remove(oldest.data());
    oldest->abort();
  }

  waiting.deadlines.insert(socket, Clock::instance().nowMicros() / 1000 + waiting.limits.requestTimeoutMs);
  time(socket);
}

void GatedTcpServer::time(QTcpSocket* socket) {
  if (waiting_->timed.contains(socket)) return;
  waiting_->timed.insert(socket);
  const std::weak_ptr<Waiting> state = waiting_;
  spawnGuarded(
      [state, guarded = QPointer<QTcpSocket>(socket), raw = socket]() -> QCoro::Task<> {
        for (;;) {
          qint64 left = 0;
          {
            const auto waiting = state.lock();
            if (!waiting) co_return;
            const auto deadline = waiting->deadlines.constFind(raw);
            if (!guarded) co_return;  // its going forgot it
            if (deadline == waiting->deadlines.constEnd()) {
              waiting->timed.remove(raw);
              co_return;
            }
            left = *deadline - Clock::instance().nowMicros() / 1000;
            if (left <= 0) {
              waiting->drop(raw);
              waiting->timed.remove(raw);
              guarded->abort();
              co_return;
            }
          }
          co_await Clock::instance().sleep(left);
        }
      },
      QStringLiteral("GatedTcpServer"), QStringLiteral("wait"));
}

void GatedTcpServer::pass(QTcpSocket* socket) {
  waiting_->drop(socket);
}

int GatedTcpServer::waitingConnections() const {
  return static_cast<int>(waiting_->byAge.size());
}
