/*
 * Checks the diagnostics screen at three levels: the socket bloc that connects and sends, the
 * controller over it, and the QML rows and buttons. A test sets the fixture's fields first, then
 * passes services() to a controller, which starts the connection and ends it when it is destroyed.
 * Socket traffic is real and is waited for with qWaitFor, while the minutes between messages pass
 * only when nextMinute() moves the fake clock. The services' callbacks write into the fixture's
 * counters and lists, and the tests read the outcome there.
 */
#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../screen_window.h"
#include "core/clock.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/edition_fixture.h"
#include "display/settings/diagnostics/diagnostics_controller.h"
#include "support/simulated_socket_endpoint.h"

namespace {

constexpr const char* kDiagnosticsQml = "qrc:/qt/qml/Velmar/Display/Settings/diagnostics/DiagnosticsScreen.qml";

// The test connection against a WebSocket server on loopback, with the
// message timer on a fake clock.
class DiagnosticsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen test compares snack bar texts in English, so the language is fixed before a
    // controller exists.
    AppLocalizations::instance().load(QStringLiteral("en"));
    Clock::install(clock);
    ASSERT_TRUE(endpoint.start());
  }
  void TearDown() override {
    // The bloc goes first, while the clock that its timer may be sleeping on is still installed.
    bloc.reset();
    Clock::install(nullptr);
  }

  // The lambdas read the fixture's fields when the bloc asks, so a test may change those later.
  // The fallback address is handed over here as it stands, so it must be set before this call.
  void makeBloc() {
    DiagnosticsSocketBloc::Services s;
    s.websocketUrl = [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(websocketUrl); };
    s.fallbackAddress = fallback;
    // A key that is absent gives a null string instead of the exception map::at would throw; the
    // bloc then reports that id as 0.
    s.preference = [this](const QString& key) { return preferences.count(key) ? preferences.at(key) : QString(); };
    s.employeeId = [this] { return employee; };
    bloc = std::make_shared<DiagnosticsSocketBloc>(std::move(s));
  }

  // Reuses the bloc when there is one, so two controllers in a test share it. A test that needs a
  // new fallback address in the bloc has to reset the bloc first.
  DiagnosticsScreenServices services(AppInterface edition = AppInterface::velmarpos) {
    if (!bloc) makeBloc();
    DiagnosticsScreenServices s;
    s.socket = bloc;
    s.edition = editionFor(edition);
    s.websocketUrl = [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(websocketUrl); };
    s.fallbackSocketAddress = fallback;
    s.apiUrl = [] { return QStringLiteral("http://127.0.0.1:9/api/v1.9"); };
    s.deviceIsServer = [this] { return isServer; };
    s.serverPing = [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(serverPing); };
    // Keeps the controller's callback instead of measuring anything, so that a test delivers a
    // reading by calling pingReading itself.
    s.pingReadings = [this](QObject*, std::function<void(int)> reading) { pingReading = std::move(reading); };
    s.openSocketLogs = [this] { ++socketLogs; };
    s.reconnect = [this] { ++reconnects; };
    s.checkNetworkHealth = [this]() -> QCoro::Task<bool> { co_return bool(healthy); };
    // Text and duration are joined, so one comparison covers both, as in "Network is healthy
    // 4000".
    s.snackBar = [this](QString text, int ms) { snacks << QStringLiteral("%1 %2").arg(text).arg(ms); };
    return s;
  }

  // The timer's next minute: waits until it sleeps, then moves the clock.
  void nextMinute() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock->sleepers() > 0; }, 5000));
    clock->advance(DiagnosticsSocketBloc::kMessageIntervalMs);
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  SimulatedSocketEndpoint endpoint;
  std::shared_ptr<DiagnosticsSocketBloc> bloc;
  // Empty stands for a terminal without the setting, in which case the bloc connects to the
  // fallback address.
  std::optional<QString> websocketUrl;
  QString fallback;
  std::map<QString, QString> preferences;
  QString employee;
  bool isServer = false;
  std::optional<QString> serverPing;
  std::function<void(int)> pingReading;
  bool healthy = true;
  int socketLogs = 0;
  int reconnects = 0;
  QStringList snacks;
};

