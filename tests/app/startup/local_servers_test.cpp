#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>

#include <qcoro/qcoronetworkreply.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/startup/local_servers.h"
#include "data/db/shared_db.h"
#include "server/app_local_server.h"
#include "server/server_profile.h"
#include "server/socket_server.h"
#include "support/loopback_probe.h"
#include "support/temp_profile.h"

namespace {

QCoro::Task<int> httpStatus(quint16 port) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/getStatus").arg(port)));
  QNetworkReply* reply = co_await network.get(request);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  reply->deleteLater();
  co_return status;
}

using LocalServersTest = ServerProfile;

TEST(LocalServerPorts, DefaultsAre36500And36501OnAllInterfaces) {
  const LocalServers::Config defaults;
  EXPECT_EQ(defaults.httpPort, 36500);
  EXPECT_EQ(defaults.pushPort, 36501);
  EXPECT_EQ(defaults.address, QHostAddress(QHostAddress::Any));
  EXPECT_EQ(AppLocalServer::kDefaultPort, 36500);
  EXPECT_EQ(SocketServer::kDefaultPort, 36501);
  EXPECT_EQ(LocalServers::config().httpPort, 36500);
}

TEST_F(LocalServersTest, StartedServersAcceptConnectionsAndStopClosesThem) {
  run(LocalServers::start());
  const quint16 http = LocalServers::httpServer().port();
  const quint16 push = LocalServers::pushServer().port();
  ASSERT_NE(http, 0);
  ASSERT_NE(push, 0);
  EXPECT_TRUE(acceptsConnections(http));
  EXPECT_TRUE(acceptsConnections(push));
  EXPECT_EQ(run(httpStatus(http)), 200);

  LocalServers::stop();
  EXPECT_FALSE(LocalServers::httpServer().isListening());
  EXPECT_FALSE(LocalServers::pushServer().isListening());
  EXPECT_FALSE(acceptsConnections(http));
}

TEST_F(LocalServersTest, PortsInUseAreLoggedAndTheStartUpGoesOn) {
  QTcpServer first;
  QTcpServer second;
  ASSERT_TRUE(first.listen(QHostAddress::LocalHost));
  ASSERT_TRUE(second.listen(QHostAddress::LocalHost));
  LocalServers::configure({first.serverPort(), second.serverPort(), QHostAddress::LocalHost, {}});
  run(LocalServers::start());
  EXPECT_FALSE(LocalServers::httpServer().isListening());
  EXPECT_FALSE(LocalServers::pushServer().isListening());
  const auto logged = [this](const QString& where) {
    return std::any_of(log->entries.begin(), log->entries.end(),
                       [&](const QString& entry) { return entry.startsWith(where + ": "); });
  };
  EXPECT_TRUE(logged("AppLocalServer/init"));
  EXPECT_TRUE(logged("SocketServer/startServer"));
}

TEST_F(LocalServersTest, StartUpStartsBothOnlyWhenTheTerminalIsTheServer) {
  const std::pair<std::optional<QString>, bool> cases[] = {{std::nullopt, false},
                                                           {QStringLiteral("false"), false},
                                                           {QStringLiteral("TRUE"), false},
                                                           {QStringLiteral("1"), false},
                                                           {QStringLiteral("true"), true}};
  for (const auto& [value, started] : cases) {
    SCOPED_TRACE(value.value_or("absent").toStdString());
    restart();
    ServiceRegistry::instance().resetForTests();
    run(SharedDB::instance().init());
    run(SharedDB::instance().remove(QStringLiteral("is_server_on")));
    if (value) run(SharedDB::instance().write(QStringLiteral("is_server_on"), *value));
    restart();
    run(configureDependencies());
    EXPECT_EQ(LocalServers::httpServer().isListening(), started);
    EXPECT_EQ(LocalServers::pushServer().isListening(), started);
    if (started) {
      EXPECT_TRUE(acceptsConnections(LocalServers::httpServer().port()));
      EXPECT_TRUE(acceptsConnections(LocalServers::pushServer().port()));
    }
    LocalServers::stop();
  }
}

}  // namespace
