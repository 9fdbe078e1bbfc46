#include "server/local_http_connection.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/clock.h"

namespace {

// The characters of a method or header name.
bool httpTokenText(const QByteArray& text) {
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
  });
}

// A Content-Length value: digits only, and no larger than a qint64 holds.
std::optional<qint64> httpContentLength(const QByteArray& value) {
  if (value.isEmpty() || value.size() > 18) return std::nullopt;
  qint64 length = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + (c - '0');
  }
  return length;
}

qint64 gHeldBodyBytes = 0;
qint64 gWaitingAnswerBytes = 0;
qint64 gHeldBytes = 0;
// Every connection of the process (main thread only).
std::vector<LocalHttpConnection*>& liveConnections() {
  static std::vector<LocalHttpConnection*> live;
  return live;
}
// The connections that wait for body room (main thread only).
QList<QPointer<LocalHttpConnection>>& bodyWaiters() {
  static QList<QPointer<LocalHttpConnection>> waiters;
  return waiters;
}

}  // namespace

qint64 LocalHttpConnection::heldBodyBytes() {
  return gHeldBodyBytes;
}

qint64 LocalHttpConnection::waitingAnswerBytes() {
  return gWaitingAnswerBytes;
}

qint64 LocalHttpConnection::heldBytes() {
  return gHeldBytes;
}

LocalHttpConnection::~LocalHttpConnection() {
  for (const auto& [ticket, bytes] : heldBodies_) gHeldBodyBytes -= bytes;
  gWaitingAnswerBytes -= readyBytes_;
  gHeldBytes -= held_;
  std::vector<LocalHttpConnection*>& live = liveConnections();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void LocalHttpConnection::account() {
  // A dropped connection holds nothing more that it could let go of.
  const qint64 now = closed_ && stopped_ && socket_->state() == QAbstractSocket::UnconnectedState
                         ? 0
                         : buffer_.size() + socket_->bytesAvailable() + socket_->bytesToWrite() +
                               readyBytes_ + heldBodyBytes_;
  gHeldBytes += now - held_;
  held_ = now;
  while (gHeldBytes > limits_.maxHeldBytes) {
    const std::vector<LocalHttpConnection*>& live = liveConnections();
    const auto most = std::max_element(
        live.begin(), live.end(),
        [](const LocalHttpConnection* a, const LocalHttpConnection* b) { return a->held_ < b->held_; });
    if (most == live.end() || (*most)->held_ <= 0) break;
    (*most)->drop();
  }
}

void LocalHttpConnection::drop() {
  gWaitingAnswerBytes -= readyBytes_;
  readyBytes_ = 0;
  ready_.clear();
  buffer_ = QByteArray();
  head_.reset();
  closed_ = true;
  stopped_ = true;
  gHeldBytes -= held_;
  held_ = 0;
  // Qt lets go of what it read and what it has not sent.
  socket_->abort();
}

void LocalHttpConnection::release(quint64 ticket) {
  const auto held = heldBodies_.find(ticket);
  if (held == heldBodies_.end()) return;
  gHeldBodyBytes -= held->second;
  heldBodyBytes_ -= held->second;
  heldBodies_.erase(held);
  QList<QPointer<LocalHttpConnection>> waiters;
  waiters.swap(bodyWaiters());
  for (const QPointer<LocalHttpConnection>& waiter : waiters) {
    if (waiter && waiter != this) waiter->readMore();
  }
}

LocalHttpConnection::LocalHttpConnection(QTcpSocket* socket, ListenerLimits limits, Handler handler,
                                         BodyLimit bodyLimit)
    : QObject(socket),
      socket_(socket),
      limits_(limits),
      handler_(std::move(handler)),
      bodyLimit_(std::move(bodyLimit)) {
  liveConnections().push_back(this);
  // Qt holds no more of a peer's bytes than a head may have; the rest waits
  // in the network until the connection reads on.
  socket_->setReadBufferSize(std::max<qint64>(limits_.maxHeaderBytes, 1));
  connect(socket_, &QTcpSocket::readyRead, this, &LocalHttpConnection::readMore);
  // A peer that takes its answers lets the connection read on.
  connect(socket_, &QTcpSocket::bytesWritten, this, [this]() {
    if (socket_->bytesToWrite() + readyBytes_ <= kMaxUnsentBytes) readMore();
    account();
  });
  readMore();
}

void LocalHttpConnection::readMore() {
  // A reply written while a request is handed on lets the loop below read on.
  if (reading_) return;
  reading_ = true;
  while (!stopped_ && nextTicket_ - nextToWrite_ < static_cast<quint64>(kMaxOutstanding) &&
         socket_->bytesToWrite() + readyBytes_ <= kMaxUnsentBytes) {
    if (socket_->bytesAvailable() > 0) {
      // Only as much as the request being read may still take: a head, or
      // the body its head admitted.
      const qint64 room = (head_ ? bodyLength_ : limits_.maxHeaderBytes) - buffer_.size();
      if (room > 0) buffer_ += socket_->read(std::min(room, socket_->bytesAvailable()));
    }
    if (!takeOne()) break;
  }
  reading_ = false;
  account();
}

bool LocalHttpConnection::takeOne() {
  if (!head_ && !takeHead()) return false;
  if (!head_) return !stopped_;
  if (buffer_.size() < bodyLength_) return false;
  if (bodyLength_ > 0 && !idle() && gHeldBodyBytes + bodyLength_ > limits_.maxHeldBodyBytes) {
    bodyWaiters().append(QPointer<LocalHttpConnection>(this));
    return false;
  }
  LocalServerRequest request = std::move(*head_);
  head_.reset();
  request.body = buffer_.left(bodyLength_);
  buffer_.remove(0, bodyLength_);
  if (bodyLength_ > 0) {
    heldBodies_[nextTicket_] = bodyLength_;
    gHeldBodyBytes += bodyLength_;
    heldBodyBytes_ += bodyLength_;
  }
  hand(std::move(request), 0);
  return true;
}

bool LocalHttpConnection::takeHead() {
  // Empty lines before a request are allowed.
  while (buffer_.startsWith("\r\n")) buffer_.remove(0, 2);
  const qsizetype end = buffer_.indexOf("\r\n\r\n");
  if (end < 0) {
    // The buffer holds no more than a head may be: a full one without its
    // end is over the limit.
    if (buffer_.size() >= limits_.maxHeaderBytes) refuse(431);
    return false;
  }
  if (end + 4 > limits_.maxHeaderBytes) {
    refuse(431);
    return false;
  }
  // Every line with its CRLF: the split leaves an empty last element.
  QList<QByteArray> lines = buffer_.left(end + 2).split('\n');
  lines.removeLast();
  buffer_.remove(0, end + 4);

  LocalServerRequest request;
  request.arrivedMicros = Clock::instance().nowMicros();
  request.elapsed.start();
  request.peer = socket_->peerAddress();
  const QList<QByteArray> first = lines.front().trimmed().split(' ');
  if (first.size() != 3 || !httpTokenText(first[0]) || !first[2].startsWith("HTTP/1.")) {
    refuse(400);
    return false;
  }
  request.method = first[0].toUpper();
  const QUrl target = QUrl::fromEncoded(first[1]);
  if (!target.isValid() || !first[1].startsWith('/')) {
    refuse(400);
    return false;
  }
  request.path = target.path();
  request.query = target.query(QUrl::FullyEncoded);

  std::optional<qint64> length;
  int lengths = 0;
  bool encoded = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    if (!line.endsWith('\r')) {
      refuse(400);
      return false;
    }
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
    if (!httpTokenText(name)) {
      refuse(400);  // no name, a space before the colon, or a folded line
      return false;
    }
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
      ++lengths;
      length = httpContentLength(value);
    } else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0) {
      encoded = true;
    }
    request.headers.append({name, value});
  }
  if (lengths > 1 || (lengths == 1 && !length) || encoded) {
    head_ = std::move(request);
    refuse(400);
    return false;
  }
  bodyLength_ = length.value_or(0);
  const qint64 routeLimit = bodyLimit_ && bodyLength_ > 0 ? bodyLimit_(request) : 0;
  const qint64 allowed = routeLimit > 0 ? std::min(limits_.maxBodyBytes, routeLimit) : limits_.maxBodyBytes;
  if (bodyLength_ > allowed) {
    head_ = std::move(request);
    refuse(413);
    return false;
  }
  if (bodyLength_ > 0 && idle() && request.header("expect").compare("100-continue", Qt::CaseInsensitive) == 0) {
    socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
  }
  head_ = std::move(request);
  return true;
}

