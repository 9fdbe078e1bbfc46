/*
 * Tests the order-ready board against a simulated back office, from the report query up to the QML
 * screen. The base fixture writes back-office rows and feeds a bloc through hooks that can be
 * delayed or made to fail, and the tests read the two order lists from the bloc's state. The
 * report hook, the waiting helper and the assertions share one counter of reports, so a test that
 * counts loads depends on what ran before it. A second fixture puts a controller and a window over
 * the same bloc to check layout, loading marks and the leading button. Rows must be put before the
 * fetch that should see them.
 */
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "app/registry/service_registry.h"
#include "core/async/next_emission.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "display/edition_fixture.h"
#include "display/order_ready/order_ready_bloc.h"
#include "display/order_ready/order_ready_controller.h"
#include "display/screen_window.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "server/socket_server.h"
#include "support/late_answers.h"
#include "support/registered_terminal.h"

namespace {

const char* kOrderReadyScreen = "qrc:/qt/qml/Velmar/Display/OrderReady/OrderReadyScreen.qml";

// Stands in for the app's navigator: it records what is opened and popped instead of changing
// pages. The bloc learns which page is on screen through `shown`, so a test moves between pages by
// assigning that string.
class OrderReadyNavigator : public Navigator {
 public:
  QCoro::Task<bool> open(PageRouteInfo route) override {
    opened << route.name;
    co_return true;
  }
  QCoro::Task<bool> replace(PageRouteInfo route) override { return open(std::move(route)); }
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo>) override { co_return true; }
  void pop() override { ++pops; }
  void popUntilRouteWithName(const QString&) override {}
  void popUntilRoot() override {}
  QCoro::Task<> popToTableService() override { co_return; }
  QString currentName() const override { return shown; }
  bool isActive(const QString& name) const override { return shown == name; }
  QCoro::Task<> closed(QString) override { co_return; }

  // Starts on the board's own route, so a test that never touches it runs with the board on
  // screen.
  QString shown = QString::fromLatin1(OrderReadyPage::kRoute);
  QStringList opened;
  int pops = 0;
};

// One closed order of the demo sales point on the back office: its kind,
// its client and the latest cooking status of each main line.
struct ReadyBoardOrder {
  const char* id;
  std::vector<int> statuses;
  const char* kind = "1";
  // Null leaves `clientid` out of the stored order altogether.
  const char* clientId = nullptr;
};

