#include "platform/channels/local_socket_messenger.h"

#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <qcoro/qcorosignal.h>

#include "platform/channels/platform_exception.h"

struct LocalSocketMessenger::Pending : QObject {
  Q_OBJECT
 public:
  enum class State { waiting, answered, unanswered, timedOut };
  State state = State::waiting;
  QByteArray reply;
  void finish(State s) {
    if (state != State::waiting) return;
    state = s;
    emit finished();
  }
 Q_SIGNALS:
  void finished();
};

namespace {

void appendU32(QByteArray& buffer, quint32 value) {
  char raw[4];
  qToLittleEndian<quint32>(value, raw);
  buffer.append(raw, 4);
}

}  // namespace

LocalSocketMessenger::LocalSocketMessenger(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

LocalSocketMessenger::~LocalSocketMessenger() {
  dropAll();
  // Its closing must not call back into this half-destroyed messenger.
  if (socket_) {
    socket_->disconnect(this);
    delete socket_;
  }
}

QByteArray LocalSocketMessenger::frame(const QByteArray& body) {
  QByteArray framed;
  appendU32(framed, static_cast<quint32>(body.size()));
  framed.append(body);
  return framed;
}

bool LocalSocketMessenger::ensureConnected() {
  if (socket_ && socket_->state() == QLocalSocket::ConnectedState) return true;
  if (socket_) socket_->deleteLater();
  incoming_.clear();
  socket_ = new QLocalSocket(this);
  connect(socket_, &QLocalSocket::readyRead, this, &LocalSocketMessenger::readFrames);
  connect(socket_, &QLocalSocket::disconnected, this, &LocalSocketMessenger::dropAll);
  socket_->connectToServer(serverName_);
  // A local connection is made or refused at once; a host that does not
  // take it within this short wait counts as absent.
  return socket_->waitForConnected(500);
}

QCoro::Task<std::optional<QByteArray>> LocalSocketMessenger::send(QString channel, QByteArray message,
                                                                  int timeoutMs) {
  if (!ensureConnected()) co_return std::nullopt;
  const quint32 id = nextId_++;
  auto pending = std::make_shared<Pending>();
  pending_[id] = pending;
  QByteArray body;
  appendU32(body, id);
  const QByteArray name = channel.toUtf8();
  char length[2];
  qToLittleEndian<quint16>(static_cast<quint16>(name.size()), length);
  body.append(length, 2);
  body.append(name);
  body.append(message);
  socket_->write(frame(body));
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, pending.get(),
          [p = pending.get()] { p->finish(Pending::State::timedOut); });
  timer.start(timeoutMs);
  if (pending->state == Pending::State::waiting) co_await qCoro(pending.get(), &Pending::finished);
  pending_.erase(id);
  switch (pending->state) {
    case Pending::State::answered:
      co_return QByteArray(pending->reply);
    case Pending::State::timedOut:
      throw PlatformException(
          QStringLiteral("timeout"),
          QStringLiteral("No answer on channel %1 within %2 ms.").arg(channel).arg(timeoutMs));
    default:
      co_return std::nullopt;
  }
}

std::optional<QByteArray> LocalSocketMessenger::takeFrame(QByteArray& buffer) {
  if (buffer.size() < 4) return std::nullopt;
  const quint32 size = qFromLittleEndian<quint32>(buffer.constData());
  if (static_cast<quint64>(buffer.size()) < 4ull + size) return std::nullopt;
  QByteArray body = buffer.mid(4, size);
  buffer.remove(0, 4 + static_cast<qsizetype>(size));
  return body;
}

void LocalSocketMessenger::readFrames() {
  incoming_.append(socket_->readAll());
  while (const std::optional<QByteArray> frame = takeFrame(incoming_)) {
    const QByteArray& body = *frame;
    if (body.size() < 5) continue;
    const quint32 id = qFromLittleEndian<quint32>(body.constData());
    const auto it = pending_.find(id);
    if (it == pending_.end()) continue;
    it->second->reply = body.mid(5);
    it->second->finish(body[4] == 1 ? Pending::State::answered : Pending::State::unanswered);
  }
}

void LocalSocketMessenger::dropAll() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [id, call] : pending) call->finish(Pending::State::unanswered);
}

#include "local_socket_messenger.moc"
