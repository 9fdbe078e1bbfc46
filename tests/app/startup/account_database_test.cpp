/*
 * Checks which database file is opened for which account, first at start-up from a stored login,
 * then after a sign-in. The start-up tests write preferences and a database as an earlier run
 * would leave them, restart the profile, run configureDependencies() and look at the open file and
 * the local HTTP server. The sign-in tests call the Auth use case against a fake back office. In
 * each case the file is named after the part of the login behind the dot: "demo.bistro" opens
 * bistro.db.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <qcoro/qcoronetworkreply.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/startup/local_servers.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/auth_remote_source.h"
#include "domain/rights/pin_encoding.h"
#include "domain/usecases/auth/auth.h"
#include "server/app_local_server.h"
#include "server/server_profile.h"
#include "support/back_office_fixture.h"

// The terminal opens the database of the account it is signed in to: at
// start-up for the stored login, after a sign-in for the login signed in.

namespace {

// The parameters are taken by value because the coroutine outlives the call expression. The
// manager is a local that has to live until the reply is read. A body that is not JSON comes back
// as null, which callers can tell from an object.
QCoro::Task<Json> postJson(quint16 port, QString path, Json body) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9%2").arg(port).arg(path)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  QNetworkReply* reply = co_await network.post(request, json::dump(body).toUtf8());
  const Json answer = json::parseOrNull(QString::fromUtf8(reply->readAll()));
  reply->deleteLater();
  co_return answer;
}

using StartedTerminalTest = ServerProfile;

TEST_F(StartedTerminalTest, ItsLocalServerAnswersASignInFromTheStoredAccountsDatabase) {
  // A server terminal of account "demo.bistro" whose database holds one
  // employee, as a previous run left it.
  run(SharedDB::instance().init());
  run(SharedDB::instance().write(QStringLiteral("login"), QStringLiteral("demo.bistro")));
  run(SharedDB::instance().write(QStringLiteral("accid"), QStringLiteral("1")));
  // This preference makes configureDependencies() start the local HTTP server that the sign-in is
  // sent to.
  run(SharedDB::instance().write(QStringLiteral("is_server_on"), QStringLiteral("true")));
  run(LocalDB::instance().init(QStringLiteral("demo.bistro")));
  run(
      LocalDB::instance().rawUpdate(QStringLiteral("CREATE TABLE s_employee (id TEXT PRIMARY KEY, name TEXT, "
                                                   "password TEXT, isuser TEXT, cookie_key TEXT, mark_deleted TEXT)")));
  // The PIN is stored in its encoded form, while the sign-in below sends the plain "1234"; the
  // server has to bring the two together.
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("INSERT INTO s_employee (id, name, password, isuser) VALUES ('5', 'Waiter', ?, '1')"),
      Json::array({json::utf8(PinEncoding::encodePin(QStringLiteral("1234")))})));
  restart();
  // With the database shown to be closed after the restart, the open file below can only be the
  // work of configureDependencies().
  ASSERT_FALSE(LocalDB::instance().isOpen());

  run(configureDependencies());

  EXPECT_EQ(LocalDB::instance().openPath(), documentsDir() + "/MyAppData/bistro.db");
  ASSERT_TRUE(LocalServers::httpServer().isListening());
  // "waiter.bistro" names the employee before the dot and finds the row named "Waiter" despite the
  // capital letter. The id stored as the text '5' is answered as the number 5.
  const Json answer = run(postJson(LocalServers::httpServer().port(), QStringLiteral("/getToken"),
                                   Json{{"login", "waiter.bistro"}, {"password", "1234"}}));
  ASSERT_TRUE(answer.is_object()) << json::dump(answer).toStdString();
  EXPECT_FALSE(answer.contains("message")) << json::dump(answer).toStdString();
  EXPECT_EQ(answer.value("employeeid", Json()), Json(5));
  EXPECT_FALSE(json::text(answer, "token").isEmpty());
}

TEST_F(StartedTerminalTest, WithoutAStoredLoginNoDatabaseIsOpened) {
  run(SharedDB::instance().init());
  run(configureDependencies());
  EXPECT_FALSE(LocalDB::instance().isOpen());
}

// Auth is looked up through the service registry, so the services are registered for each test.
// The registry is shared and therefore reset before and after.
class SignInTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();  // a device that never signed in
    ServiceRegistry::instance().resetForTests();
    registerServices();
  }
  void TearDown() override {
    ServiceRegistry::instance().resetForTests();
    BackOfficeFixture::TearDown();
  }
  QString fileOf(const QString& name) const { return documentsDir() + "/MyAppData/" + name; }
};

TEST_F(SignInTest, ASignInOpensTheDatabaseOfTheAccountSignedInToAndARefusedOneOpensNothing) {
  // A refusal arrives as an exception. The database is checked right after it, while no earlier
  // sign-in could have opened one.
  EXPECT_THROW(run(sl<Auth>()->handle("demo.bistro", "wrong")), SignInRefused);
  EXPECT_FALSE(LocalDB::instance().isOpen());

  EXPECT_FALSE(run(sl<Auth>()->handle("demo.bistro", "demo")).isEmpty());
  EXPECT_EQ(LocalDB::instance().openPath(), fileOf("bistro.db"));

  // The same account again keeps the connection: what only that connection
  // holds is still there.
  run(LocalDB::instance().rawUpdate(QStringLiteral("CREATE TEMP TABLE held (x TEXT)")));
  // A temporary table lives only as long as its SQLite connection, so had this sign-in reopened
  // the file, the query below would throw.
  run(sl<Auth>()->handle("demo.bistro", "demo"));
  EXPECT_NO_THROW(run(LocalDB::instance().rawQuery(QStringLiteral("SELECT x FROM held"))));

  // Another account of the venue has a database of its own.
  run(sl<Auth>()->handle("demo.office", "demo"));
  EXPECT_EQ(LocalDB::instance().openPath(), fileOf("office.db"));
}

}  // namespace