void LocalHttpConnection::refuse(int status) {
  stopped_ = true;
  buffer_.clear();
  LocalServerRequest request = head_ ? std::move(*head_) : LocalServerRequest();
  head_.reset();
  if (!request.elapsed.isValid()) {
    request.arrivedMicros = Clock::instance().nowMicros();
    request.elapsed.start();
    request.peer = socket_->peerAddress();
  }
  hand(std::move(request), status);
}

void LocalHttpConnection::hand(LocalServerRequest request, int refusal) {
  const quint64 ticket = nextTicket_++;
  if (handler_) handler_(*this, ticket, std::move(request), refusal);
}

void LocalHttpConnection::reply(quint64 ticket, QByteArray head, QByteArray body, bool close) {
  release(ticket);
  if (closed_ || ticket < nextToWrite_) return;
  const qint64 bytes = head.size() + body.size();
  ready_[ticket] = {std::move(head), std::move(body), close};
  readyBytes_ += bytes;
  gWaitingAnswerBytes += bytes;
  writeReady();
  if (readyBytes_ > limits_.maxWaitingAnswerBytes) {
    // Answers piled up behind one still being made: a peer that pipelines
    // without end is let go rather than held in memory.
    gWaitingAnswerBytes -= readyBytes_;
    readyBytes_ = 0;
    ready_.clear();
    closed_ = true;
    stopped_ = true;
    socket_->abort();
    account();
    return;
  }
  readMore();
}

void LocalHttpConnection::writeReady() {
  // Copying a body up to this size costs less than a second send.
  constexpr qsizetype kOneWriteBytes = 256 * 1024;
  for (auto it = ready_.begin(); it != ready_.end() && it->first == nextToWrite_; it = ready_.erase(it)) {
    ++nextToWrite_;
    const qint64 bytes = it->second.head.size() + it->second.body.size();
    readyBytes_ -= bytes;
    gWaitingAnswerBytes -= bytes;
    if (closed_) continue;
    // Head and body in one write go out in one send: a socket sends each
    // written piece on its own.
    if (it->second.body.size() <= kOneWriteBytes) {
      socket_->write(it->second.head + it->second.body);
    } else {
      socket_->write(it->second.head);
      socket_->write(it->second.body);
    }
    if (it->second.close) {
      closed_ = true;
      stopped_ = true;
      socket_->disconnectFromHost();
    }
  }
}