TEST_F(DiagnosticsScreenTest, TheTestConnectionCarriesTheIdsAndSendsItsMessageEachMinuteOnceOpen) {
  struct Case {
    const char* what;
    bool setting;
    std::map<QString, QString> preferences;
    QString employee;
    QString query;
    QString message;
  } cases[] = {
      {"stored ids under the setting's address", true, {{"accid", "1"}, {"apid", "2"}, {"wpid", "3"}}, "", 
       "accid=1&apid=2&wpid=3", R"({"accid":1,"apid":2,"wpid":3,"employeeid":0,"data":"test_socket"})"},
      {"no setting and no ids: the built-in address and zeros", false, {}, "17", "accid=0&apid=0&wpid=0",
       R"({"accid":0,"apid":0,"wpid":0,"employeeid":17,"data":"test_socket"})"},
  };
  // In the first case the stored texts "1", "2" and "3" become numbers in the message and the
  // empty employee becomes 0. In the second the three ids are missing and become 0, while the
  // employee "17" is still sent as 17.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    endpoint.clearReceived();
    // The endpoint serves both cases and its list of connections keeps growing, so the new one is
    // counted from here.
    const int before = static_cast<int>(endpoint.connections().size());
    websocketUrl = c.setting ? std::optional<QString>(endpoint.url()) : std::nullopt;
    // Only one of the two addresses leads to the endpoint. With a setting the fallback points to
    // another port, so a connection proves that the setting won; without one the endpoint can be
    // reached only through the fallback.
    fallback = c.setting ? QStringLiteral("ws://127.0.0.1:1") : endpoint.url();
    preferences = c.preferences;
    employee = c.employee;
    // Forces services() to build a bloc with this case's fallback address.
    bloc.reset();
    {
      // The block ends the controller's life before the closing checks. The bloc stays alive in
      // the fixture, so its return to the initial state can still be read.
      DiagnosticsController controller(services());
      controller.start();
      // Red until the server has taken the connection.
      EXPECT_FALSE(controller.socketOpen());
      ASSERT_TRUE(QTest::qWaitFor([&] { return controller.socketOpen(); }, 5000));
      ASSERT_EQ(endpoint.connections().size(), before + 1);
      EXPECT_EQ(endpoint.connections().last().query(), c.query);
      EXPECT_TRUE(endpoint.received().isEmpty());

      // The first message a minute after the connection opened, then one each minute.
      nextMinute();
      ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.received().size() == 1; }, 5000));
      EXPECT_EQ(endpoint.received().first(), c.message);
      EXPECT_EQ(bloc->state().sendMessageStatus, DiagnosticsSocketSendMessageStatus::sent);
      nextMinute();
      ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.received().size() == 2; }, 5000));
    }
    // The screen went: its connection ends with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.openClients() == 0; }, 5000));
    EXPECT_EQ(bloc->state().status, DiagnosticsSocketStatus::initial);
  }
}

TEST_F(DiagnosticsScreenTest, OneConnectionAndOneTimerAtATime) {
  websocketUrl = endpoint.url();
  makeBloc();
  {
    DiagnosticsController first(services());
    first.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.socketOpen(); }, 5000));
  }
  // Waits for the server's view of the close, so that the single open client counted later is the
  // second controller's.
  ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.openClients() == 0; }, 5000));
  // The first opening's timer went with its screen: the next minute finds
  // only the second opening's connection, and a repeated send event keeps
  // one timer running.
  DiagnosticsController second(services());
  second.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.socketOpen(); }, 5000));
  // Two more send events on top of the running timer. If each started a timer of its own, one
  // minute would bring several messages instead of one.
  bloc->add(DiagnosticsSocketMsgSendEvent{});
  bloc->add(DiagnosticsSocketMsgSendEvent{});
  EXPECT_EQ(endpoint.openClients(), 1);
  nextMinute();
  // The waits accept more messages than expected so that a surplus does not stall them; the exact
  // count after the close is what exposes it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.received().size() >= 1; }, 5000));
  nextMinute();
  ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.received().size() >= 2; }, 5000));
  bloc->add(DiagnosticsSocketCloseEvent{});
  // Everything sent before the close has arrived once the server saw it go.
  ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.openClients() == 0; }, 5000));
  EXPECT_EQ(endpoint.received().size(), 2);
  EXPECT_EQ(endpoint.connections().size(), 2);
}

TEST_F(DiagnosticsScreenTest, ARefusedConnectionStaysRedAndAClosedOneReconnectsAtTheNextMinute) {
  websocketUrl = endpoint.url();
  // Made here and not left to services(), because the counter below has to be subscribed before
  // the controller starts the first attempt.
  makeBloc();
  int attempts = 0;
  const Subscription counting = bloc->onState([&](const DiagnosticsSocketState& state) {
    if (state.status == DiagnosticsSocketStatus::loading) ++attempts;
  });
  DiagnosticsController controller(services());
  controller.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.socketOpen(); }, 5000));
  endpoint.kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == DiagnosticsSocketStatus::failure; }, 5000));
  EXPECT_FALSE(controller.socketOpen());
  EXPECT_EQ(attempts, 1);

  // Nothing listens any more: the timer's minute connects again and stays red.
  nextMinute();
  // The status is already failure from the dropped connection, so waiting for it alone would
  // succeed at once. The attempt count shows that the failure is the second attempt's.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return attempts == 2 && bloc->state().status == DiagnosticsSocketStatus::failure; }, 5000));
  EXPECT_FALSE(controller.socketOpen());
  EXPECT_TRUE(endpoint.received().isEmpty());
}

