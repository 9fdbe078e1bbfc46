#include "server/app_local_server.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <exception>
#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "server/gated_tcp_server.h"
#include "server/local_http_connection.h"

namespace {

// Debug lines (one a request) off unless the logging rules ask for them.
Q_LOGGING_CATEGORY(lcRequests, "velmar.server.requests", QtInfoMsg)

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// The headers of every reply. A browser origin is allowed only when the
// server's list names it (the header is added per reply); bearer tokens are
// no cookies, so no credentials header goes with it. The server names no
// product it is not.
const QList<QPair<QByteArray, QByteArray>>& replyHeaders() {
  static const QList<QPair<QByteArray, QByteArray>> headers = {
      {"Access-Control-Allow-Headers",
       "Authorization,Accept,Origin,DNT,X-CustomHeader,Keep-Alive,User-Agent,X-Requested-With,If-Modified-"
       "Since,"
       "Cache-Control,Content-Type,Content-Range,Range,x-uber-signature,x-postmates-signature"},
      {"Access-Control-Allow-Methods", "GET, POST, OPTIONS, PUT, DELETE, PATCH"},
      {"Cache-Control", "no-store, no-cache, must-revalidate"},
      {"Pragma", "no-cache"},
      {"Expires", "Thu, 19 Nov 1981 08:52:00 GMT"},
      {"Content-Type", "application/json; charset=utf-8"},
      {"X-Frame-Options", "SAMEORIGIN"},
      {"X-XSS-Protection", "1; mode=block"},
      {"X-Content-Type-Options", "nosniff"},
  };
  return headers;
}

// The header lines of every reply, joined once.
const QByteArray& headerBlock() {
  static const QByteArray block = [] {
    QByteArray lines;
    for (const auto& [name, value] : replyHeaders()) lines += name + ": " + value + "\r\n";
    return lines;
  }();
  return block;
}

}  // namespace

AppLocalServer::AppLocalServer(LocalDB& db) : db_(db) {}
AppLocalServer::~AppLocalServer() {
  delete summaryTimer_.data();
}

QCoro::Task<bool> AppLocalServer::init(quint16 port, QHostAddress address, ListenerLimits limits) {
  // One listener per process: a second start keeps the one that listens.
  if (isListening()) co_return true;
  auto listener = std::make_unique<GatedTcpServer>(limits);
  if (!listener->listen(address, port)) {
    co_await ExceptionUtils::logRuntime(QStringLiteral("The local server cannot listen on port %1").arg(port),
                                        QString(), QStringLiteral("AppLocalServer"), QStringLiteral("init"));
    co_return false;
  }
  GatedTcpServer* raw = listener.get();
  QObject::connect(raw, &QTcpServer::newConnection, raw, [this, raw, limits]() {
    while (QTcpSocket* socket = raw->nextPendingConnection()) {
      // An answer's last segment must not wait for the client's delayed
      // acknowledgement of the one before (about 40 ms a request).
      socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      // A closed connection goes, with the reading of its requests.
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      new LocalHttpConnection(
          socket, limits,
          [this](LocalHttpConnection& connection, quint64 ticket, LocalServerRequest request, int refusal) {
            serve(std::move(request), connection, ticket, refusal);
          },
          [this](const LocalServerRequest& head) -> qint64 {
            const LocalServerRoute* route = routes_.find(head.method, head.path);
            return route ? route->maxBodyBytes : 0;
          });
    }
  });
  port_ = listener->serverPort();
  listener_ = std::move(listener);
  co_return true;
}

void AppLocalServer::stop() {
  listener_.reset();  // its connections go with it
  port_ = 0;
}

int AppLocalServer::waitingConnections() const {
  return listener_ ? listener_->waitingConnections() : 0;
}

void AppLocalServer::serve(LocalServerRequest request, LocalHttpConnection& connection, quint64 ticket,
                           int refusal) {
  if (listener_) listener_->pass(connection.socket());
  const QPointer<LocalHttpConnection> to(&connection);
  if (refusal != 0) {
    LocalServerReply refused;
    refused.status = refusal;
    refused.body = reasonPhrase(refusal);
    write(to, ticket, request, refused, true);
    return;
  }
  if (request.method == "OPTIONS") {
    LocalServerReply empty;
    write(to, ticket, request, empty);
    return;
  }
  const LocalServerRoute* route = routes_.find(request.method, request.path);
  if (!route) {
    write(to, ticket, request, LocalServerReply::notFound());
    return;
  }
  spawnGuarded([this, route, ticket, request = std::move(request), to]() { return answer(route, request, to, ticket); },
               QStringLiteral("AppLocalServer"), QStringLiteral("serve"));
}

