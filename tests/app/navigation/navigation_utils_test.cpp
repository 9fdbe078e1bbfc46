/*
 * Drives the helpers that take the router back to a main screen and checks what each leaves
 * behind. The fixture records two traces: hooks append their names to one list, and every change
 * the router signals appends the page stack to another. Each scenario opens a stack, which empties
 * both traces, then runs one helper and compares the result. Rights, the signed-in employee and
 * the registered state machines are shared by the process, so the tests set them up before looking
 * at what a helper dropped.
 */
#include <gtest/gtest.h>

#include "core/bloc/bloc.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/service_registry.h"
#include "app/router/app_routes.h"
#include "app/router/router_fixture.h"
#include "app/state/bloc_utils.h"
#include "data/db/shared_db.h"

namespace {

// The Bloc base needs an event type; no test here sends one.
struct Touch {};
struct WorkState {
  bool operator==(const WorkState&) const = default;
};
// Stands in for an application-wide state machine of the employee's work.
class WorkProbe : public Bloc<std::variant<Touch>, WorkState> {
 public:
  WorkProbe() : Bloc(WorkState{}) {}
};

class NavigationUtilsTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
    auto& h = NavigationUtils::hooks();
    // Each hook only writes down its name, so one list comparison checks which hooks fired, how
    // often and in what order.
    h.skipNextPinSync = [this] { calls << "skipNextPinSync"; };
    h.authPinInit = [this] { calls << "authPinInit"; };
    h.forgetPinEmployee = [this] { calls << "forgetPinEmployee"; };
    h.authInit = [this] { calls << "authInit"; };
    h.orderLastActionChanged = [this] { calls << "orderLastActionChanged"; };
    h.tablesLoad = [this] { calls << "tablesLoad"; };
    h.deliveryFetch = [this] { calls << "deliveryFetch"; };
    // One entry is added per change signal, so the size of the list tells how many steps a
    // navigation took.
    QObject::connect(router.get(), &AppRouter::changed, [this] { snapshots << router->stackNames(); });
  }
  void TearDown() override {
    // The hooks capture this fixture but live in a shared object. Left in place, they would write
    // into a destroyed list on a later navigation.
    NavigationUtils::hooks() = {};
    RouterFixture::TearDown();
  }

  // Opens the pages as an employee with every right (the PIN screen drops them).
  void open(std::vector<PageRouteInfo> pages) {
    grantAllRights();
    run(router->replaceAll(std::move(pages)));
    // Opening the pages changes the stack too, so the traces are emptied only after it has
    // finished. What they hold later belongs to the helper under test.
    calls.clear();
    snapshots.clear();
  }
  // Only the kind of order varies between scenarios; the page it was opened from is fixed to the
  // tables.
  static PageRouteInfo order(DOrderType kind) {
    return OrderRoute(argsWith<OrderRouteArgs>([kind](auto& a) {
      a.navigateTo = NavigateTo::tables;
      a.dOrderType = kind;
    }));
  }

  QStringList calls;
  QList<QStringList> snapshots;
};

TEST_F(NavigationUtilsTest, BackToThePinScreen) {
  open({AuthPinRoute(), TablesRoute(), order(DOrderType::togo)});
  run(NavigationUtils::popToAuthPin(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"AuthPinRoute"}));
  // A to-go order is left first.
  ASSERT_EQ(snapshots.size(), 2);
  // The first change removes the order alone, and the second leaves just the PIN screen.
  EXPECT_EQ(snapshots[0], QStringList({"AuthPinRoute", "TablesRoute"}));
  // The tables under it are then the active page.
  EXPECT_EQ(calls, QStringList({"skipNextPinSync", "authPinInit", "forgetPinEmployee"}));

  open({TablesRoute(), SettingsRoute()});
  run(NavigationUtils::popToAuthPin(*router));
  // Settings, not the tables, were the active page here, so skipNextPinSync does not fire.
  EXPECT_EQ(calls, QStringList({"authPinInit", "forgetPinEmployee"}));

  open({TablesRoute(), order(DOrderType::tableService)});
  run(NavigationUtils::popToAuthPin(*router));
  EXPECT_EQ(snapshots.size(), 1);  // a table-service order pops nothing extra

  open({TablesRoute(), SettingsRoute()});
  run(NavigationUtils::popToAuth(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute"}));
  // Going to the sign-in fires its own hook and neither of the PIN screen's.
  EXPECT_EQ(calls, QStringList({"authInit"}));
}

TEST_F(NavigationUtilsTest, ThePinScreenDropsTheRightsAndTheSignInAlsoTheEmployeeAndItsWork) {
  // One right with view or edit is enough for true, so a false result proves that each right lost
  // both.
  const auto anyRight = [] {
    for (const ApplicationRightModel* right : ApplicationRights::values()) {
      if (right->view || right->edit) return true;
    }
    return false;
  };
  // Starts without state machines from earlier tests, so the lookup below gets its probe from the
  // factory registered next.
  BlocUtils::resetForTests();
  ServiceRegistry::instance().registerFactory<WorkProbe>([] { return std::make_shared<WorkProbe>(); });
  EmployeeUtils::instance().setEmployee(QStringLiteral("7"));
  // Kept for comparison: the PIN screen must leave this same object in place, while the sign-in
  // must close it and have the next lookup give another.
  const auto work = BlocUtils::field<WorkProbe>();

  open({TablesRoute(), SettingsRoute()});
  run(NavigationUtils::popToAuthPin(*router));
  EXPECT_FALSE(anyRight());
  EXPECT_EQ(EmployeeUtils::instance().employeeId(), QStringLiteral("7"));
  EXPECT_EQ(BlocUtils::field<WorkProbe>(), work);  // the same employee may come back to it

  // Opening grants all the rights again, so the next check on them is not met merely by what the
  // PIN screen dropped.
  open({TablesRoute(), SettingsRoute()});
  run(NavigationUtils::popToAuth(*router));
  EXPECT_FALSE(anyRight());
  EXPECT_FALSE(EmployeeUtils::instance().employeeId().has_value());
  EXPECT_TRUE(work->isClosed());
  EXPECT_NE(BlocUtils::field<WorkProbe>(), work);
  BlocUtils::resetForTests();
}

TEST_F(NavigationUtilsTest, BackToTheTables) {
  // The tables lie right under the order, so removing the order is enough and the PIN page below
  // stays. The order hook fires before the tables reload.
  open({AuthPinRoute(), TablesRoute(), order(DOrderType::tableService)});
  run(NavigationUtils::popToTableService(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"AuthPinRoute", "TablesRoute"}));
  EXPECT_EQ(calls, QStringList({"orderLastActionChanged", "tablesLoad"}));

  // With no tables under the order, the whole stack is replaced, the PIN page included.
  open({AuthPinRoute(), order(DOrderType::tableService)});
  run(NavigationUtils::popToTableService(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"TablesRoute"}));

  // A page that is no order is replaced by the tables over the PIN page, and the order hook stays
  // silent.
  open({AuthPinRoute(), SettingsRoute()});
  run(NavigationUtils::popToTableService(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"AuthPinRoute", "TablesRoute"}));
  EXPECT_EQ(calls, QStringList({"tablesLoad"}));

  open({TablesRoute(), SettingsRoute(), KitchenRoute()});
  // This helper is called without run: the stack and the hook's trace are checked as soon as it
  // returns.
  NavigationUtils::pushToTableService(*router);
  EXPECT_EQ(router->stackNames(), QStringList({"TablesRoute"}));
  EXPECT_EQ(calls, QStringList({"tablesLoad"}));
}