TEST_F(DiagnosticsScreenTest, TheRowsShowAddressesLevelsAndPingAndTheToolsReportTheirOutcome) {
  EXPECT_EQ(DiagnosticsSocketBloc::syncLevelOf(std::nullopt), 1000);
  // Spaces around a whole number are ignored. Anything else gives 1000, and "12.5" is not cut down
  // to 12.
  for (const auto& [stored, level] : std::vector<std::pair<QString, int>>{
           {"2000", 2000}, {" 1500 ", 1500}, {"abc", 1000}, {"12.5", 1000}, {"", 1000}}) {
    EXPECT_EQ(DiagnosticsSocketBloc::syncLevelOf(stored), level) << stored.toStdString();
  }

  websocketUrl = endpoint.url();
  // Not a number, so the sync level row has to end at 1000. Before the value is read the
  // controller shows "-", which keeps "not read yet" apart from the default.
  serverPing = QStringLiteral("fast");
  isServer = true;
  DiagnosticsController controller(services());
  EXPECT_EQ(controller.syncLevel(), "-");
  EXPECT_EQ(controller.ping(), "");
  // This test does not call start(): the connection and the sync level appear once the screen is
  // loaded.
  ScreenWindow window(kDiagnosticsQml, &controller, QSize(800, 900));
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.text("diagnosticsSyncLevelValue") == "1000"; }, 5000));
  EXPECT_EQ(window.text("diagnosticsServerValue"), endpoint.url());
  EXPECT_EQ(window.text("diagnosticsApiValue"), "http://127.0.0.1:9/api/v1.9");
  EXPECT_EQ(window.text("diagnosticsDeviceIsServerValue"), QString::fromUtf8("\u2713"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.text("diagnosticsSocketValue") == QString::fromUtf8("\u2713"); },
                              5000));
  // Calling an empty std::function throws, so the test stops here if the controller never
  // registered for readings.
  ASSERT_TRUE(pingReading);
  pingReading(42);
  EXPECT_EQ(window.text("diagnosticsPingValue"), "42 ms");

  window.tap(window.item("diagnosticsSocketLogs"));
  window.tap(window.item("diagnosticsReconnect"));
  EXPECT_EQ(socketLogs, 1);
  EXPECT_EQ(reconnects, 1);
  healthy = false;
  window.tap(window.item("diagnosticsPingServer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return snacks.size() == 2; }, 5000));
  EXPECT_EQ(snacks, (QStringList{"Pinging server.... 4000", "Network is not healthy 4000"}));
  healthy = true;
  controller.pingServer();
  // The list is not cleared between the two runs: each adds the "Pinging" text and then its
  // outcome, two and two making four.
  ASSERT_TRUE(QTest::qWaitFor([&] { return snacks.size() == 4; }, 5000));
  EXPECT_EQ(snacks.last(), "Network is healthy 4000");
  // No sample device rows stand for a state nobody measured.
  EXPECT_EQ(window.item("diagnosticsFirebase"), nullptr);
}

// The edition given to services() decides what the same QML shows. A row lost from this edition
// fails in the first list, and one that appears although it belongs to the other edition fails in
// the second.
TEST_F(DiagnosticsScreenTest, TheYorvEditionShowsPingLevelSocketAndTheSocketLogOnly) {
  websocketUrl = endpoint.url();
  DiagnosticsController controller(services(AppInterface::yorv));
  ScreenWindow window(kDiagnosticsQml, &controller, QSize(800, 900));
  ASSERT_TRUE(window.loaded());
  for (const char* shown : {"diagnosticsPing", "diagnosticsSyncLevel", "diagnosticsSocket", "diagnosticsSocketLogs"})
    EXPECT_TRUE(window.shows(shown)) << shown;
  for (const char* hidden : {"diagnosticsServer", "diagnosticsApi", "diagnosticsDeviceIsServer",
                             "diagnosticsReconnect", "diagnosticsPingServer"})
    EXPECT_FALSE(window.shows(hidden)) << hidden;
}

}  // namespace
