#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/gui/shell_root.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "domain/navigation/logs_routes.h"
#include "app/router/app_routes.h"
#include "domain/navigation/navigator.h"
#include "display/logs/z_logs_fixture.h"
#include "domain/usecases/settings/dump_usecases.h"

namespace {

class ShellRootScreensTest : public ZLogsFixture {
 protected:
  void SetUp() override {
    ZLogsFixture::SetUp();
    ServiceRegistry::instance().resetForTests();
    addLog(QStringLiteral("7"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("0"));
    addLog(QStringLiteral("8"), QStringLiteral("2024-05-02 09:00:00"), QString());
  }
  void TearDown() override {
    root.reset();
    ServiceRegistry::instance().resetForTests();
    ZLogsFixture::TearDown();
  }

  void show() {
    root = std::make_unique<ShellRoot>();
    root->show();
    window = qobject_cast<QQuickWindow*>(root->window());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  QQuickItem* item(const char* name) const { return window->findChild<QQuickItem*>(QString::fromLatin1(name)); }
  QString text(const char* name) const {
    QQuickItem* found = item(name);
    return found ? found->property("text").toString() : QStringLiteral("<missing>");
  }
  void tap(const char* name) {
    QQuickItem* target = item(name);
    ASSERT_NE(target, nullptr) << name;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
  }

  std::unique_ptr<ShellRoot> root;
  QQuickWindow* window = nullptr;
};

}  // namespace

TEST_F(ShellRootScreensTest, OpenPagesShowTheirScreensAndTheScreensNavigateBack) {
  ServiceRegistry::instance().registerSingleton<GetLocalZLogs>(getLocalZLogs());
  show();
  EXPECT_EQ(text("routePath"), "/");

  ASSERT_TRUE(run(root->router().push(routeTo(LogsPage{}))));
  settle();
  ASSERT_NE(item("logsList"), nullptr);
  EXPECT_EQ(item("logsList")->property("count").toInt(), 2);
  EXPECT_EQ(item("routePath"), nullptr);

  DetailsRouteArgs details;
  details.text = QStringLiteral("Sync failed");
  details.details = QStringLiteral("HTTP 500 at /pull");
  root->router().navigator().push(details);
  settle();
  EXPECT_EQ(text("detailsText"), "Sync failed");
  EXPECT_EQ(text("detailsDetails"), "HTTP 500 at /pull");
  EXPECT_EQ(item("logsList"), nullptr);

  tap("appBarBack");
  ASSERT_NE(item("logsList"), nullptr);
  EXPECT_EQ(item("logsList")->property("count").toInt(), 2);
  tap("appBarBack");
  EXPECT_EQ(text("routePath"), "/");
}

TEST_F(ShellRootScreensTest, AScreenWhoseStateCannotBeMadeShowsItsPathInstead) {
  show();
  ASSERT_TRUE(run(root->router().push(routeTo(LogsPage{}))));
  settle();
  EXPECT_EQ(item("logsList"), nullptr);
  EXPECT_EQ(text("routePath"), "/logs");
}