// The board over the demo terminal signed in to the simulated back office,
// whose SQLite runs the report as the back office's MySQL would.
class OrderReadyBoardTest : public RegisteredTerminal {
 protected:
  // The base set-up runs first because the registry, the account, the preferences and the clock
  // used below come from it. Client c9 is written as the sales point's cash client, which the
  // client-name test relies on.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    repository = ServiceRegistry::instance().get<DBRepository>();
    account->putRows(QStringLiteral("s_clients"),
                     Json::parse(R"([{"id":"c1","name":"Anna"},{"id":"c9","name":"Cash"}])"));
    // The local sales points are cleared so that the row inserted next is the one the board finds.
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_automated_point")));
    run(LocalDB::instance().insertManyBatch(QStringLiteral("s_automated_point"),
                                            {Json{{"id", json::utf8(pref("apid"))},
                                                  {"name", "Cafe Nord"},
                                                  {"cashclientid", "c9"},
                                                  {"mark_deleted", "0"}}}));
    OrderReadyBloc::Services s;
    s.settings = ServiceRegistry::instance().get<GetLocalSettings>();
    // A key that is not set gives nullopt, which keeps it apart from a key stored with an empty
    // value.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      if (!hasPref(key)) return std::nullopt;
      return pref(key);
    };
    // `dialect` is read when the hook runs, not when it is built, so a test can switch the query
    // form between two fetches of the same bloc.
    s.endpoint = [this]() -> QCoro::Task<ConnectionType> { co_return dialect; };
    // The counter goes up before the hold and the failure, so `reports` counts the loads asked
    // for, including those that are still held or that throw.
    s.report = [this](QString query) -> QCoro::Task<std::optional<Json>> {
      ++reports;
      if (holdNext) {
        // Cleared before the wait, so that one load is held and the next one passes straight
        // through while the first is still suspended.
        holdNext = false;
        QTimer* gate = &held;
        // Suspends until `held` times out. The timer is not running at this point; the test
        // releases the load by calling held.start(0).
        co_await nextEmission(gate, &QTimer::timeout);
      }
      if (failNext) {
        failNext = false;
        throw std::runtime_error("the back office is away");
      }
      co_return co_await repository->getReport(std::move(query));
    };
    s.clock = clock.get();
    s.currentName = [this] { return navigator.shown; };
    s.changes = &changes;
    // The services are kept as well, so that a test can build another bloc over altered copies of
    // the same hooks.
    bloc = std::make_shared<OrderReadyBloc>(s);
    boardServices = s;
    // Single shot, so one start gives one timeout instead of a repeating one.
    held.setSingleShot(true);
  }
  // The bloc holds a raw pointer to the clock and hooks into this fixture, so it is let go before
  // the base takes its parts down.
  void TearDown() override {
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // Adds closed orders with their lines and cooking rows; orders from earlier calls stay. The
  // closing time is counted back from the back office's own clock, not the machine's: the default
  // of 5 minutes subtracts 300 seconds.
  void put(const std::vector<ReadyBoardOrder>& orders, int closedMinutesAgo = 5) {
    const QString closed =
        QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .addSecs(-60 * closedMinutesAgo)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const ReadyBoardOrder& order : orders) {
      Json header = {{"id", order.id},
                     {"idautomated_point", json::utf8(pref("apid"))},
                     {"closed", "1"},
                     {"totalsum", "20"},
                     {"idout", order.id},
                     {"order_type", order.kind},
                     {"dtclose", json::utf8(closed)}};
      if (order.clientId) header["clientid"] = order.clientId;
      account->putRows(QStringLiteral("d_order"), Json::array({header}));
      int line = 0;
      for (int status : order.statuses) {
        // The line id is built from the order id and a counter starting at 1, which keeps lines of
        // different orders apart. The cooking row reuses it both as its own id and as its link to
        // the line.
        const std::string lineId = std::string(order.id) + "-" + std::to_string(++line);
        account->putRows(QStringLiteral("t_order"),
                         Json::array({Json{
                             {"id", lineId}, {"orderid", order.id}, {"parentid", "0"}, {"refuse_id", "0"}}}));
        account->putRows(QStringLiteral("t_order_cookingtime"),
                         Json::array({Json{{"id", lineId},
                                           {"d_order_id", order.id},
                                           {"t_order_id", lineId},
                                           {"cooking_status", std::to_string(status)},
                                           {"dt", json::utf8(closed)}}}));
      }
    }
  }
  // Writes the board's setting for this terminal's sales point and workplace. The row id is fixed,
  // so a caller that changes the setting deletes the old row first.
  void boardSetting(const char* value) {
    run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"),
                                            {Json{{"id", "orderready"},
                                                  {"key_name", "interface.orderready"},
                                                  {"key_value", value},
                                                  {"ap_id", json::utf8(pref("apid"))},
                                                  {"wp_id", json::utf8(pref("wpid"))},
                                                  {"dtedit", "2026-01-01 10:00:00"},
                                                  {"input_type", "text"},
                                                  {"name", "interface.orderready"},
                                                  {"mark_deleted", "0"}}}));
  }
  void fetch() {
    bloc->add(OrderReadyFetchData{});
    settle();
  }
  // Waits until a report has been asked for and the bloc has stopped loading, at most 40 turns of
  // 10 ms. The check on `reports` covers the moment before the first load has begun. Running out
  // of turns is not a failure here, so callers assert the status themselves.
  void settle() {
    for (int i = 0; i < 40 && (reports == 0 || bloc->state().status == OrderReadyBlocStatus::loading); ++i)
      QTest::qWait(10);
    QTest::qWait(10);
  }
  // Keeps the order of the list, so comparisons with it also check the sequence of orders on the
  // board. `put` stores the test's id as `idout`, which is why the two can be compared directly.
  static QStringList ids(const std::vector<OrderReadyOrderModel>& orders) {
    QStringList out;
    for (const OrderReadyOrderModel& order : orders) out << order.idout;
    return out;
  }

  std::shared_ptr<DBRepository> repository;
  ChangeStreams changes;
  OrderReadyNavigator navigator;
  OrderReadyBloc::Services boardServices;
  std::shared_ptr<OrderReadyBloc> bloc;
  ConnectionType dialect = ConnectionType::remoteMysql;
  int reports = 0;
  bool holdNext = false;
  bool failNext = false;
  QTimer held;
};

