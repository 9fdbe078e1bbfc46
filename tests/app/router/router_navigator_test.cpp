/*
 * Drives the fixture's router, built with the registered screens, through its Navigator and
 * compares the stack, the current screen, the arguments and the error log after the steps. A
 * navigation begun with push, replaceAll or openForResult is not finished when the call returns,
 * so the tests call settle() before they read the router, while open and pushPath are run to their
 * end through run. Refusals show up as log entries or a false result rather than exceptions.
 * Towards the end the tests add probe pages of their own, whose guards note the navigations they
 * are asked about.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

#include <qcoro/qcorotask.h>

#include "app/router/app_routes.h"
#include "router_fixture.h"

namespace {

const QString kLogsScreen = QStringLiteral("qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml");
const QString kDetailsScreen = QStringLiteral("qrc:/qt/qml/Velmar/Display/Logs/DetailsScreen.qml");

// The key is left unset on purpose: the first test checks that an absent key stays absent in the
// record and in its map form.
DetailsRouteArgs logEntry() {
  DetailsRouteArgs args;
  args.text = QStringLiteral("Sync failed");
  args.details = QStringLiteral("HTTP 500 at /pull");
  args.stackTrace = QStringLiteral("#0 SyncTables::pullOne");
  return args;
}

// The same entry as logEntry() in the form the router gives its arguments; the two are compared
// with each other, so a text changed in one must change in the other.
QVariantMap logEntryMap() {
  return {{QStringLiteral("text"), QStringLiteral("Sync failed")},
          {QStringLiteral("details"), QStringLiteral("HTTP 500 at /pull")},
          {QStringLiteral("stackTrace"), QStringLiteral("#0 SyncTables::pullOne")}};
}

class RouterNavigatorTest : public RouterFixture {
 protected:
  // No test here scripts a PIN. An access check that did ask for one would be answered with a
  // dismissal, because the fake dialog's queue of answers is empty.
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
  }

  // The navigator starts its navigations and returns; they finish once the
  // events they wait for are handled.
  void settle() { QCoreApplication::processEvents(); }

  // Fetched anew at each call, since one test destroys the router and builds another. It must not
  // be called between router.reset() and makeRouter(), when the pointer is null.
  Navigator& navigator() { return router->navigator(); }
};

TEST_F(RouterNavigatorTest, ScreensOpenTheLogPagesByTheirRecordsAndTheRouterShowsTheirScreenAndRecord) {
  navigator().push(LogsPage{});
  settle();
  EXPECT_EQ(router->currentName(), "LogsRoute");
  EXPECT_EQ(router->currentScreen(), kLogsScreen);
  EXPECT_TRUE(router->currentArguments().isEmpty());

  // The record alone names the page to open, so the same push serves a page with arguments and one
  // without.
  navigator().push(logEntry());
  settle();
  EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute", "LogsRoute", "DetailsRoute"}));
  EXPECT_EQ(router->currentScreen(), kDetailsScreen);
  // The typed record and the argument map are two views of the same navigation; the assertion on
  // the pointer stops the test before a null record is read.
  const DetailsRouteArgs* record = router->current()->argsAs<DetailsRouteArgs>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->text, "Sync failed");
  EXPECT_EQ(record->details, "HTTP 500 at /pull");
  EXPECT_EQ(record->stackTrace, "#0 SyncTables::pullOne");
  EXPECT_FALSE(record->key.has_value());
  EXPECT_EQ(router->currentArguments(), logEntryMap());  // the absent key stays out of the map

  // Closing takes effect at once, so the screen below can be read without settle().
  navigator().pop();
  EXPECT_EQ(router->currentScreen(), kLogsScreen);

  // Unlike push, this drops what was there before, including the AuthRoute at the bottom.
  navigator().replaceAll(logEntry());
  settle();
  EXPECT_EQ(router->stackNames(), QStringList({"DetailsRoute"}));
  EXPECT_EQ(router->currentArguments().value("details"), "HTTP 500 at /pull");
  // A navigation that cannot open is logged and not thrown, so an empty log is what shows that the
  // steps above went through.
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join("\n").toStdString();
}

TEST_F(RouterNavigatorTest, PagesWithoutABuiltScreenShowNone) {
  for (const char* path : {"/dashboard-data/Demo%20Bistro/sales"}) {
    run(router->pushPath(QString::fromLatin1(path)));
    EXPECT_EQ(router->currentScreen(), "") << path;
  }
  // With the screenless page still underneath, the logs page shows its own screen, so the empty
  // answer belonged to the page then on top.
  run(router->pushPath(QStringLiteral("/logs")));
  EXPECT_EQ(router->currentScreen(), kLogsScreen);
}

TEST_F(RouterNavigatorTest, NavigationsThatCannotOpenAreLoggedAndLeaveTheStack) {
  // Routes built by hand, past the typed records: what a record mix-up or a
  // stale route name would do.
  struct Case {
    const char* what;
    PageRouteInfo route;
  };
  // They fail for different reasons: a required record is missing, a DetailsRouteArgs record comes
  // with the LogsRoute name, and a name has no row at all.
  const Case cases[] = {
      {"details without its record", PageRouteInfo(QStringLiteral("DetailsRoute"))},
      {"logs with a record of another page", PageRouteInfo(QStringLiteral("LogsRoute"), logEntry(), {})},
      {"a route that does not exist", PageRouteInfo(QStringLiteral("NowhereRoute"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the size of 1 below counts this push alone.
    log->entries.clear();
    navigator().push(c.route);
    settle();
    EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute"}));
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(log->entries.size(), 1);
    EXPECT_TRUE(log->entries.front().startsWith("Navigator/push: ")) << log->entries.front().toStdString();
  }
}

// A page that closes itself with an answer hands it to the page that opened
// it; closed otherwise, or answering nobody, it hands nothing on.
TEST_F(RouterNavigatorTest, APageClosingWithAnAnswerHandsItToItsOpenerOnly) {
  navigator().push(LogsPage{});
  settle();
  struct Case {
    const char* what;
    std::function<void()> close;
    // No value means that the opener got no answer, which differs from an answer that holds an
    // empty or false QVariant.
    std::optional<QVariant> answer;
  };
  const Case cases[] = {
      {"closed with true", [this] { navigator().popWithResult(true); }, QVariant(true)},
      {"closed by back", [this] { navigator().pop(); }, std::nullopt},
      {"closed with a text", [this] { navigator().popWithResult(QStringLiteral("done")); }, QVariant("done")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The task is kept and awaited only after the page is closed; waiting for it here would block,
    // as the code that closes the page comes later.
    QCoro::Task<std::optional<QVariant>> opened = navigator().openForResult(routeTo(logEntry()));
    settle();
    ASSERT_EQ(router->stackNames(), QStringList({"AuthRoute", "LogsRoute", "DetailsRoute"}));
    c.close();
    const std::optional<QVariant> answer = QCoro::waitFor(std::move(opened));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute", "LogsRoute"}));
  }

  // An answer of a page that nobody opened for one stays with no later opening.
  navigator().push(logEntry());
  settle();
  // This page came from push, so nobody waits for the true. If it were kept, the opening below,
  // closed by plain back, would receive true instead of nothing.
  navigator().popWithResult(true);
  QCoro::Task<std::optional<QVariant>> later = navigator().openForResult(routeTo(logEntry()));
  settle();
  navigator().pop();
  EXPECT_EQ(QCoro::waitFor(std::move(later)), std::nullopt);
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join("\n").toStdString();
}

// A wait for a page to close ends when it closes, and when the router goes
// with the page still open: nobody waits for ever on a page that is gone.
TEST_F(RouterNavigatorTest, AWaitForAPageToCloseEndsWithThePageOrWithTheRouter) {
  // The coroutine keeps just the pointer to the flag, so the flag must outlive the task. The
  // lambda captures nothing, as captures would live in the lambda object and not in the
  // coroutine's frame.
  const auto waitFor = [](Navigator& on, bool* ended) -> QCoro::Task<> {
    co_await on.closed(QStringLiteral("LogsRoute"));
    *ended = true;
  };
  navigator().push(LogsPage{});
  settle();
  bool closed = false;
  QCoro::Task<> byBack = waitFor(navigator(), &closed);
  settle();
  // Checked after the events are handled, to show that the wait is really pending while the page
  // is open and did not end by itself.
  EXPECT_FALSE(closed);
  navigator().pop();
  settle();
  EXPECT_TRUE(closed);

  navigator().push(LogsPage{});
  settle();
  bool gone = false;
  QCoro::Task<> byRouter = waitFor(navigator(), &gone);
  settle();
  EXPECT_FALSE(gone);
  router.reset();
  // Read without settle(): the wait has to end while the router is being destroyed, not at some
  // later event.
  EXPECT_TRUE(gone);
  router = makeRouter();
}

}  // namespace

namespace {

// Pages of the test's own, each with the guard its feature hands in with its row.
struct RefusedProbePage {
  // The guard receives this text as the route's name and the test spells it out again, so both
  // places change together.
  static constexpr const char* kRoute = "RefusedProbeRoute";
  static constexpr const char* kPath = "/refused-probe";
};
struct AdmittedProbePage {
  static constexpr const char* kRoute = "AdmittedProbeRoute";
  static constexpr const char* kPath = "/admitted-probe";
};

// Gives the same verdict to each navigation and remembers the route names it was asked about, so a
// test can tell a refusal by the guard from a navigation that never reached it.
class ProbeRouteGuard : public RouteGuard {
 public:
  explicit ProbeRouteGuard(bool proceed) : proceed_(proceed) {}
  QCoro::Task<GuardResult> onNavigation(NavigationRequest request) override {
    // Noted before the verdict, so refused navigations are counted too.
    asked.push_back(request.route.name);
    co_return proceed_ ? GuardResult::next() : GuardResult::refuse();
  }
  QStringList asked;

 private:
  bool proceed_;
};

// Adds a row for the page to a router that is already built. The row and the caller share the
// guard, which lets the test read its list after the row has moved into the router.
template <typename Page>
std::shared_ptr<ProbeRouteGuard> addGuardedProbe(AppRouter& router, bool proceed) {
  auto guard = std::make_shared<ProbeRouteGuard>(proceed);
  // The logs screen and a bare QObject stand in as screen and controller, because the test looks
  // at the guard and the stack alone.
  ScreenRoute row = screenRoute<Page>("qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml", RecordRule::required, {},
                                      [] { return std::make_unique<QObject>(); });
  row.guards.push_back(guard);
  router.add(std::move(row));
  return guard;
}

TEST_F(RouterNavigatorTest, AGuardThatComesWithAFeaturesRowDecidesItsNavigations) {
  const std::shared_ptr<ProbeRouteGuard> refusing = addGuardedProbe<RefusedProbePage>(*router, false);
  const std::shared_ptr<ProbeRouteGuard> admitting = addGuardedProbe<AdmittedProbePage>(*router, true);
  const QStringList before = router->stackNames();

  // The refusal reaches the caller as false, and the stack stays as it was.
  EXPECT_FALSE(run(navigator().open(routeTo(RefusedProbePage{}))));
  EXPECT_EQ(refusing->asked, QStringList{QStringLiteral("RefusedProbeRoute")});
  EXPECT_EQ(router->stackNames(), before);

  EXPECT_TRUE(run(navigator().open(routeTo(AdmittedProbePage{}))));
  EXPECT_EQ(admitting->asked, QStringList{QStringLiteral("AdmittedProbeRoute")});
  EXPECT_EQ(router->currentName(), "AdmittedProbeRoute");
  // Still 1 after the second navigation: a guard is asked about its own row and not about the
  // other's.
  EXPECT_EQ(refusing->asked.size(), 1);
}

}  // namespace
