#include "server/app_local_server.h"

#include <QAbstractHttpServer>
#include <QDebug>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpSocket>

#include <QElapsedTimer>

#include <exception>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "server/gated_tcp_server.h"

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
  const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(static_cast<int>(method));
  return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// The headers of every reply. Bearer tokens are no cookies, so the wildcard
// origin goes without the credentials header that would contradict it; the
// server names no product it is not.
const QList<QPair<QByteArray, QByteArray>>& replyHeaders() {
  static const QList<QPair<QByteArray, QByteArray>> headers = {
      {"Access-Control-Allow-Origin", "*"},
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

LocalServerRequest copyOf(const QHttpServerRequest& request) {
  LocalServerRequest copy;
  copy.method = methodName(request.method());
  copy.path = request.url().path();
  copy.query = request.url().query(QUrl::FullyEncoded);
  copy.headers = request.headers();
  copy.body = request.body();
  copy.peer = request.remoteAddress();
  copy.arrived = Clock::instance().now();
  copy.elapsed.start();
  return copy;
}

// Hands every complete request to the local server; the request parsing
// stays Qt's.
class RoutedHttpServer final : public QAbstractHttpServer {
 public:
  explicit RoutedHttpServer(AppLocalServer* owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    owner_->serve(copyOf(request), socket);
    return true;
  }
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    owner_->serve(copyOf(request), socket);
  }

 private:
  AppLocalServer* owner_;
};

}  // namespace

AppLocalServer::AppLocalServer(LocalDB& db) : db_(db) {}
AppLocalServer::~AppLocalServer() = default;

QCoro::Task<bool> AppLocalServer::init(quint16 port, QHostAddress address, ListenerLimits limits) {
  // One listener per process: a second start keeps the one that listens.
  if (isListening()) co_return true;
  auto server = std::make_unique<RoutedHttpServer>(this);
  auto* listener = new GatedTcpServer(limits);
  if (!listener->listen(address, port)) {
    delete listener;
    co_await ExceptionUtils::logRuntime(QStringLiteral("The local server cannot listen on port %1").arg(port),
                                        QString(), QStringLiteral("AppLocalServer"), QStringLiteral("init"));
    co_return false;
  }
  server->bind(listener);  // the server takes the listener as its child
  port_ = listener->serverPort();
  listener_ = listener;
  server_ = std::move(server);
  co_return true;
}

void AppLocalServer::stop() {
  server_.reset();
  listener_.clear();
  port_ = 0;
}

int AppLocalServer::waitingConnections() const {
  return listener_ ? listener_->waitingConnections() : 0;
}

void AppLocalServer::serve(LocalServerRequest request, QTcpSocket* socket) {
  if (listener_) listener_->pass(socket);
  if (request.method == "OPTIONS") {
    LocalServerReply empty;
    write(socket, request, empty);
    return;
  }
  const LocalServerRoute* route = routes_.find(request.method, request.path);
  if (!route) {
    write(socket, request, LocalServerReply::notFound());
    return;
  }
  spawnGuarded([this, route, request = std::move(request),
                socket = QPointer<QTcpSocket>(socket)]() { return answer(route, request, socket); },
               QStringLiteral("AppLocalServer"), QStringLiteral("serve"));
}

QCoro::Task<> AppLocalServer::answer(const LocalServerRoute* route, LocalServerRequest request,
                                     QPointer<QTcpSocket> socket) {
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
  if (socket) write(socket.data(), request, result);
  if (error) {
    logLine(QStringLiteral("[ERROR] ") + ExceptionUtils::describe(error));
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

void AppLocalServer::write(QTcpSocket* socket, const LocalServerRequest& request,
                           const LocalServerReply& reply) {
  logRequest(request, reply.status);
  if (socket->state() != QAbstractSocket::ConnectedState) return;
  const bool close = request.header("connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
  out += headerBlock();
  out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  if (close) out += "Connection: close\r\n";
  out += "\r\n";
  if (request.method != "HEAD") out += reply.body;
  socket->write(out);
  if (close) {
    socket->disconnectFromHost();
  } else if (listener_ && socket->parent() == listener_.data()) {
    listener_->wait(socket);  // the next request has the same time limit
  }
}

void AppLocalServer::logRequest(const LocalServerRequest& request, int status) const {
  const double ms = request.elapsed.isValid() ? request.elapsed.nsecsElapsed() / 1e6 : 0.0;
  QString line = request.arrived.toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
                 (QString::number(ms, 'f', 3) + QStringLiteral("ms")).rightJustified(15) + QLatin1Char(' ') +
                 QString::fromLatin1(request.method).leftJustified(7) + QStringLiteral(" [") +
                 QString::number(status) + QStringLiteral("] ") + request.path;
  if (!request.query.isEmpty()) line += QLatin1Char('?') + request.query;
  logLine(line);
}

void AppLocalServer::logLine(const QString& line) const {
  if (requestLog_)
    requestLog_(line);
  else
    qInfo().noquote() << line;
}
