#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "domain/navigation/navigator.h"
#include "display/logs/details_controller.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "display/logs/socket_logs_controller.h"
#include "display/logs/z_logs_fixture.h"
#include "display/screen_window.h"

namespace {

const char* kLogsScreen = "qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml";
const char* kDetailsScreen = "qrc:/qt/qml/Velmar/Display/Logs/DetailsScreen.qml";
const char* kSocketLogsScreen = "qrc:/qt/qml/Velmar/Display/Logs/SocketLogsScreen.qml";

class RecordingNavigator : public Navigator {
 public:
  QCoro::Task<bool> open(PageRouteInfo route) override {
    pushed << route.name;
    co_return true;
  }
  QCoro::Task<bool> replace(PageRouteInfo route) override { return open(std::move(route)); }
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo> routes) override {
    for (const PageRouteInfo& route : routes) pushed << route.name;
    co_return true;
  }
  void pop() override { ++pops; }
  void popUntilRouteWithName(const QString&) override {}
  void popUntilRoot() override {}
  QCoro::Task<> popToTableService() override { co_return; }
  QString currentName() const override { return pushed.isEmpty() ? QString() : pushed.last(); }
  bool isActive(const QString& name) const override { return currentName() == name; }
  QCoro::Task<> closed(QString) override { co_return; }

  QStringList pushed;
  int pops = 0;
};

// The log screens at the size they were laid out for, with their list's rows.
class LogsWindow : public ScreenWindow {
 public:
  LogsWindow(const char* screen, QObject* controller) : ScreenWindow(screen, controller, QSize(800, 600)) {}

  using ScreenWindow::tap;
  QString text(const char* name) const { return ScreenWindow::text(QString::fromLatin1(name)); }
  QQuickItem* item(const char* name) const { return ScreenWindow::item(QString::fromLatin1(name)); }

  // The delegate of row `row` of the list, created on demand.
  QQuickItem* row(int row) const {
    QQuickItem* list = item("logsList");
    if (!list) return nullptr;
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    QQuickItem* delegate = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
    return delegate;
  }
};

QString childText(QQuickItem* parent, const char* name) {
  QObject* child = parent ? parent->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
  return child ? child->property("text").toString() : QStringLiteral("<missing>");
}

QVariant childProperty(QQuickItem* parent, const char* name, const char* property) {
  QObject* child = parent ? parent->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
  return child ? child->property(property) : QVariant();
}

class LogScreensTest : public ZLogsFixture {
 protected:
  void SetUp() override {
    ZLogsFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  std::unique_ptr<LogsController> logsController() {
    return std::make_unique<LogsController>(std::make_shared<LogsBloc>(getLocalZLogs()), navigator);
  }

  RecordingNavigator navigator;
};

}  // namespace

