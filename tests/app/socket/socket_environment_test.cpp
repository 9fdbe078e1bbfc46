/*
 * Checks the dispatcher's hooks as they act on a real router: the current path, the active routes
 * and the way back to the PIN screen. The hooks are called directly in two tests, and once through
 * a sign-in message handled by the dispatcher. The router has to be registered before the hooks
 * are used and unregistered before the router fixture goes.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/app_routes.h"
#include "app/router/router_fixture.h"
#include "app/socket/socket_data.h"
#include "app/socket/socket_environment.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/sources/socket/socket_failures.h"

namespace {

// The dispatcher's hooks as the shell wires them, over the root view's router.
class SocketEnvironmentTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
    setAppRouter(router.get());
    SocketData::instance().resetForTests();
    SocketEnvironment::install(appRouter);
    SocketFailures::resetForTests();
    // The messages below carry accid 1 and wpid 2: the same account as stored here, from another
    // workplace, which is what lets them take effect.
    run(SharedDB::instance().write(QStringLiteral("accid"), QStringLiteral("1")));
    run(SharedDB::instance().write(QStringLiteral("wpid"), QStringLiteral("1")));
  }
  void TearDown() override {
    // The dispatcher is shared and holds hooks that reach the router, so it is reset first, before
    // the router is taken away.
    SocketData::instance().resetForTests();
    setAppRouter(nullptr);
    SocketFailures::resetForTests();
    RouterFixture::TearDown();
  }
};

TEST_F(SocketEnvironmentTest, TheHooksReadAndMoveTheRootRouter) {
  run(router->replaceAll({AuthPinRoute(), TablesRoute()}));
  const SocketData::Environment env = SocketEnvironment::shell(appRouter);
  EXPECT_EQ(env.currentPath(), "/table-service");
  EXPECT_TRUE(env.isRouteActive(QString::fromLatin1(TablesRoute::kName)));
  EXPECT_FALSE(env.isRouteActive(QString::fromLatin1(AuthRoute::kName)));
  EXPECT_FALSE(env.isRouteActive(QString::fromLatin1(CustomerRoute::kName)));

  env.popToAuthPin();
  // The router changes its stack asynchronously, so the new stack is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->stackNames() == QStringList({"AuthPinRoute"}); }, 5000));

  // The warning is the shell's snack bar; the print run goes on its own.
  env.showWarning(QStringLiteral("Employee logged in on Bar workplace!"), 2000);
  // No result is checked for these two calls; the test only shows that they return without
  // throwing.
  env.runSocketPrintQueue();
}

TEST_F(SocketEnvironmentTest, WithoutARootViewTheHooksDoNothing) {
  setAppRouter(nullptr);
  const QStringList before = router->stackNames();
  const SocketData::Environment env = SocketEnvironment::shell(appRouter);
  EXPECT_EQ(env.currentPath(), QString());
  EXPECT_FALSE(env.isRouteActive(QString::fromLatin1(AuthRoute::kName)));
  env.popToAuthPin();
  // Lets any navigation that was queued by mistake run, so that the unchanged stack below means
  // something.
  QCoreApplication::processEvents();
  EXPECT_EQ(router->stackNames(), before);
}

TEST_F(SocketEnvironmentTest, TheSignedInEmployeeLoggingInElsewhereLeavesTheTablesForThePinScreen) {
  run(router->replaceAll({AuthPinRoute(), TablesRoute()}));
  EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  // The whole path in one go: the text is parsed, employee 5 is matched to "id:5", and the
  // installed hook moves the router.
  run(SocketData::instance().onDataSocket(
      QStringLiteral(R"({"accid":"1","wpid":"2","data":["id:5"],"details":{},"status":"login"})"),
      QStringLiteral("wss://ws.velmarpos.com/ws")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->stackNames() == QStringList({"AuthPinRoute"}); }, 5000));
}

}  // namespace
