/*
 * Tests how the program comes up: the order of the start-up steps, what happens when one fails,
 * the guard around event handlers, the command line switches and the pages of the customer-facing
 * app. A recorder supplies steps that note their name and fail on demand; AppStartup::run() takes
 * them, logs each failure, goes on with the rest and hands what failed to showFailures after the
 * root step. Logged errors go to a recording sink that the fixture installs and removes.
 */
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "core/async/next_emission.h"
#include "app/registry/app_settings.h"
#include "app/router/shell_fakes.h"
#include "app/startup/app_startup.h"
#include "app/startup/cfd_app.h"
#include "app/startup/entry_point.h"
#include "app/startup/guarded_zone.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/settings/device_utils.h"
#include "platform/print_bridge/print_bridge_launcher.h"
#include "support/temp_profile.h"

namespace {

// The start-up steps in their order, each recording that it ran; the step
// named `failing` throws "boom" instead.
struct Recorder {
  // The name is noted before the failure is thrown, so a failing step still appears here and the
  // list equals kOrder in either case.
  QStringList ran;
  QString failing;

  // The returned step keeps a pointer to the recorder, so the recorder must outlive the steps and
  // must not be moved. The lambda is a coroutine and reads its captures while it runs, so the
  // steps object has to stay alive as well.
  std::function<QCoro::Task<>()> step(const QString& name) {
    return [this, name]() -> QCoro::Task<> {
      ran << name;
      if (name == failing) throw std::runtime_error("boom");
      co_return;
    };
  }

  AppStartup::Steps steps() {
    AppStartup::Steps s;
    // Written out by hand because this step yields a bool, while step() builds steps without a
    // result. The root step below is a plain function and is written out for the same reason.
    s.loadFonts = [this]() -> QCoro::Task<bool> {
      ran << "fonts";
      if (failing == "fonts") throw std::runtime_error("boom");
      co_return true;
    };
    s.startPrintBridge = step("printBridge");
    s.configureDependencies = step("configureDependencies");
    s.initBuildInfo = step("buildInfo");
    s.initValor = step("valor");
    s.initDevice = step("device");
    s.initSunmi = step("sunmi");
    s.initSunmiTsys = step("sunmiTsys");
    s.compose = step("compose");
    s.runRoot = [this] {
      ran << "root";
      if (failing == "root") throw std::runtime_error("boom");
    };
    return s;
  }
};

// Serves as the expected order and also as the list of names to fail one by one, so a new step
// must be added both here and in steps().
const QStringList kOrder = {
    "fonts",   "printBridge", "configureDependencies", "buildInfo", "valor", "device", "sunmi", "sunmiTsys",
    "compose", "root"};

class AppStartupTest : public ::testing::Test {
 protected:
  void SetUp() override { ExceptionUtils::setSink(log); }
  // The sink is shared by the process; it is taken out so that later tests do not log into this
  // recorder.
  void TearDown() override { ExceptionUtils::setSink(nullptr); }
  std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
};

TEST_F(AppStartupTest, StepsRunInOrderAndAFailingStepIsLoggedWhileTheTerminalStillComesUp) {
  {
    Recorder recorder;
    run(AppStartup::run(recorder.steps()));
    EXPECT_EQ(recorder.ran, kOrder);
    EXPECT_TRUE(log->entries.isEmpty());
  }
  for (const QString& failing : kOrder) {
    SCOPED_TRACE(failing.toStdString());
    log->entries.clear();
    Recorder recorder;
    recorder.failing = failing;
    run(AppStartup::run(recorder.steps()));
    // The full order is expected for each failing step, even for "fonts", the first: a failure
    // stops neither the steps after it nor the root.
    EXPECT_EQ(recorder.ran, kOrder);
    ASSERT_EQ(log->entries.size(), 1);
    // Font loading is logged under a name of its own; the other nine steps share the general one.
    const QString where =
        failing == "fonts" ? "main/VelmarFontLoader.loadFontFamilies" : "runZonedGuarded/main";
    EXPECT_TRUE(log->entries[0].startsWith(where + ": ")) << log->entries[0].toStdString();
    EXPECT_TRUE(log->entries[0].contains("boom"));
  }
}

TEST_F(AppStartupTest, WhatFailedIsShownOnceTheRootHasRunAndNothingWhenNothingFailed) {
  {
    Recorder recorder;
    AppStartup::Steps steps = recorder.steps();
    steps.showFailures = [&](const QStringList&) { recorder.ran << "shown"; };
    run(AppStartup::run(steps));
    // The list has no "shown" at its end, so showFailures is not called, not even with an empty
    // list.
    EXPECT_EQ(recorder.ran, kOrder);
  }
  for (const QString& failing : kOrder) {
    SCOPED_TRACE(failing.toStdString());
    Recorder recorder;
    recorder.failing = failing;
    AppStartup::Steps steps = recorder.steps();
    QList<QStringList> shown;
    steps.showFailures = [&](const QStringList& failures) {
      recorder.ran << "shown";
      shown << failures;
    };
    run(AppStartup::run(steps));
    // "shown" comes after "root" also when the root itself is what fails.
    EXPECT_EQ(recorder.ran, kOrder + QStringList{"shown"});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringList{"boom"});
  }
}

