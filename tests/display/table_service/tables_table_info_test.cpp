/*
 * Runs a table's info panel against a canned order and waiter, then checks what it shows, which
 * route it opens and what reaches the simulated back office. The fixture hands the panel a set of
 * services whose callbacks read fixture members at call time, so a test can change the employee,
 * window height or stored order between steps. Panel actions are asynchronous: a test triggers
 * one, spins the event loop until its effect shows, then asserts. Rights and the pending table
 * pick are global state, which is why teardown resets them.
 */
#include <gtest/gtest.h>

#include "display/checkout/checkout_recorders.h"
#include "display/screen_window.h"
#include "display/table_service/table_service_fixture.h"
#include "display/table_service/tables_table_info.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/table_pick_result.h"
#include "domain/rights/access_pin_port.h"
#include "core/money/decimal_extension.h"
#include "domain/rights/application_rights.h"

namespace {

// The order and waiter a panel reads, counted.
class TableInfoRepository : public TableInfoBlocRepository {
 public:
  // The id is recorded but does not select anything: whichever order the test stored comes back,
  // as a copy. A panel therefore sees a later change to the stored order only by fetching again.
  QCoro::Task<RemoteOrderRead> fetchAOrderById(QString orderId) override {
    reads << orderId;
    RemoteOrderRead read;
    read.order = order;
    read.failure = failure;
    co_return read;
  }
  QCoro::Task<std::optional<SEmployee>> getLocalEmployeeById(QString employeeId) override {
    // The id must match, so a waiter other than the order's own counts as missing, just like an
    // empty member.
    if (!employee || employee->id != employeeId) co_return std::nullopt;
    // A copy: the member itself would be moved out by the return.
    std::optional<SEmployee> found = employee;
    co_return found;
  }
  // Empty together with an empty failure stands for an order the server no longer has; a set
  // failure stands for a read that went wrong.
  std::optional<AOrder> order;
  std::optional<QString> failure;
  std::optional<SEmployee> employee;
  QStringList reads;
};

// A table's info panel over the real tables and merge machines and the
// simulated back office: table 201 of "Hall" holds order 7001 of employee 1.
class TablesTableInfoTest : public TableServiceTest {
 protected:
  // The order is stored before the tables load, so the load can find table 201 occupied. The
  // requests are cleared last, which leaves the tests counting their own traffic and not the load
  // done here.
  void SetUp() override {
    TableServiceTest::SetUp();
    storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
    makeTables();
    loaded();
    makeMerge();
    AOrder order;
    order.dOrder = newHeader(QStringLiteral("7001"));
    order.dOrder.idout = QStringLiteral("1042");
    order.dOrder.objectid = QStringLiteral("201");
    order.dOrder.creationdt = QStringLiteral("2026-12-17 09:15:00");
    repository->order = order;
    SEmployee waiter;
    waiter.id = QStringLiteral("1");
    waiter.fio = QStringLiteral("Anna Berg");
    repository->employee = waiter;
    server.clearRequests();
  }
  void TearDown() override {
    // These flags are static and outlive the fixture; a right granted in one test would otherwise
    // still hold in the next.
    for (ApplicationRightModel* right :
         {&ApplicationRights::posOrderChangeTable, &ApplicationRights::posOrderChangeEmployee,
          &ApplicationRights::posOrdersAllowEditOtherEmployeesOrders, &ApplicationRights::posInterfaceTableService})
      right->clearFlags();
    // A test that stops between opening the tables page and picking a table leaves a pick waiting,
    // which the next test would inherit.
    TablePickResult::drop();
    TableServiceTest::TearDown();
  }

  TablesTableInfoServices services() {
    TablesTableInfoServices s;
    s.repository = repository;
    // The aliasing constructor with an empty owner gives a pointer that owns nothing: the fixture
    // keeps the tables and merge machines, and no deletion happens twice. A panel must therefore
    // not outlive them, and a weak pointer made from this one would count as expired.
    s.tables = std::shared_ptr<TablesBloc>(std::shared_ptr<void>(), tables.get());
    s.merge = std::shared_ptr<MergeTablesBloc>(std::shared_ptr<void>(), merge.get());
    s.accessPin = pin;
    s.navigator = &navigator;
    s.employeeId = [this] { return me; };
    // There is no co_await here, so the id is already recorded when the call returns.
    s.printCheck = [this](QString orderId) -> QCoro::Task<> {
      printed << orderId;
      co_return;
    };
    s.showMessage = [this](const QString& text, int ms) {
      snacks << text;
      snackMs = ms;
    };
    s.windowHeight = [this] { return height; };
    // Fixed formats and locale keep the expected texts independent of the machine's settings.
    s.timeFormat = [] { return QStringLiteral("HH:mm"); };
    s.dateFormat = [] { return QStringLiteral("dd.MM.yyyy"); };
    s.locale = [] { return QStringLiteral("en"); };
    return s;
  }