QCoro::Task<> AppLocalServer::answer(const LocalServerRoute* route, LocalServerRequest request,
                                     QPointer<LocalHttpConnection> connection, quint64 ticket) {
  LocalServerReply result;
  std::exception_ptr error;
  try {
    result = co_await reply(*route, request);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    // A failure that escapes the handler still gets an answer: without one
    // the caller would wait on a connection that no limit closes.
    result.status = 500;
    result.body = "Internal Server Error";
  }
  write(connection, ticket, request, result);
  if (error) {
    logLine(QStringLiteral("[ERROR] ") + ExceptionUtils::describe(error), true);
    std::rethrow_exception(error);
  }
}

QCoro::Task<LocalServerReply> AppLocalServer::reply(const LocalServerRoute& route,
                                                    const LocalServerRequest& request) const {
  if (route.tokenRequired) {
    const QString token = request.bearerToken();
    if (token.isEmpty()) co_return LocalServerReply::tokenNotSpecified();
    const TokenValidator validator = validator_;
    if (!validator || !co_await validator(token)) co_return LocalServerReply::tokenInvalid();
  }
  co_return co_await route.handler(request);
}

void AppLocalServer::write(const QPointer<LocalHttpConnection>& connection, quint64 ticket,
                           const LocalServerRequest& request, const LocalServerReply& reply, bool close) {
  logRequest(request, reply.status);
  if (!connection) return;
  QTcpSocket* socket = connection->socket();
  if (socket->state() != QAbstractSocket::ConnectedState) return;
  close = close || request.header("connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
  out += headerBlock();
  for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
  const QByteArray origin = request.header("origin").trimmed();
  if (!origin.isEmpty() && allowedOrigins_.contains(QString::fromLatin1(origin), Qt::CaseInsensitive)) {
    out += "Access-Control-Allow-Origin: " + origin + "\r\nVary: Origin\r\n";
  }
  out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  if (close) out += "Connection: close\r\n";
  out += "\r\n";
  // A short body goes out with its head in one write; a long one is handed
  // over as it is, without a copy behind the head.
  constexpr qsizetype kSeparateBody = 16 * 1024;
  QByteArray body;
  if (request.method != "HEAD") {
    if (reply.body.size() < kSeparateBody) out += reply.body;
    else body = reply.body;
  }
  connection->reply(ticket, std::move(out), std::move(body), close);
  // Once every request has its answer, the next one has the same time limit.
  if (!close && connection->idle() && listener_) listener_->wait(socket);
}

void AppLocalServer::logRequest(const LocalServerRequest& request, int status) {
  const double ms = request.elapsed.isValid() ? request.elapsed.nsecsElapsed() / 1e6 : 0.0;
  // The interval begins with its first request (a stopped listener took
  // its timer along).
  if (!summaryTimer_ || !summaryTimer_->isActive()) {
    if (!summaryTimer_) {
      summaryTimer_ = new QTimer(listener_.get());
      summaryTimer_->setSingleShot(true);
      QObject::connect(summaryTimer_, &QTimer::timeout, summaryTimer_, [this] { logSummary(); });
    }
    summaryTimer_->start(summaryMs_);
  }
  ++tally_.requests;
  if (status >= 400) ++tally_.failed;
  if (ms > tally_.slowestMs) {
    tally_.slowestMs = ms;
    tally_.slowestMethod = request.method;
    tally_.slowestPath = request.path;
  }
  // The line (a formatted date and padded fields) costs a good part of a
  // short request: it is built only for a sink that takes it.
  if (!requestLog_ && !lcRequests().isDebugEnabled()) return;
  const QDateTime arrived = QDateTime::fromMSecsSinceEpoch(request.arrivedMicros / 1000);
  QString line = arrived.toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
                 (QString::number(ms, 'f', 3) + QStringLiteral("ms")).rightJustified(15) + QLatin1Char(' ') +
                 QString::fromLatin1(request.method).leftJustified(7) + QStringLiteral(" [") +
                 QString::number(status) + QStringLiteral("] ") + request.path;
  // A query string may carry a token or a customer's details: the log
  // names only the path.
  if (requestLog_)
    requestLog_(line);
  else
    qCDebug(lcRequests).noquote() << line;
}

void AppLocalServer::logLine(const QString& line, bool failure) const {
  if (requestLog_)
    requestLog_(line);
  else if (failure)
    qCWarning(lcRequests).noquote() << line;
  else
    qCInfo(lcRequests).noquote() << line;
}

void AppLocalServer::setRequestSummaryInterval(int ms) {
  if (summaryTimer_) summaryTimer_->stop();
  if (tally_.requests > 0) logSummary();
  summaryMs_ = ms;
}

void AppLocalServer::logSummary() {
  const RequestTally tally = std::exchange(tally_, {});
  qCInfo(lcRequests).noquote() << QStringLiteral("%1 requests in %2 s, %3 failed (status 400 or above), slowest %4 ms: %5 %6")
                                      .arg(tally.requests)
                                      .arg(summaryMs_ / 1000.0)
                                      .arg(tally.failed)
                                      .arg(tally.slowestMs, 0, 'f', 3)
                                      .arg(QString::fromLatin1(tally.slowestMethod), tally.slowestPath);
}
