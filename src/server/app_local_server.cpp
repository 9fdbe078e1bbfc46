#include "server/app_local_server.h"

#include <QHttpServer>

#include "core/errors/exception_utils.h"

AppLocalServer& AppLocalServer::instance() {
  static AppLocalServer server;
  return server;
}

AppLocalServer::AppLocalServer() = default;
AppLocalServer::~AppLocalServer() = default;

QCoro::Task<bool> AppLocalServer::init(quint16 port, QHostAddress address) {
  stop();
  auto server = std::make_unique<QHttpServer>();
  const quint16 listening = server->listen(address, port);
  if (listening == 0) {
    co_await ExceptionUtils::logRuntime(QStringLiteral("The local server cannot listen on port %1").arg(port),
                                        QString(), QStringLiteral("AppLocalServer"), QStringLiteral("init"));
    co_return false;
  }
  server_ = std::move(server);
  port_ = listening;
  co_return true;
}

void AppLocalServer::stop() {
  server_.reset();
  port_ = 0;
}
