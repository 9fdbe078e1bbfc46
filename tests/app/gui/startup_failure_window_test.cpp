#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/gui/startup_failure_window.h"
#include "app/startup/app_startup.h"
#include "core/l10n/app_localizations.h"
#include "support/temp_profile.h"

namespace {

class StartupFailureWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  static QString shown(const StartupFailureWindow& failure, const char* name) {
    QObject* window = failure.window();
    if (!window) return QStringLiteral("(no window)");
    auto* item = window->findChild<QQuickItem*>(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("(no %1)").arg(QLatin1String(name));
  }
  static QString closeLabel(const StartupFailureWindow& failure) {
    auto* button = failure.window()->findChild<QQuickItem*>(QStringLiteral("close"));
    const auto labels = button ? button->findChildren<QQuickItem*>() : QList<QQuickItem*>();
    for (QQuickItem* label : labels) {
      if (label->property("text").isValid()) return label->property("text").toString();
    }
    return {};
  }
};

TEST_F(StartupFailureWindowTest, SaysInTheInterfaceLanguageThatTheStartUpFailedWhatFailedAndWhereTheLogIs) {
  struct Case {
    const char* language;
    const char* heading;
    const char* logLine;
    const char* close;
  };
  const Case cases[] = {
      {"en", "The terminal started with errors",
       "The details are in the log file /var/velmar/logs/velmar-pos.log", "Close"},
      {"ru", "Терминал запустился с ошибками", "Подробности в файле журнала /var/velmar/logs/velmar-pos.log",
       "Закрыть"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    StartupFailureWindow failure(QStringLiteral("/var/velmar/logs/velmar-pos.log"));
    failure.show(
        {QStringLiteral("The print bridge is missing"), QStringLiteral("The root view did not load")});
    ASSERT_NE(qobject_cast<QQuickWindow*>(failure.window()), nullptr);
    EXPECT_TRUE(failure.window()->property("visible").toBool());
    EXPECT_EQ(shown(failure, "heading"), QString::fromUtf8(c.heading));
    EXPECT_EQ(shown(failure, "failures"), "The print bridge is missing\nThe root view did not load");
    EXPECT_EQ(shown(failure, "logLine"), QString::fromUtf8(c.logLine));
    EXPECT_EQ(closeLabel(failure), QString::fromUtf8(c.close));
  }
}

TEST_F(StartupFailureWindowTest, ALaterFailureJoinsTheListAndOpensTheClosedWindowAgain) {
  StartupFailureWindow failure(QStringLiteral("/tmp/velmar-pos.log"));
  failure.show({QStringLiteral("first")});
  QObject* window = failure.window();
  ASSERT_NE(window, nullptr);
  QMetaObject::invokeMethod(window, "close");
  EXPECT_FALSE(window->property("visible").toBool());

  failure.show({QStringLiteral("first"), QStringLiteral("second")});
  EXPECT_EQ(failure.window(), window);
  EXPECT_TRUE(window->property("visible").toBool());
  EXPECT_EQ(shown(failure, "failures"), "first\nsecond");
}

// The start-up as the terminal's entry point wires it: a root view that does
// not load leaves the failure window as what the operator sees.
TEST_F(StartupFailureWindowTest, ARootViewThatDoesNotLoadLeavesTheFailureOnTheScreen) {
  StartupFailureWindow failure(QStringLiteral("/tmp/velmar-pos.log"));
  AppStartup::Steps steps;
  steps.runRoot = [] { throw std::runtime_error("The root view did not load"); };
  steps.showFailures = [&failure](const QStringList& failures) { failure.show(failures); };
  run(AppStartup::run(std::move(steps)));
  ASSERT_NE(failure.window(), nullptr);
  EXPECT_EQ(shown(failure, "failures"), "The root view did not load");
}

}  // namespace