TEST_F(AppStartupTest, AStepOnItsOwnThatFailsAfterTheRootIsShownWithWhatFailedBefore) {
  Recorder recorder;
  recorder.failing = "compose";
  AppStartup::Steps steps = recorder.steps();
  QTimer later;
  later.setSingleShot(true);
  // The print bridge step waits for a timer that is not started yet. Start-up does not wait for
  // this step, or the run below would never return.
  steps.startPrintBridge = [&later]() -> QCoro::Task<> {
    co_await nextEmission(&later, &QTimer::timeout);
    throw std::runtime_error("the bridge went away");
  };
  QList<QStringList> shown;
  steps.showFailures = [&](const QStringList& failures) { shown << failures; };
  run(AppStartup::run(steps));
  ASSERT_EQ(shown.size(), 1);
  // Only the failure of compose is known at this point; the bridge is still waiting.
  EXPECT_EQ(shown[0], QStringList{"boom"});

  // Now the timer fires and the bridge step throws, long after start-up has finished. The list
  // shown again is the whole one, old failure first, so the receiver can replace what it displayed
  // before.
  later.start(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 5000));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1], (QStringList{"boom", "the bridge went away"}));
  EXPECT_EQ(log->entries.size(), 2);
}

// A launcher that fails the way an absent executable does. The co_return behind the throw is never
// reached, but it makes the function a coroutine, so the error is kept in the task and comes out
// where the task is awaited.
class MissingBridge : public PrintBridgeLauncher {
 public:
  QCoro::Task<qint64> start() override {
    throw std::runtime_error(
        "The print bridge /opt/velmar/prVelmarPrintServer.exe is missing or not executable");
    co_return 0;
  }
};

TEST_F(AppStartupTest, MissingPrintBridgeIsLoggedAndTheRestRuns) {
  bool rootRan = false;
  AppStartup::Steps steps =
      AppStartup::terminalSteps(nullptr, std::make_shared<MissingBridge>(), [&] { rootRan = true; });
  // A step left null is skipped, which keeps the device and compose steps out of this test; the
  // single log entry below shows that the skipping is no failure.
  steps.initDevice = nullptr;
  steps.compose = nullptr;
  run(AppStartup::run(steps));
  EXPECT_TRUE(rootRan);
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries[0].startsWith("runZonedGuarded/main: "));
  EXPECT_TRUE(log->entries[0].contains("prVelmarPrintServer.exe is missing"));
}

TEST_F(AppStartupTest, AnErrorEscapingAnEventHandlerIsLoggedNotFatal) {
  EXPECT_TRUE(GuardedZone::deliverGuarded([] { return true; }));
  // A handler that throws counts as not having handled the event: the result is false and the
  // error goes to the log. Otherwise the handler's own result is passed on.
  EXPECT_FALSE(GuardedZone::deliverGuarded([]() -> bool { throw std::runtime_error("handler failed"); }));
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_EQ(log->entries[0], "runZonedGuarded/main: handler failed");
}

// Qt takes the message handler as a plain function pointer, so the lambda below can capture
// nothing and needs a list it can reach by a function.
QStringList& consoleShown() {
  static QStringList shown;
  return shown;
}

// The terminal's console shows warnings and worse only; debug and info
// lines are for its log file.
TEST(SilencedConsole, ShowsWarningsAndWorseOnly) {
  consoleShown().clear();
  // The recording handler goes in first, because silencing puts its own handler in front and
  // passes on what may be shown. In the other order nothing would be filtered.
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { consoleShown() << message; });
  GuardedZone::silenceDebugOutput();
  qDebug("debug");
  qInfo("info");
  qWarning("warning");
  qCritical("critical");
  // The earlier handler is put back before the check, so a failure is reported with the normal
  // output in place.
  qInstallMessageHandler(previous);
  EXPECT_EQ(consoleShown(), QStringList({"warning", "critical"}));
}

