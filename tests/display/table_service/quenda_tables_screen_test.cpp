/*
 * Drives clocking in and out through the Quenda tables' menus and reads the outcome from recorded
 * dialogs and navigator calls. The menus share the fixture's clock bloc, so a tap or a bloc event
 * ends in a dialog on the recording host, which the test answers by triggering an action. Server
 * rows change between the steps, and later refusals build on the clock in made first, so the order
 * of the steps matters. The second test works without the menus: it counts untipped card checks
 * and then has the menu flows load a count that fails.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "data/repositories/reports_repository_impl.h"
#include "display/checkout/checkout_recorders.h"
#include "domain/clock_time/clock_time_fixture.h"
#include "display/screen_window.h"
#include "display/table_service/quenda/quenda_menu_flows.h"
#include "display/table_service/quenda/quenda_tables_dialogs.h"
#include "display/table_service/quenda/quenda_tables_menus.h"
#include "domain/navigation/payment_routes.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

namespace {

// Keeps every dialog raised, for the test to read and answer.
class QuendaTablesRecordingHost : public KitDialogHost {
 public:
  // Shared ownership keeps a dialog readable here after it has closed.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Searches from the newest dialog back and skips closed ones, so an answered dialog no longer
  // counts. Null means that no dialog of type T is open, which is what the waits below poll for.
  template <typename T>
  std::shared_ptr<T> last() const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it)
      if (auto typed = std::dynamic_pointer_cast<T>(*it); typed && typed->isOpen()) return typed;
    return nullptr;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// A card payment of 10 of `orderId` whose tip is still open.
Json untippedCardPayment(const char* orderId) {
  return Json{{"id", "1"},      {"orderid", orderId}, {"pricetypeid", "2"}, {"parentid", "0"},
              {"tip_id", "0"},  {"sum", "10"},        {"tip_amount", "0"},  {"mark_deleted", "0"}};
}

// The Quenda tables' menus over the real clock-time machine: employee 7
// (Anna) signed in, the back office as its clock records say.
class QuendaTablesClockTest : public ClockTimeBlocTest {
 protected:
  // The services capture the fixture, so the menus must not outlive it; the test holds them in a
  // local, which goes first.
  std::unique_ptr<QuendaTablesMenus> menus() {
    QuendaTablesMenus::Services s;
    // The fixture keeps ownership of the bloc, hence the deleter that does nothing: a default one
    // would delete the bloc a second time.
    s.clock = std::shared_ptr<ClockTimeBloc>(bloc.get(), [](ClockTimeBloc*) {});
    s.rights = [](const ApplicationRightModel&) { return true; };
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return &host; };
    // Differs on purpose from the name expected in the welcome, so a welcome that took its name
    // from here would fail the test.
    s.employeeName = [] { return QStringLiteral("Anna at the tables"); };
    return std::make_unique<QuendaTablesMenus>(std::move(s), false);
  }

  // The refusal raised for the next clock out, answered by its first action.
  std::shared_ptr<NewQuendaDialog> refusedClockOut() {
    // Without this, an earlier refusal left open would end the wait at once and be returned in
    // place of the new one.
    host.raised.clear();
    bloc->add(ClockTimeClockOut{});
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a timeout the caller gets null; otherwise the dialog comes back still open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.last<NewQuendaDialog>() != nullptr; }, 10'000));
    return host.last<NewQuendaDialog>();
  }

  QuendaTablesRecordingHost host;
  RecordingCheckoutNavigator navigator;
};

}  // namespace

TEST_F(QuendaTablesClockTest, AClockInIsWelcomedByNameWithItsTimeAndEachRefusalOffersItsWayOut) {
  onServer("7", "0", "0", 3600);
  signedIn = QStringLiteral("7");
  loaded("7");
  const auto shown = menus();
  // False means the control offers a clock in, so the tap below starts one.
  ASSERT_FALSE(shown->clockOut());

  shown->tapClock();
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.last<ClockedInWelcomeDialog>() != nullptr; }, 10'000));
  const auto welcome = host.last<ClockedInWelcomeDialog>();
  EXPECT_EQ(welcome->employeeName(), QStringLiteral("Anna"));
  EXPECT_FALSE(welcome->clockInTime().isEmpty());
  // A dash would betray a raw date such as 2026-12-17 in place of a formatted time.
  EXPECT_FALSE(welcome->clockInTime().contains(u'-')) << welcome->clockInTime().toStdString();
  {
    // The window works on the dialog through a plain pointer, which `welcome` keeps valid; the
    // braces destroy the window before the next steps.
    ScreenWindow drawn("qrc:/qt/qml/Velmar/Display/TableService/quenda/ClockedInWelcomePanel.qml",
                       QStringLiteral("dialog"), welcome.get(), QSize(1280, 800));
    ASSERT_TRUE(drawn.loaded());
    EXPECT_EQ(drawn.text("clockedInWelcomeName"), QStringLiteral("Welcome Anna!"));
    EXPECT_EQ(drawn.text("clockedInWelcomeTime"), QStringLiteral("You clocked in at ") + welcome->clockInTime());
    ASSERT_TRUE(drawn.tap("clockedInWelcomeOk"));
    EXPECT_FALSE(welcome->isOpen());
  }
  // The control may turn later than the welcome is raised, so it gets its own wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown->clockOut(); }, 10'000)) << "the control turns to Clock out";
  EXPECT_EQ(host.raised.size(), 1u) << "a clock in raises its welcome once";

  // Open orders stand in the way: History opens that employee's orders.
  account->putRows("d_order", Json::array({employeeOrder("6001", "0")}));
  std::shared_ptr<NewQuendaDialog> refusal = refusedClockOut();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->title(), QStringLiteral("Clock out"));
  EXPECT_TRUE(refusal->text().contains(QStringLiteral("unpaid"))) << refusal->text().toStdString();
  EXPECT_EQ(refusal->labels(), (QStringList{"History", "Cancel"}));
  // The index follows the order of labels(): 0 is History, 1 is Cancel.
  refusal->trigger(0);
  EXPECT_FALSE(refusal->isOpen());
  ASSERT_EQ(navigator.calls, QStringList{"push OrderListRoute"});
  EXPECT_EQ(navigator.lastArgs<OrderListRouteArgs>().employeeId, QStringLiteral("7"));
  EXPECT_FALSE(navigator.lastArgs<OrderListRouteArgs>().isTableService);

  // Only a tip stands in the way: Transactions opens that employee's untipped ones.
  account->putRows("d_order", Json::array({employeeOrder("6001", "1")}));
  // The payment belongs to the order just stored, and its open tip is now what holds up the clock
  // out.
  account->putRows("t_order_price_type", Json::array({untippedCardPayment("6001")}));
  tipsInUse = true;
  refusal = refusedClockOut();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->labels(), (QStringList{"Transactions", "Cancel"}));
  // Cancel is tried first: the navigator still holds the one History call, and the next clock out
  // is refused again.
  refusal->trigger(1);
  EXPECT_FALSE(refusal->isOpen());
  EXPECT_EQ(navigator.calls.size(), 1) << "Cancel only closes";
  refusal = refusedClockOut();
  refusal->trigger(0);
  ASSERT_EQ(navigator.calls.last(), QStringLiteral("push TransactionsRoute"));
  EXPECT_EQ(navigator.lastArgs<TransactionsRouteArgs>().employeeId, QStringLiteral("7"));
  EXPECT_EQ(navigator.lastArgs<TransactionsRouteArgs>().tipsFilter, TipsFilterType::noTips);

  // Any other refusal has its Ok alone.
  host.raised.clear();
  // The employee is still clocked in after the refusals, so a second clock in is refused and no
  // welcome opens.
  bloc->add(ClockTimeClockIn{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.last<NewQuendaDialog>() != nullptr; }, 10'000));
  EXPECT_EQ(host.last<NewQuendaDialog>()->labels(), QStringList{"Ok"});
  EXPECT_EQ(host.last<ClockedInWelcomeDialog>(), nullptr);
}

TEST_F(QuendaTablesClockTest, TheCloseBatchFigureIsTheShiftsUntippedCardChecksAndUnreadableCountsCloseNothing) {
  // Two orders but one untipped card payment, on 6010, so the expected figure is 1.
  account->putRows("d_order", Json::array({employeeOrder("6001", "0"), employeeOrder("6010", "1")}));
  account->putRows("t_order_price_type", Json::array({untippedCardPayment("6010")}));
  GetOrderTypeCount::Services s;
  s.reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
  s.preference = [](const QString& key) -> std::optional<QString> {
    if (key == QLatin1String("slipid")) return QStringLiteral("2");
    return std::nullopt;
  };
  s.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("7")); };
  auto counts = std::make_shared<GetOrderTypeCount>(s);

  EXPECT_EQ(run(quendaPendingTipChecks(counts, QStringLiteral("1"), true)), 1);
  EXPECT_EQ(run(quendaPendingTipChecks(counts, QStringLiteral("1"), false)), 0) << "without tips nothing waits";

  // A sales point id that cannot be read sends nothing: the figure is no
  // guess of zero, so Close batch stays closed.
  QuendaMenuPorts ports;
  // The id starts with a readable 1, so a parser that stopped at the first odd character would
  // count for sales point 1. The text as a whole has to be a number.
  ports.pendingTipChecks = [counts] { return quendaPendingTipChecks(counts, QStringLiteral("1 OR 1=1"), true); };
  QuendaMenuFlows flows(ports);
  // The load must finish before figures() is read; a failed count shows there as its own state,
  // distinct from a figure of 0.
  run(flows.loadFigures());
  EXPECT_EQ(flows.figures(), QuendaMenuFlows::Figures::failed);
}