TEST_F(OrderReadyBoardTest, OrdersGoToTheirListByTheirLinesAndKinds) {
  // The statuses decide the list. Order 11 has a line at 0 and 15 one at 1, so both are in
  // progress; 12 has 2 and 3 and counts as ready, as do 14 and 16 with a single 2; 13 has nothing
  // but a 3 and appears in neither list.
  put({{"11", {0, 2, 3}}, {"12", {2, 3}}, {"13", {3}}, {"14", {2}, "5"}, {"15", {1}, "6"}, {"16", {2}, "9"}});
  struct Case {
    const char* name;
    const char* setting;  // none: no row
    QStringList inProgress;
    QStringList ready;
  };
  // With "5,6" the kinds 1 and 9 drop out: 14 is of kind 5 and ready, 15 is of kind 6 and in
  // progress, while 11, 12 and 16 disappear.
  const Case cases[] = {
      {"every kind", nullptr, {"11", "15"}, {"12", "14", "16"}},
      {"empty kinds show every kind", R"({"order_types":""})", {"11", "15"}, {"12", "14", "16"}},
      {"delivery and kiosk only", R"({"order_types":"5,6"})", {"15"}, {"14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's setting; without this a case would run on a leftover row or meet
    // one with the same id.
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'interface.orderready'")));
    if (c.setting) boardSetting(c.setting);
    fetch();
    ASSERT_EQ(bloc->state().status, OrderReadyBlocStatus::completed)
        << bloc->state().error.value_or(QString()).toStdString();
    EXPECT_EQ(ids(bloc->state().newOrders), c.inProgress);
    EXPECT_EQ(ids(bloc->state().readyOrders), c.ready);
  }
}

TEST_F(OrderReadyBoardTest, BothFormsOfTheQueryRunOnTheServer) {
  // Client c1 is an ordinary client and c9 the cash client, so one order should carry a name and
  // the other none.
  put({{"21", {1}, "1", "c1"}, {"22", {2}, "1", "c9"}});
  for (ConnectionType form : {ConnectionType::remoteMysql, ConnectionType::remoteSqlite}) {
    SCOPED_TRACE(form == ConnectionType::remoteMysql ? "MySQL" : "SQLite");
    dialect = form;
    fetch();
    ASSERT_EQ(bloc->state().status, OrderReadyBlocStatus::completed);
    ASSERT_EQ(bloc->state().newOrders.size(), 1u);
    EXPECT_EQ(bloc->state().newOrders[0].clientName, QStringLiteral("Anna"));
    ASSERT_EQ(bloc->state().readyOrders.size(), 1u);
    // The sales point's cash client shows no name.
    EXPECT_EQ(bloc->state().readyOrders[0].clientName, std::nullopt);
  }
  // Taken after the loop, so this is the text of the last request, the SQLite form. It must name
  // this terminal's sales point, or orders of other points could reach the board.
  const QString sent =
      json::text(server.requestsTo(QStringLiteral("/api/v1.9/getReport")).back().json(), "query");
  EXPECT_TRUE(sent.contains(QStringLiteral("idautomated_point = '") + pref("apid") + QLatin1Char('\'')))
      << sent.toStdString();
}

TEST_F(OrderReadyBoardTest, AFailureKeepsTheLastLists) {
  put({{"31", {1}}, {"32", {2}}});
  fetch();
  // The first fetch has filled both lists; the second throws inside the report hook. The state
  // then carries the exception's text next to the lists 31 and 32 from before.
  failNext = true;
  fetch();
  EXPECT_EQ(bloc->state().status, OrderReadyBlocStatus::error);
  EXPECT_EQ(bloc->state().error, QStringLiteral("the back office is away"));
  EXPECT_EQ(ids(bloc->state().newOrders), QStringList{"31"});
  EXPECT_EQ(ids(bloc->state().readyOrders), QStringList{"32"});
}

TEST_F(OrderReadyBoardTest, OnlyTheNewestFetchIsApplied) {
  put({{"41", {1}}});
  holdNext = true;
  bloc->add(OrderReadyFetchData{});  // held with the board of one order
  // Lets the first load reach the hook and use up `holdNext`. Otherwise the second fetch could be
  // the one that is held.
  QTest::qWait(20);
  put({{"42", {1}}});
  fetch();
  EXPECT_EQ(ids(bloc->state().newOrders), (QStringList{"41", "42"}));
  // Releases the first load on the next turn of the event loop, after the second has completed.
  // Two reports in all shows that the release starts no further load.
  held.start(0);
  QTest::qWait(100);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(bloc->state().status, OrderReadyBlocStatus::completed);
  EXPECT_EQ(ids(bloc->state().newOrders), (QStringList{"41", "42"})) << "the older answer came last";
}

// The back office answers late; the board closes while one of its reads is
// pending.
TEST_F(OrderReadyBoardTest, ABoardClosedDuringALoadReadsNothingMore) {
  put({{"51", {1}}});
  const struct {
    const char* load;
    int closeAtCall;  // the board closes while this read is pending
  } cases[] = {{"server choice", 1}, {"report", 2}};
  for (const auto& c : cases) {
    auto probe = std::make_shared<LateAnswers>();
    // Works on a copy, so each case slows the plain hooks and not ones already slowed by the case
    // before. Both hooks share one probe, which makes the choice of server call 1 and the report
    // call 2.
    OrderReadyBloc::Services s = boardServices;
    LateAnswers::slow(s.endpoint, probe);
    LateAnswers::slow(s.report, probe);
    bloc = std::make_shared<OrderReadyBloc>(s);
    bloc->add(OrderReadyFetchData{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe->calls >= c.closeAtCall; }, 2'000)) << c.load;
    // The bloc goes away while its read is still unanswered. Nothing waits between this and
    // setting `closed`, so a read started once the late answer arrives falls under
    // callsAfterClose.
    bloc.reset();
    probe->closed = true;
    // Time for the pending answer to arrive and for any further read to show itself.
    QTest::qWait(200);
    EXPECT_EQ(probe->callsAfterClose, 0) << c.load;
  }
}

TEST_F(OrderReadyBoardTest, ATablesNoticeFetchesAtOnceAndAfterAQuietSpell) {
  bloc->subscribe();
  // A change pushed to the venue's clients raises the notices on this terminal.
  SocketServer push(LocalDB::instance(), changes);
  ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost)));
  push.sendMessageToClients(Json{{"accid", "1"}, {"wpid", "2"}, {"data", {"d_order"}}, {"status", "updated"}});
  QTest::qWait(30);
  EXPECT_EQ(reports, 1);
  // Moves the test clock past the quiet spell, so the second load comes without real waiting.
  clock->advance(OrderReadyBloc::kRefreshAfterNoticeMs);
  QTest::qWait(30);
  EXPECT_EQ(reports, 2);
  push.stopServer();
  // The totals in the table below start from zero; the two loads above are not part of them.
  reports = 0;
  struct Step {
    const char* name;
    const char* notice;  // none: time passes
    qint64 ms;
    const char* shown;
    int reports;
  };
  // `reports` is a running total, not a count per step. The second notice loads nothing at once
  // but restarts the wait, so 29,999 ms later the total is still 1 and one more millisecond makes
  // it 2. The last steps show that the page is looked at when the wait ends: the notice came on
  // another page, yet the load runs because the board is shown by then.
  const Step steps[] = {
      {"a tables notice on the board", "TableService", 0, OrderReadyPage::kRoute, 1},
      {"another notice", "KDS", 0, OrderReadyPage::kRoute, 1},
      {"not yet quiet", nullptr, 29'999, OrderReadyPage::kRoute, 1},
      {"30 s after the last notice", nullptr, 1, OrderReadyPage::kRoute, 2},
      {"a notice elsewhere", "TableService,5", 0, "TablesRoute", 2},
      {"quiet but the board is not shown", nullptr, 30'000, "TablesRoute", 2},
      {"a notice elsewhere, then the board", "TableService", 0, "TablesRoute", 2},
      {"quiet on the board", nullptr, 30'000, OrderReadyPage::kRoute, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Set before the notice and the clock, since the bloc asks for the current page while handling
    // either.
    navigator.shown = QString::fromLatin1(step.shown);
    if (step.notice) changes.addChange(QString::fromLatin1(step.notice));
    if (step.ms) clock->advance(step.ms);
    // Real time for the event loop to run the load; the test clock alone does not process events.
    QTest::qWait(30);
    EXPECT_EQ(reports, step.reports);
  }
}

// The board on screen at the widths either side of its one-column limit.
class OrderReadyScreenTest : public OrderReadyBoardTest {
 protected:
  // The hooks point into the fixture and its bloc, so the controller must not outlive the test.
  // `edition` is captured by value because the hook runs after this function has returned.
  std::unique_ptr<OrderReadyController> controller(AppInterface edition = AppInterface::velmarpos) {
    OrderReadyController::Services s;
    s.bloc = bloc;
    s.navigator = &navigator;
    s.edition = [edition]() -> const Edition& { return editionFor(edition); };
    s.writePreference = [this](const QString& key, const QString& value) { written << key + "=" + value; };
    s.vantorMenu = [this] { ++menus; };
    return std::make_unique<OrderReadyController>(std::move(s));
  }

  QStringList written;
  int menus = 0;
};

TEST_F(OrderReadyScreenTest, NarrowShowsTheReadyOrdersFirstAndWideSideBySide) {
  put({{"51", {1}, "6", "c1"}, {"52", {2}}});
  struct Case {
    int width;
    bool readyOnTop;
    bool sideBySide;
  };
  // The limit lies between these two widths: 512 still stacks the lists, 513 puts them side by
  // side.
  for (const Case& c : {Case{512, true, false}, Case{513, false, true}}) {
    SCOPED_TRACE(c.width);
    auto shown = controller();
    // Declared after the controller, so the window is destroyed first and the screen does not
    // outlast the object it shows.
    ScreenWindow window(kOrderReadyScreen, shown.get(), QSize(c.width, 900));
    ASSERT_TRUE(window.loaded());
    // No fetch is added by the test: opening the board has to start the load, and this waits for
    // it.
    settle();
    QQuickItem* ready = window.item(QStringLiteral("orderReadyReady"));
    QQuickItem* preparing = window.item(QStringLiteral("orderReadyInProgress"));
    ASSERT_TRUE(ready && preparing);
    EXPECT_EQ(ready->y() < preparing->y(), c.readyOnTop);
    EXPECT_EQ(preparing->x() < ready->x(), c.sideBySide);
    ASSERT_EQ(shown->inProgressRows().size(), 1u);
    EXPECT_EQ(shown->inProgressRows()[0].number, QStringLiteral("#51"));
    // Order 51 was put with kind 6, which marks a kiosk order; 52 has the default kind 1 and is
    // not marked.
    EXPECT_TRUE(shown->inProgressRows()[0].kiosk);
    EXPECT_EQ(shown->inProgressRows()[0].clientName, QStringLiteral("Anna"));
    ASSERT_EQ(shown->readyRows().size(), 1u);
    EXPECT_FALSE(shown->readyRows()[0].kiosk);
    EXPECT_EQ(shown->readyColour(), QColor(0xFF5ABC00));
    EXPECT_EQ(shown->preparingColour(), QColor(0xFF5D6C75));
  }
}

TEST_F(OrderReadyScreenTest, TheHeadingsSpinWhileTheBoardLoads) {
  auto shown = controller();
  // Set before the window opens, so that the board's first load is the one held and the headings
  // stay in their loading state long enough to be checked.
  holdNext = true;
  ScreenWindow window(kOrderReadyScreen, shown.get(), QSize(800, 600));
  ASSERT_TRUE(window.loaded());
  QTest::qWait(30);
  EXPECT_TRUE(shown->loading());
  EXPECT_TRUE(window.shows(QStringLiteral("orderReadyHeadingLoading")));
  held.start(0);
  settle();
  EXPECT_FALSE(shown->loading());
  EXPECT_FALSE(window.shows(QStringLiteral("orderReadyHeadingLoading")));
}

TEST_F(OrderReadyScreenTest, TheLeadingButtonLeavesByEdition) {
  auto velmar = controller();
  EXPECT_EQ(velmar->leading(), OrderReadyController::Leading::Back);
  // Leaving in this edition stores the preference and pops one page.
  velmar->leave();
  EXPECT_EQ(written, QStringList{"lastNavigate=1"});
  EXPECT_EQ(navigator.pops, 1);
  auto tovel = controller(AppInterface::tovel);
  EXPECT_EQ(tovel->leading(), OrderReadyController::Leading::Menu);
  tovel->leave();
  EXPECT_EQ(menus, 1);
  // Still 1 from the first controller: the menu edition calls its menu hook and does not pop.
  EXPECT_EQ(navigator.pops, 1);
}

}  // namespace