TEST_F(LogScreensTest, ListShowsEveryRowNewestFirstWithItsMarkAndWholeMaskedText) {
  const QString longDesc = QStringLiteral("{\n  \"message\": \"") + QString(3000, QLatin1Char('x')) +
                           QStringLiteral("\",\n  \"header\": \"Authorization: Bearer eyJhbGci.x.y\"\n}");
  addLog(QStringLiteral("101"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("0"), longDesc);
  addLog(QStringLiteral("102"), QStringLiteral("2024-05-02 09:00:00"), QString(), QStringLiteral("{}"));
  addLog(QStringLiteral("103"), QStringLiteral("2024-04-30 08:00:00"), QStringLiteral("55"));
  auto controller = logsController();
  LogsWindow screen(kLogsScreen, controller.get());
  ASSERT_TRUE(screen.loaded());

  EXPECT_EQ(screen.text("appBarTitle"), "Logs");
  EXPECT_FALSE(screen.item("logsNothing")->isVisible());
  EXPECT_EQ(screen.item("logsList")->property("count").toInt(), 3);
  const struct {
    const char* heading;
    bool linked;
  } rows[] = {
      {"Date: 2024-05-02 09:00:00\nID 102", false},
      {"Date: 2024-05-01 10:00:00\nID 101", true},  // "0": not yet uploaded, still green
      {"Date: 2024-04-30 08:00:00\nID 103", true},
  };
  for (int i = 0; i < 3; ++i) {
    QQuickItem* row = screen.row(i);
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(childText(row, "logHeading"), QString::fromLatin1(rows[i].heading)) << i;
    EXPECT_EQ(childProperty(row, "logMark", "on").toBool(), rows[i].linked) << i;
    EXPECT_EQ(childProperty(row, "logMark", "color").value<QColor>(),
              QColor(rows[i].linked ? "#2e7d32" : "#c62828"))
        << i;
    EXPECT_EQ(childProperty(row, "logDesc", "textFormat").toInt(), Qt::PlainText) << i;
  }
  const QString shown = childText(screen.row(1), "logDesc");
  EXPECT_TRUE(shown.contains(QString(3000, QLatin1Char('x'))));
  EXPECT_TRUE(shown.contains(QStringLiteral("Authorization: Bearer ***")));
  EXPECT_FALSE(shown.contains(QStringLiteral("eyJhbGci")));
  EXPECT_FALSE(childProperty(screen.row(1), "logDesc", "truncated").toBool());
}

TEST_F(LogScreensTest, ListShowsNothingUntilTheRowsAreReadAndAnEmptyListForAnEmptyTable) {
  {
    auto controller = logsController();
    LogsWindow screen(kLogsScreen, controller.get());
    ASSERT_TRUE(screen.loaded());
    EXPECT_FALSE(screen.item("logsNothing")->isVisible());
    EXPECT_TRUE(screen.item("logsList")->isVisible());
    EXPECT_EQ(screen.item("logsList")->property("count").toInt(), 0);
  }
  dropTable();
  auto controller = logsController();
  LogsWindow screen(kLogsScreen, controller.get());
  ASSERT_TRUE(screen.loaded());
  EXPECT_EQ(controller->status(), LogsController::Status::Loading);
  EXPECT_TRUE(screen.item("logsNothing")->isVisible());
  EXPECT_EQ(screen.text("logsNothing"), "Nothing...");
  EXPECT_FALSE(screen.item("logsList")->isVisible());
}

TEST_F(LogScreensTest, DetailsShowThreeMaskedBoxesAndATapCopiesTheStackTraceForFourSeconds) {
  auto clock = std::make_shared<FakeClock>();
  Clock::install(clock);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  DetailsController controller(QStringLiteral("Payment failed"), QStringLiteral("Authorization: Bearer eyJhbGci.x.y"),
                               QStringLiteral("#0 main"), navigator);
  LogsWindow screen(kDetailsScreen, &controller);
  ASSERT_TRUE(screen.loaded());

  EXPECT_EQ(screen.text("appBarTitle"), "Details");
  EXPECT_EQ(screen.text("detailsText"), "Payment failed");
  EXPECT_EQ(screen.text("detailsDetails"), "Authorization: Bearer ***");
  EXPECT_EQ(screen.text("detailsStackTrace"), "#0 main");
  const qreal width = screen.item("detailsText")->width();
  EXPECT_GT(width, 700);
  EXPECT_EQ(screen.item("detailsStackTrace")->width(), width);
  EXPECT_FALSE(screen.item("detailsSnack")->isVisible());

  screen.tap(screen.item("detailsText"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_FALSE(screen.item("detailsSnack")->isVisible());

  screen.tap(screen.item("detailsStackTrace"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "#0 main");
  EXPECT_TRUE(screen.item("detailsSnack")->isVisible());
  EXPECT_EQ(screen.text("detailsSnack"), QString::fromUtf8("Скопировано в буфер обмена"));
  clock->advance(3999);
  EXPECT_TRUE(screen.item("detailsSnack")->isVisible());
  clock->advance(1);
  EXPECT_FALSE(screen.item("detailsSnack")->isVisible());
}

TEST_F(LogScreensTest, ASecondTapShowsTheMessageFourSecondsFromItself) {
  auto clock = std::make_shared<FakeClock>();
  Clock::install(clock);
  DetailsController controller(QStringLiteral("t"), QStringLiteral("d"), QString(), navigator);
  controller.copyStackTrace();
  clock->advance(3000);
  controller.copyStackTrace();
  clock->advance(3000);
  EXPECT_FALSE(controller.snackText().isEmpty());
  clock->advance(1000);
  EXPECT_TRUE(controller.snackText().isEmpty());
}

TEST_F(LogScreensTest, TheConfirmationKeepsTheTimeOfTheClockItWasGiven) {
  auto process = std::make_shared<FakeClock>();
  Clock::install(process);
  auto given = std::make_shared<FakeClock>();
  DetailsController controller(QStringLiteral("t"), QStringLiteral("d"), QString(), navigator, given);
  controller.copyStackTrace();
  process->advance(DetailsController::kSnackMs);
  EXPECT_FALSE(controller.snackText().isEmpty());
  given->advance(DetailsController::kSnackMs);
  EXPECT_TRUE(controller.snackText().isEmpty());
}

TEST_F(LogScreensTest, EveryLogScreensBackButtonClosesItThroughTheNavigator) {
  auto logs = logsController();
  DetailsController details(QStringLiteral("t"), QStringLiteral("d"), QString(), navigator);
  SocketLogsController socket({}, navigator);
  const struct {
    const char* screen;
    QObject* controller;
  } screens[] = {{kLogsScreen, logs.get()}, {kDetailsScreen, &details}, {kSocketLogsScreen, &socket}};
  int pops = 0;
  for (const auto& s : screens) {
    LogsWindow screen(s.screen, s.controller);
    ASSERT_TRUE(screen.loaded()) << s.screen;
    EXPECT_EQ(childText(screen.item("appBarBack"), "appBarBackLabel"), "Back") << s.screen;
    screen.tap(screen.item("appBarBack"));
    EXPECT_EQ(navigator.pops, ++pops) << s.screen;
    EXPECT_TRUE(screen.loaded()) << s.screen;
  }
  EXPECT_TRUE(navigator.pushed.isEmpty());
}

TEST_F(LogScreensTest, SocketLogShowsItsMessagesBetweenBraces) {
  const struct {
    QStringList messages;
    const char* shown;
  } cases[] = {
      {{}, "{\n}"},
      {{QStringLiteral("ping"), QStringLiteral("token=abc")}, "{\nping\ntoken=***\n}"},
  };
  for (const auto& c : cases) {
    SocketLogsController controller(c.messages, navigator);
    LogsWindow screen(kSocketLogsScreen, &controller);
    ASSERT_TRUE(screen.loaded());
    EXPECT_EQ(screen.text("appBarTitle"), "Socket Logs");
    EXPECT_EQ(screen.text("socketLogsText"), QString::fromLatin1(c.shown));
  }
}