TEST(EntryPoints, SwitchesOfTheOneExecutable) {
  // A switch that names no entry point, such as "--quit-after-start", leaves the terminal as the
  // choice, the same as no switch at all.
  const std::pair<QStringList, EntryPoint> cases[] = {
      {{"velmar-pos"}, EntryPoint::terminal},
      {{"velmar-pos", "--quit-after-start"}, EntryPoint::terminal},
      {{"velmar-pos", "--customer-display"}, EntryPoint::customerDisplay},
      {{"velmar-pos", "--cfd"}, EntryPoint::cfd},
  };
  for (const auto& [arguments, entry] : cases) {
    EXPECT_EQ(entryPointFromArguments(arguments), entry) << arguments.join(' ').toStdString();
  }

  // The window size switch: portrait or landscape, either spelling; a size
  // that is no size is left out.
  const std::pair<QStringList, std::optional<QSize>> sizes[] = {
      {{"velmar-pos"}, std::nullopt},
      {{"velmar-pos", "--window", "1080x1920"}, QSize(1080, 1920)},
      {{"velmar-pos", "--window=1920X1080", "--quit-after-start"}, QSize(1920, 1080)},
      {{"velmar-pos", "--window", "1080"}, std::nullopt},
      {{"velmar-pos", "--window", "-5x800"}, std::nullopt},
      {{"velmar-pos", "--window", "100x100"}, std::nullopt},
      {{"velmar-pos", "--window"}, std::nullopt},
  };
  // The values left out are a lone "1080", a negative width, "100x100" although it is well formed,
  // and a switch with nothing behind it. The "x" may be written in either case.
  for (const auto& [arguments, size] : sizes) {
    EXPECT_EQ(windowSizeFromArguments(arguments), size) << arguments.join(' ').toStdString();
  }
  // The window's place: a second terminal on the same desktop opens beside
  // the first; the place leaves the size alone and a place that is no
  // place is left out.
  const std::pair<QStringList, std::optional<QPoint>> places[] = {
      {{"velmar-pos"}, std::nullopt},
      {{"velmar-pos", "--window", "1280x800"}, std::nullopt},
      {{"velmar-pos", "--window-position", "1280,0"}, QPoint(1280, 0)},
      {{"velmar-pos", "--window", "1080x1920", "--window-position=1080,40"}, QPoint(1080, 40)},
      {{"velmar-pos", "--window-position", "-10,0"}, std::nullopt},
      {{"velmar-pos", "--window-position", "1280x0"}, std::nullopt},
      {{"velmar-pos", "--window-position", "99999,0"}, std::nullopt},
      {{"velmar-pos", "--window-position"}, std::nullopt},
  };
  // "1280x0" is refused because a place is written with a comma, and "-10,0" and "99999,0" because
  // of their range; 0 itself is allowed.
  for (const auto& [arguments, place] : places) {
    EXPECT_EQ(windowPositionFromArguments(arguments), place) << arguments.join(' ').toStdString();
  }
  // "--window-position" begins with the same letters as "--window", so this checks that the size
  // is not read from the wrong switch.
  EXPECT_EQ(windowSizeFromArguments({"velmar-pos", "--window", "1080x1920", "--window-position=1080,40"}),
            QSize(1080, 1920));

  // The device settings are shared by the process, so they start from fresh values here and are
  // put back at the end, or later tests would run as a customer display.
  AppSettings::device() = DeviceUtils{};
  prepareEntryPoint(EntryPoint::terminal);
  EXPECT_FALSE(AppSettings::device().isCustomerDisplay);
  prepareEntryPoint(EntryPoint::customerDisplay);
  EXPECT_TRUE(AppSettings::device().isCustomerDisplay);
  AppSettings::device() = DeviceUtils{};
}

TEST(CfdApp, AsksTheCustomerToWaitInTheLanguageInForceAndNamesAnyOtherRoute) {
  const QString before = AppLocalizations::instance().language();
  const std::pair<const char*, const char*> languages[] = {
      {"en", "Please wait for customer pay"}, {"es", "Espere a que el cliente pague"}};
  for (const auto& [language, line] : languages) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    const CfdApp::Page waiting = CfdApp::generateRoute(QString::fromLatin1(CfdApp::kInitialRoute));
    // The text is looked up when the page is generated, so a page made after a language change is
    // in the new language: loading "es" gives the Spanish line.
    EXPECT_TRUE(waiting.known) << language;
    EXPECT_EQ(waiting.text, QString::fromUtf8(line)) << language;
    EXPECT_EQ(waiting.icon, "cached") << language;
  }
  // An unknown route still yields a page: its text names the route, its icon is empty, and `known`
  // tells it apart from the waiting page.
  const CfdApp::Page other = CfdApp::generateRoute("/order");
  EXPECT_FALSE(other.known);
  EXPECT_EQ(other.text, "No route defined for /order");
  EXPECT_EQ(other.icon, "");
  // Puts back the language found at the start, or English if none had been loaded, since load()
  // changes it for the whole process.
  AppLocalizations::instance().load(before.isEmpty() ? QStringLiteral("en") : before);
}

}  // namespace
