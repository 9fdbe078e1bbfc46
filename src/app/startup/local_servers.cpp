#include "app/startup/local_servers.h"

#include "app/registry/register_local_server.h"
#include "core/errors/exception_utils.h"
#include "server/app_local_server.h"
#include "server/local_server_tokens.h"
#include "server/socket_server.h"

namespace LocalServers {

namespace {

Config& current() {
  static Config config;
  return config;
}

}  // namespace

void configure(Config config) {
  current() = std::move(config);
}

const Config& config() {
  return current();
}

QCoro::Task<> start() {
  const Config wanted = current();
  // Only the client terminals that signed in to this server are let in.
  AppLocalServer::instance().setTokenValidator(&LocalServerTokens::isTokenSaved);
  RegisterLocalServer::routes();
  co_await AppLocalServer::instance().init(wanted.httpPort, wanted.address, wanted.limits);
  SocketServer::instance().setTokenValidator(&LocalServerTokens::isTokenSaved);
  if (SocketServer::instance().isListening()) co_return;
  if (!co_await SocketServer::instance().startServer(wanted.pushPort, wanted.address, wanted.limits)) {
    co_await ExceptionUtils::logRuntime(
        QStringLiteral("The push server cannot listen on port %1").arg(wanted.pushPort), QString(),
        QStringLiteral("SocketServer"), QStringLiteral("startServer"));
  }
}

void stop() {
  AppLocalServer::instance().stop();
  SocketServer::instance().stopServer();
}

}  // namespace LocalServers