// A payment from a list or another page than the tables leads to the tables
// over what was under the order: its checkout, the order page right under
// it and the pages over them go, so back never reaches the paid checkout.
TEST_F(NavigationUtilsTest, BackToTheTablesLeavesNoPageOfTheOrderBehind) {
  const PageRouteInfo list = OrderListRoute(argsWith<OrderListRouteArgs>([](auto& a) { a.isTableService = false; }));
  const PageRouteInfo checkout = OrderCheckoutRoute(argsWith<OrderCheckoutRouteArgs>([](auto& a) {
    a.orderId = QStringLiteral("321");
    a.navigateTo = NavigateTo::orderList;
  }));
  const PageRouteInfo receipt = ReceiptOptionsRoute(ReceiptOptionsRouteArgs{});
  struct Case {
    const char* name;
    // The bottom page comes first, as in stackNames.
    std::vector<PageRouteInfo> pages;
    QStringList after;
  };
  // In the third row the checkout, the receipt over it and the order right under it go, which
  // leaves the list, and the tables are put on top. Where tables already lie lower down, as in the
  // fifth row, the stack is cut back to them and no second tables page appears.
  const Case cases[] = {
      {"receipt question over the list's checkout", {AuthPinRoute(), list, checkout, receipt},
       {"AuthPinRoute", "OrderListRoute", "TablesRoute"}},
      {"the checkout itself", {AuthPinRoute(), list, checkout}, {"AuthPinRoute", "OrderListRoute", "TablesRoute"}},
      {"an order page under the checkout", {list, order(DOrderType::tableService), checkout, receipt},
       {"OrderListRoute", "TablesRoute"}},
      {"the checkout at the bottom", {checkout, receipt}, {"TablesRoute"}},
      {"tables under the checkout", {TablesRoute(), list, checkout, receipt}, {"TablesRoute"}},
      {"no checkout", {AuthPinRoute(), list, SettingsRoute()}, {"AuthPinRoute", "OrderListRoute", "TablesRoute"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.pages);
    run(NavigationUtils::popToTableService(*router));
    EXPECT_EQ(router->stackNames().join(u','), c.after.join(u','));
    // Only the last hook is pinned, since the rows differ in whether an order page is involved.
    EXPECT_EQ(calls.back(), QStringLiteral("tablesLoad"));
  }
}

TEST_F(NavigationUtilsTest, BackToTheDeliveryBoard) {
  open({TablesRoute(), DeliveryRoute(), order(DOrderType::delivery)});
  run(NavigationUtils::popToDelivery(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"TablesRoute", "DeliveryRoute"}));
  // The board is fetched before the tables are loaded, and both come after the order hook.
  EXPECT_EQ(calls, QStringList({"orderLastActionChanged", "deliveryFetch", "tablesLoad"}));

  // Without a board to return to, the stack is rebuilt as the tables with the board over them, and
  // the PIN page goes. From the kitchen, below, the result is the same.
  open({AuthPinRoute(), order(DOrderType::delivery)});
  run(NavigationUtils::popToDelivery(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"TablesRoute", "DeliveryRoute"}));

  open({TablesRoute(), KitchenRoute()});
  run(NavigationUtils::popToDelivery(*router));
  EXPECT_EQ(router->stackNames(), QStringList({"TablesRoute", "DeliveryRoute"}));
}

TEST_F(NavigationUtilsTest, LastMainScreenIsKeptPerEmployee) {
  EmployeeUtils::instance().setEmployee(QStringLiteral("12"));
  run(NavigationUtils::saveLastNavigation(QStringLiteral("TablesRoute")));
  // The key ends in the employee's id, 12 here, so employees sharing a terminal do not overwrite
  // each other's screen.
  EXPECT_EQ(SharedDB::instance().read(QStringLiteral("lastNavigate12")), QStringLiteral("TablesRoute"));
}

}  // namespace
