#include "app/startup/local_servers.h"

#include "app/registry/register_local_server.h"
#include "core/errors/exception_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "server/app_local_server.h"
#include "server/local_server_tokens.h"
#include "server/socket_server.h"

namespace LocalServers {

namespace {

Config& current() {
  static Config config;
  return config;
}

// Only the client terminals that signed in to this server are let in.
QCoro::Task<bool> signedIn(QString token) {
  return LocalServerTokens::isTokenSaved(LocalDB::instance(), std::move(token));
}

// What a peer may make the listeners hold, where the settings name it; the
// start-up's own limits otherwise.
ListenerLimits limitsOfSettings(ListenerLimits limits) {
  const auto setting = [](const char* key, qint64 fallback) {
    bool ok = false;
    const qint64 value = SharedDB::instance().read(QLatin1String(key)).value_or(QString()).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
  };
  limits.maxBodyBytes = setting("local_server_max_body_bytes", limits.maxBodyBytes);
  limits.maxHeaderBytes = setting("local_server_max_header_bytes", limits.maxHeaderBytes);
  limits.maxMessageBytes = setting("local_server_max_message_bytes", limits.maxMessageBytes);
  limits.maxUnsentBytes = setting("local_server_max_unsent_bytes", limits.maxUnsentBytes);
  return limits;
}

}  // namespace

AppLocalServer& httpServer() {
  static AppLocalServer server(LocalDB::instance());
  return server;
}

SocketServer& pushServer() {
  static SocketServer server(LocalDB::instance(), ChangeStreams::instance());
  return server;
}

void configure(Config config) {
  current() = std::move(config);
}

const Config& config() {
  return current();
}

QCoro::Task<bool> startHttpServer() {
  Config wanted = current();
  wanted.limits = limitsOfSettings(wanted.limits);
  httpServer().setTokenValidator(&signedIn);
  RegisterLocalServer::routes();
  co_return co_await httpServer().init(wanted.httpPort, wanted.address, wanted.limits);
}

QCoro::Task<bool> startPushServer() {
  Config wanted = current();
  wanted.limits = limitsOfSettings(wanted.limits);
  pushServer().setTokenValidator(&signedIn);
  pushServer().setSignInCheck([](const QString& workplace, const QString& employee) {
    return httpServer().pinSignIns().signedIn(workplace, employee);
  });
  if (pushServer().isListening()) co_return true;
  if (co_await pushServer().startServer(wanted.pushPort, wanted.address, wanted.limits)) co_return true;
  co_await ExceptionUtils::logRuntime(
      QStringLiteral("The push server cannot listen on port %1").arg(wanted.pushPort), QString(),
      QStringLiteral("SocketServer"), QStringLiteral("startServer"));
  co_return false;
}

QCoro::Task<> start() {
  co_await startHttpServer();
  co_await startPushServer();
}

void stop() {
  httpServer().stop();
  pushServer().stopServer();
}

}  // namespace LocalServers
