#include "server/local_http_connection.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstring>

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

LocalHttpConnection::~LocalHttpConnection() {
  for (const auto& [ticket, bytes] : heldBodies_) gHeldBodyBytes -= bytes;
  gWaitingAnswerBytes -= readyBytes_;
}

void LocalHttpConnection::release(quint64 ticket) {
  const auto held = heldBodies_.find(ticket);
  if (held == heldBodies_.end()) return;
  gHeldBodyBytes -= held->second;
  heldBodies_.erase(held);
  QList<QPointer<LocalHttpConnection>> waiters;
  waiters.swap(bodyWaiters());
  for (const QPointer<LocalHttpConnection>& waiter : waiters) {
    if (waiter && waiter != this) waiter->readMore();
  }
}

LocalHttpConnection::LocalHttpConnection(QTcpSocket* socket, ListenerLimits limits, Handler handler)
    : QObject(socket), socket_(socket), limits_(limits), handler_(std::move(handler)) {
  // Qt holds no more of a peer's bytes than one request may have; the rest
  // waits in the network until the connection reads on.
  socket_->setReadBufferSize(std::max<qint64>(limits_.maxBodyBytes + limits_.maxHeaderBytes, 64 * 1024));
  connect(socket_, &QTcpSocket::readyRead, this, &LocalHttpConnection::readMore);
  // A peer that takes its answers lets the connection read on.
  connect(socket_, &QTcpSocket::bytesWritten, this, [this]() {
    if (socket_->bytesToWrite() + readyBytes_ <= kMaxUnsentBytes) readMore();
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
      // Only as much as the request being read may still take.
      const qint64 room = limits_.maxBodyBytes + limits_.maxHeaderBytes - buffer_.size();
      if (room > 0) buffer_ += socket_->read(std::min(room, socket_->bytesAvailable()));
    }
    if (!takeOne()) break;
  }
  reading_ = false;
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
  }
  hand(std::move(request), 0);
  return true;
}

bool LocalHttpConnection::takeHead() {
  // Empty lines before a request are allowed.
  while (buffer_.startsWith("\r\n")) buffer_.remove(0, 2);
  const qsizetype end = buffer_.indexOf("\r\n\r\n");
  if (end < 0) {
    if (buffer_.size() > limits_.maxHeaderBytes) refuse(431);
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
  if (bodyLength_ > limits_.maxBodyBytes) {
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
