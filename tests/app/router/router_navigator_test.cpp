#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/router/app_routes.h"
#include "router_fixture.h"

namespace {

const QString kLogsScreen = QStringLiteral("qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml");
const QString kDetailsScreen = QStringLiteral("qrc:/qt/qml/Velmar/Display/Logs/DetailsScreen.qml");

QVariantMap logEntry() {
  return {{QStringLiteral("text"), QStringLiteral("Sync failed")},
          {QStringLiteral("details"), QStringLiteral("HTTP 500 at /pull")},
          {QStringLiteral("stackTrace"), QStringLiteral("#0 SyncTables::pullOne")}};
}

class RouterNavigatorTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
  }

  // The navigator starts its navigations and returns; they finish once the
  // events they wait for are handled.
  void settle() { QCoreApplication::processEvents(); }

  Navigator& navigator() { return router->navigator(); }
};

TEST_F(RouterNavigatorTest, ScreensOpenTheLogPagesByPathAndTheRouterShowsTheirScreenAndRecord) {
  navigator().push(QStringLiteral("/logs"));
  settle();
  EXPECT_EQ(router->currentName(), "LogsRoute");
  EXPECT_EQ(router->currentScreen(), kLogsScreen);
  EXPECT_TRUE(router->currentArguments().isEmpty());

  navigator().push(QStringLiteral("/details"), logEntry());
  settle();
  EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute", "LogsRoute", "DetailsRoute"}));
  EXPECT_EQ(router->currentScreen(), kDetailsScreen);
  const DetailsRouteArgs* record = router->current()->argsAs<DetailsRouteArgs>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->text, "Sync failed");
  EXPECT_EQ(record->details, "HTTP 500 at /pull");
  EXPECT_EQ(record->stackTrace, "#0 SyncTables::pullOne");
  EXPECT_FALSE(record->key.has_value());
  EXPECT_EQ(router->currentArguments(), logEntry());  // the absent key stays out of the map

  navigator().pop();
  EXPECT_EQ(router->currentScreen(), kLogsScreen);

  navigator().replaceAll(QStringLiteral("/details"), logEntry());
  settle();
  EXPECT_EQ(router->stackNames(), QStringList({"DetailsRoute"}));
  EXPECT_EQ(router->currentArguments().value("details"), "HTTP 500 at /pull");
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join("\n").toStdString();
}

TEST_F(RouterNavigatorTest, PagesWithoutABuiltScreenShowNone) {
  for (const char* path : {"/pin", "/table-service", "/tax-and-fees/change/5"}) {
    run(router->pushPath(QString::fromLatin1(path)));
    EXPECT_EQ(router->currentScreen(), "") << path;
  }
  run(router->pushPath(QStringLiteral("/logs")));
  EXPECT_EQ(router->currentScreen(), kLogsScreen);
}

TEST_F(RouterNavigatorTest, NavigationsThatCannotOpenAreLoggedAndLeaveTheStack) {
  struct Case {
    const char* path;
    QVariantMap arguments;
    const char* logged;
  };
  const Case cases[] = {
      {"/details", {}, "RouterNavigator/push: "},  // its record is required
      {"/logs", {{QStringLiteral("text"), QStringLiteral("x")}}, "RouterNavigator/push: "},  // takes none
      {"/nowhere", {}, "RouterNavigator/push: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log->entries.clear();
    navigator().push(QString::fromLatin1(c.path), c.arguments);
    settle();
    EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute"}));
    ASSERT_EQ(log->entries.size(), 1);
    EXPECT_TRUE(log->entries.front().startsWith(c.logged)) << log->entries.front().toStdString();
  }
}

}  // namespace