  // The table must be in the loaded list, since the lookup is dereferenced unchecked. The wait
  // ends once the order part is decided, so the employee, rights and repository contents that
  // decide it have to be set before this call.
  std::unique_ptr<TablesTableInfo> panelFor(const QString& tableId) {
    auto panel = std::make_unique<TablesTableInfo>(services(), *shown(tableId));
    spinUntil([&] { return panel->orderPart() != TablesTableInfo::OrderPart::Loading; });
    return panel;
  }

  std::shared_ptr<TableInfoRepository> repository = std::make_shared<TableInfoRepository>();
  std::shared_ptr<TableServiceAccessPin> pin = std::make_shared<TableServiceAccessPin>();
  RecordingCheckoutNavigator navigator;
  // Equal to the employee of order 7001, so by default the panel looks at the user's own order.
  std::optional<QString> me = QStringLiteral("1");
  double height = 1080;
  QStringList printed;
  QStringList snacks;
  int snackMs = 0;
};

TEST_F(TablesTableInfoTest, AFreeTableReadsNothingAndOffersMergeTables) {
  auto panel = panelFor(QStringLiteral("202"));
  EXPECT_TRUE(repository->reads.isEmpty());
  EXPECT_EQ(panel->orderPart(), TablesTableInfo::OrderPart::None);
  EXPECT_FALSE(panel->grouped());
  EXPECT_EQ(panel->tableName(), "A2");
  // The note part follows the edit flag of the table-service right.
  EXPECT_FALSE(panel->showNote());
  // Set after the panel was built: the flag has to be read on each call and not kept from
  // construction.
  ApplicationRights::posInterfaceTableService.edit = true;
  EXPECT_TRUE(panel->showNote());
}

TEST_F(TablesTableInfoTest, TheOrderPartShowsByWhoseOrderItIsAndWhetherItReads) {
  struct Case {
    const char* name;
    std::optional<QString> me;
    bool othersRight;
    bool orderFound;
    bool waiterFound;
    TablesTableInfo::OrderPart part;
  };
  // The order belongs to employee 1, so "2" makes it a colleague's. A missing order hides the
  // part, while a missing waiter is an error, because the order exists but cannot be shown in
  // full.
  const std::vector<Case> cases = {
      {"own order", QStringLiteral("1"), false, true, true, TablesTableInfo::OrderPart::Details},
      {"a colleague's order without the right", QStringLiteral("2"), false, true, true,
       TablesTableInfo::OrderPart::None},
      {"a colleague's order with the right", QStringLiteral("2"), true, true, true,
       TablesTableInfo::OrderPart::Details},
      {"an order the server no longer has", QStringLiteral("1"), false, false, true, TablesTableInfo::OrderPart::None},
      {"a waiter missing locally", QStringLiteral("1"), false, true, false, TablesTableInfo::OrderPart::Error},
  };
  // Kept aside because the loop overwrites the repository's members and later cases need them
  // back.
  const std::optional<AOrder> order = repository->order;
  const std::optional<SEmployee> waiter = repository->employee;
  for (const Case& c : cases) {
    me = c.me;
    ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view = c.othersRight;
    repository->order = c.orderFound ? order : std::nullopt;
    repository->employee = c.waiterFound ? waiter : std::nullopt;
    auto panel = panelFor(QStringLiteral("201"));
    EXPECT_EQ(panel->orderPart(), c.part) << c.name;
    if (c.part == TablesTableInfo::OrderPart::Error)
      EXPECT_EQ(panel->errorText(), "Error loading order, try again") << c.name;
    if (c.part == TablesTableInfo::OrderPart::Details) {
      EXPECT_EQ(panel->assignedTo(), "Anna Berg") << c.name;
      EXPECT_EQ(panel->orderNumber(), "1042") << c.name;
      EXPECT_EQ(panel->orderTotal(), DecimalExtension::correctWithMark(12.5)) << c.name;
      EXPECT_EQ(panel->updateTime(), "09:15 17.12.2026") << c.name;
    } else {
      // Holds even where the order was read, as for a colleague's order without the right: no
      // detail of it may leak out.
      EXPECT_TRUE(panel->orderNumber().isEmpty()) << c.name;
    }
  }
  // A failed read is shown as the load error too.
  repository->order = order;
  repository->failure = QStringLiteral("Connection refused");
  EXPECT_EQ(panelFor(QStringLiteral("201"))->orderPart(), TablesTableInfo::OrderPart::Error);
}

TEST_F(TablesTableInfoTest, TheUpdateTimeFallsBackToTheCreationTimeThenToDashes) {
  DOrder header = newHeader(QStringLiteral("1"));
  header.last_action_dt = QStringLiteral("2026-12-17 18:05:00");
  header.creationdt = QStringLiteral("2026-12-17 09:15:00");
  EXPECT_EQ(TablesTableInfo::updateTimeText(header, "HH:mm", "dd.MM.yyyy", "en"), "18:05 17.12.2026");
  // An unreadable time counts as absent, so 09:15 from the creation time is used. The empty time
  // format and the "0" date format fall back to a 12-hour clock and month/day/year, giving "09:15
  // AM 12/17/2026".
  header.last_action_dt = QStringLiteral("not a time");
  EXPECT_EQ(TablesTableInfo::updateTimeText(header, "", "0", "en"), "09:15 AM 12/17/2026");
  header.last_action_dt.reset();
  header.creationdt = QString();
  EXPECT_EQ(TablesTableInfo::updateTimeText(header, "HH:mm", "dd.MM.yyyy", "en"), "--");
}

TEST_F(TablesTableInfoTest, MergeAndUnmergePassTheChangeTableRightFirst) {
  auto panel = panelFor(QStringLiteral("202"));
  pin->grant = false;
  panel->mergeOrUnmerge();
  spinUntil([&] { return !pin->asked.isEmpty(); });
  // Nothing signals that an action did not happen, so the refused request gets a moment to go
  // wrong before the absence of navigation is checked.
  QTest::qWait(20);
  EXPECT_EQ(pin->asked, QStringList{"pos.order.change_table"});
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(panel->isOpen());

  pin->grant = true;
  panel->mergeOrUnmerge();
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  EXPECT_EQ(navigator.calls, QStringList{"replace TablesRoute"});
  const TablesRouteArgs& args = navigator.lastArgs<TablesRouteArgs>();
  EXPECT_TRUE(args.isMergeTables);
  ASSERT_TRUE(args.tableForAutoSelect.has_value());
  // The table travels in the route as JSON, so it is parsed back to compare its id.
  EXPECT_EQ(SObjectWithOrderId::fromJson(*args.tableForAutoSelect).id, "202");
  EXPECT_FALSE(panel->isOpen());
}

TEST_F(TablesTableInfoTest, AGroupedTableOffersUnmergeWhichDissolvesTheGroup) {
  SObjectWithOrderId grouped = *shown(QStringLiteral("202"));
  // Grouping is set on a copy, so the panel is built directly from it and not looked up by id.
  grouped.parentid = QStringLiteral("202");
  TablesTableInfo panel(services(), grouped);
  EXPECT_TRUE(panel.grouped());
  panel.mergeOrUnmerge();
  spinUntil([&] { return tableReloads > 0; });
  EXPECT_EQ(tableReloads, 1);
  EXPECT_EQ(pin->asked, QStringList{"pos.order.change_table"});
  EXPECT_FALSE(panel.isOpen());
  EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(TablesTableInfoTest, ChangeTableRefusesAnOrderWithPaymentsAndOtherwiseMovesItToThePickedTable) {
  ApplicationRights::posOrderChangeTable.view = true;
  TOrderPriceType payment;
  payment.sum = 5;
  repository->order->tOrderPriceTypes.push_back(payment);
  auto panel = panelFor(QStringLiteral("201"));
  ASSERT_TRUE(panel->showChangeTable());
  panel->changeTable();
  spinUntil([&] { return !snacks.isEmpty(); });
  EXPECT_EQ(snacks, QStringList{"You can not transfer a table with payments\nPlease, void payments before transfering"});
  EXPECT_EQ(snackMs, 5000);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(panel->isOpen());

  // A payment and its full refund sum to 0: the tables page opens to pick.
  payment.sum = -5;
  // The panel is the same one that refused before. It can learn of the refund only by reading the
  // order again, so the sum 5 + (-5) = 0 comes from a fresh read.
  repository->order->tOrderPriceTypes.push_back(payment);
  panel->changeTable();
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  EXPECT_EQ(navigator.calls, QStringList{"push TablesRoute"});
  EXPECT_TRUE(navigator.lastArgs<TablesRouteArgs>().isChangingOrder);
  EXPECT_FALSE(panel->isOpen());
  ASSERT_TRUE(TablePickResult::waiting());

  // The panel is closed but its object must stay alive here, as the move goes on once the pick
  // arrives.
  TablePickResult::deliver(*shown(QStringLiteral("203")));
  spinUntil([&] { return !bodiesTo("updateOrder").empty(); });
  // Stops the test before the first body is indexed in an empty list.
  ASSERT_FALSE(bodiesTo("updateOrder").empty());
  const Json moved = bodiesTo("updateOrder")[0];
  EXPECT_EQ(moved["d_order"]["objectid"], "203") << moved.dump();
  EXPECT_FALSE(TablePickResult::waiting());
}

TEST_F(TablesTableInfoTest, PrintReassignAndPaymentsActOnTheShownOrder) {
  ApplicationRights::posOrderChangeEmployee.view = true;
  auto panel = panelFor(QStringLiteral("201"));
  // Without a waiter picker on this terminal there is no Reassign.
  EXPECT_FALSE(panel->showReassign());
  panel->printCheck();
  spinUntil([&] { return !printed.isEmpty(); });
  EXPECT_EQ(printed, QStringList{"7001"});
  EXPECT_FALSE(panel->isOpen());

  // Printing closed the first panel, so payments need a new one.
  auto payments = panelFor(QStringLiteral("201"));
  payments->payments();
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  // The right is asked for even though the order is the user's own, and the single entry shows
  // that printing asked for none.
  EXPECT_EQ(pin->asked, QStringList{"pos.orders.allow_edit_other_employees_orders"});
  const OrderCheckoutRouteArgs& checkout = navigator.lastArgs<OrderCheckoutRouteArgs>();
  EXPECT_EQ(checkout.orderId, "7001");
  EXPECT_EQ(checkout.idout, "1042");
  EXPECT_EQ(checkout.navigateTo, NavigateTo::tables);
  // Back from the checkout, the tables reload.
  spinUntil([&] { return pullsOf("s_objects") > 0 || !searchConditions().isEmpty(); });
  EXPECT_FALSE(searchConditions().isEmpty());
}

TEST_F(TablesTableInfoTest, ASavedNoteClosesThePanelOnlyOnALowWindow) {
  ApplicationRights::posInterfaceTableService.edit = true;
  for (const double windowHeight : {720.0, 1080.0}) {
    height = windowHeight;
    auto panel = panelFor(QStringLiteral("202"));
    panel->saveNote(QStringLiteral("By the window"));
    // A height equal to the limit counts as tall and keeps the panel open.
    EXPECT_EQ(panel->isOpen(), windowHeight >= TablesTableInfo::kTallWindow) << windowHeight;
  }
  // Each panel is destroyed at the end of its pass, so the note has to reach the table without it.
  spinUntil([&] { return shown("202") && shown("202")->note == QLatin1String("By the window"); });
  EXPECT_FALSE(bodiesTo("update").empty());
}

TEST_F(TablesTableInfoTest, ThePanelShowsTheOrderPartThroughTheDialogHost) {
  ApplicationRights::posInterfaceTableService.edit = true;
  ApplicationRights::posOrderChangeTable.view = true;
  auto panel = std::make_shared<TablesTableInfo>(services(), *shown(QStringLiteral("201")));
  // The window gets a raw pointer; declared after the panel, it is destroyed first and never
  // refers to a dead one.
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/TablesTableInfoPanel.qml", QStringLiteral("dialog"),
                      panel.get(), QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  spinUntil([&] { return panel->orderPart() == TablesTableInfo::OrderPart::Details; });
  EXPECT_TRUE(window.shows("tablesTableInfo"));
  EXPECT_EQ(window.text("tableInfoName"), "A1");
  EXPECT_EQ(window.text("tableInfoMerge"), "Merge Tables");
  EXPECT_TRUE(window.shows("tableInfoChangeTable"));
  EXPECT_FALSE(window.shows("tableInfoReassign"));
  EXPECT_EQ(window.text("tableInfoAssignedValue"), "Anna Berg");
  EXPECT_EQ(window.text("tableInfoOrderValue"), "1042");
  EXPECT_TRUE(window.shows("tableInfoNotePart"));
  panel->close();
  // Lets the event loop deliver the close to the dialog before its absence is checked.
  QTest::qWait(20);
  EXPECT_FALSE(window.shows("tablesTableInfo"));
}

}  // namespace
