/*
 * Drives the order list state machine with whole events, against a test server and a clock that
 * the tests advance by hand. An event goes in through bloc->add, the clock is moved past the
 * debounce, Qt's event loop runs until the search has answered, and then the state is checked
 * along with the number of search requests. The services that void, print or open an order are
 * lambdas that only record their arguments in the fixture. Request counts run from the last
 * clearRequests, so a test that loads first clears them before it counts.
 */
#include <QTest>

#include "display/edition_fixture.h"
#include "domain/order_list/order_list_bloc.h"
#include "domain/order_list/order_list_fixture.h"
#include "domain/order_list/order_list_reasons.h"
#include "domain/order/remove_operations.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

// The machine over the repository of the fixture; the clock stands at
// 2026-03-02 12:00:07.250.
class OrderListBlocTest : public OrderListRepositoryTest {
 protected:
  // The base SetUp has to run first, since the clock, the server and the repository services come
  // from it. The requests are cleared after seeding so that searches() starts at zero, and the
  // bloc is made last because its initial date range is taken from the clock. Order 401 is open;
  // 402 and 403 are closed with one payment of 20 each, so a closed list has two entries.
  void SetUp() override {
    OrderListRepositoryTest::SetUp();
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0, 7, 250)));
    serverOrder("401", "0", "2026-03-02 09:00:00");
    serverOrder("402", "1", "2026-03-02 09:10:00", "2026-03-02 10:00:00", {{"1", 20}});
    serverOrder("403", "1", "2026-03-02 09:20:00", "2026-03-02 10:10:00", {{"2", 20}});
    server.clearRequests();
    makeBloc();
  }

  // The subscription goes first because its callback writes into the fixture, then the bloc, and
  // only then the base that owns the services both were built on.
  void TearDown() override {
    subscription.cancel();
    bloc.reset();
    OrderListRepositoryTest::TearDown();
  }

  // Builds the repository with recording services and hands it to the bloc. The lambdas read the
  // fixture through this each time they are called, so a test can change edition after the bloc
  // exists and the next event sees the new value.
  void makeBloc() {
    OrderListRepository::Services s = services();
    s.updateRemoteOrder = sl<UpdateRemoteOrder>();
    s.reasons = reasons;
    // header and lines are references into the caller's order, so the record takes copies of the
    // id and the lines as they stood at the call.
    s.removeDOrder = [this](DOrder& header, std::vector<TOrder>& lines, QString reason,
                            RemoveDOrderOptions options) -> QCoro::Task<> {
      voids.push_back({header.id, reason, options.transactionVoid, lines});
      co_return;
    };
    s.printKitchen = [this](QString orderId) -> QCoro::Task<> {
      kitchen << orderId;
      co_return;
    };
    OrderListBloc::Services b;
    b.repository = std::make_shared<OrderListRepository>(s);
    b.edition = [this]() -> const Edition& { return editionFor(edition); };
    b.tipsInUse = [this] { return tipsInUse; };
    // The name matters to later checks: it appears in the state as the current employee and in the
    // audit text "Reopened by Anna".
    b.currentEmployee = [] {
      SEmployee anna;
      anna.id = QStringLiteral("1");
      anna.fio = QStringLiteral("Anna");
      return std::optional<SEmployee>(anna);
    };
    b.openOrder = [this](OrderListOpenOrder open) { opened.push_back(open); };
    bloc = std::make_unique<OrderListBloc>(b);
    // Keeps a copy of each state the bloc hands to its subscriber, so that tests can check
    // intermediate states and count publications, not just look at the last one.
    subscription = bloc->onState([this](const OrderListState& state) { seen.push_back(state); });
  }

  // Sends the event, lets the debounces pass and waits for the machine to settle.
  const OrderListState& settle(OrderListEvent event, qint64 ms = 100) {
    // The first advance lets the event's own delay pass, the second the delay of a reload which
    // that event may have queued. The wait then ends as soon as the status is not loading, at once
    // if no search was started. EXPECT is used because ASSERT cannot return from a function with a
    // result. The returned reference is not a snapshot: read it before sending the next event.
    bloc->add(std::move(event));
    clock->advance(ms);
    clock->advance(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().status != OrderListBlocStatus::loading; }, 10'000));
    return bloc->state();
  }

  // Counts since the last server.clearRequests(), not since the start of the test.
  int searches() const { return static_cast<int>(server.requestsTo(kOrderListSearch).size()); }

  // What one call of the void service was given; transactionVoid is the option that tells a void
  // through the terminal from a plain one.
  struct Void {
    QString orderId;
    QString reason;
    bool transactionVoid;
    std::vector<TOrder> lines;
  };

  // Shared with the repository's services, so the requests the repository adds can be read here.
  std::shared_ptr<OrderListReasons> reasons = std::make_shared<OrderListReasons>();
  std::unique_ptr<OrderListBloc> bloc;
  Subscription subscription;
  std::vector<OrderListState> seen;
  std::vector<Void> voids;
  QStringList kitchen;
  std::vector<OrderListOpenOrder> opened;
};

TEST_F(OrderListBlocTest, FirstLoadFillsTheChoicesAndSelectsTheirAllEntries) {
  const OrderListState& initial = bloc->state();
  // Only hour and minute are replaced in the clock's time: 12:00:07.250 becomes 00:00:07.250 and
  // 23:59:07.250. The seconds and milliseconds stay, unlike after a reset, which sets round
  // bounds.
  EXPECT_EQ(initial.selectedStartDateTime, QDateTime(QDate(2026, 3, 2), QTime(0, 0, 7, 250)));
  EXPECT_EQ(initial.selectedEndDateTime, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 7, 250)));

  const OrderListState& state = settle(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  EXPECT_EQ(state.status, OrderListBlocStatus::completed);
  EXPECT_EQ(state.activeOrderListType, OrderListType::closed);
  ASSERT_EQ(state.sOrderList->size(), 2u);
  // Checked with ASSERT because the lines below dereference all three.
  ASSERT_TRUE(state.selectedEmployee && state.selectedTable && state.selectedPriceType);
  // Id "0" is the entry for all employees or all tables. It is selected without the user choosing
  // it, so the first search is not narrowed.
  EXPECT_EQ(state.selectedEmployee->id, QStringLiteral("0"));
  EXPECT_EQ(state.selectedTable->id, QStringLiteral("0"));
  EXPECT_EQ(state.selectedPriceType->name, QStringLiteral("All Payments"));
  EXPECT_EQ(state.priceTypes.back().name, QStringLiteral("Cancelled order"));
  ASSERT_TRUE(state.currentEmployee);
  EXPECT_EQ(state.currentEmployee->fio, QStringLiteral("Anna"));
  EXPECT_TRUE(state.useTips);
  EXPECT_EQ(searches(), 1);

  // A load without a type keeps the active one.
  EXPECT_EQ(settle(OrderListLoad{}).activeOrderListType, OrderListType::closed);
  EXPECT_EQ(searches(), 2);
}

// The debounce is 100 ms counted from the newest load. The loads come at 0 and 50 ms, so at 110 ms
// nothing has started yet, although the first load alone would have been due at 100; at 150 ms the
// search runs.
TEST_F(OrderListBlocTest, LoadsAreDebouncedAndANewerOneSupersedesARunningSearch) {
  bloc->add(OrderListLoad{OrderListType::open, std::nullopt, std::nullopt});
  clock->advance(50);
  bloc->add(OrderListLoad{OrderListType::open, std::nullopt, std::nullopt});
  clock->advance(60);
  EXPECT_EQ(bloc->state().status, OrderListBlocStatus::initial);
  clock->advance(40);
  // The second load runs now; a third arrives while its search is out.
  EXPECT_EQ(bloc->state().status, OrderListBlocStatus::loading);
  bloc->add(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  clock->advance(100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == OrderListBlocStatus::completed; }, 10'000));
  // Leaves time for the answer of the superseded search to arrive, so that a state published from
  // it would be counted below.
  QTest::qWait(50);

  int completed = 0;
  for (const OrderListState& state : seen) {
    if (state.status != OrderListBlocStatus::completed) continue;
    ++completed;
    // The superseded load asked for the open list, so a completed state of any other type would
    // come from its answer.
    EXPECT_EQ(state.activeOrderListType, OrderListType::closed);
  }
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(bloc->state().sOrderList->size(), 2u);
}

// Whether one changed filter searches at once depends on the edition. The cases run on one bloc in
// sequence, so each starts from the selections the earlier ones left, and the checks after the
// loop read the sum of them.
TEST_F(OrderListBlocTest, SingleFiltersReloadByEdition) {
  settle(OrderListLoad{});
  struct Case {
    AppInterface edition;
    OrderListEvent event;
    // Requests expected from this one event, as the count is cleared before each case.
    int searches;
  };
  const std::vector<Case> cases = {
      {AppInterface::velmarpos, OrderListEmployeeFilterSelected{QStringLiteral("2")}, 0},
      {AppInterface::quenda, OrderListEmployeeFilterSelected{QStringLiteral("2")}, 1},
      {AppInterface::velmarpos, OrderListTableFilterSelected{QStringLiteral("11")}, 0},
      {AppInterface::quenda, OrderListTableFilterSelected{QStringLiteral("12")}, 1},
      {AppInterface::yorv, OrderListDOrderTypeFilterSelected{DOrderType::delivery}, 0},
      {AppInterface::quenda, OrderListDOrderTypeFilterSelected{DOrderType::kiosk}, 1},
      {AppInterface::quenda, OrderListStartDateFilterSelected{QDateTime(QDate(2026, 3, 1), QTime(8, 0))}, 0},
      {AppInterface::quenda, OrderListEndDateFilterSelected{QDateTime(QDate(2026, 3, 3), QTime(8, 0))}, 0},
      {AppInterface::velmarpos, OrderListOrderIdSelected{QStringLiteral("40")}, 1},
  };
  for (const Case& c : cases) {
    edition = c.edition;
    server.clearRequests();
    bloc->add(c.event);
    // Longer than the 100 ms of a load, so that events with a longer delay fire too; the second
    // advance covers the reload they queue. The short real wait lets a request reach the server
    // before the status is read.
    clock->advance(500);
    clock->advance(100);
    QTest::qWait(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status != OrderListBlocStatus::loading; }, 10'000));
    // On failure the index tells which kind of event in the variant was sent.
    EXPECT_EQ(searches(), c.searches) << c.event.index();
  }
  const OrderListState& state = bloc->state();
  // The selection is stored even where no search follows: the start date below was set by a case
  // that expects 0 requests. Table "12" is resolved to its entry, named B2.
  EXPECT_EQ(state.selectedEmployee->id, QStringLiteral("2"));
  EXPECT_EQ(state.selectedTable->name, QStringLiteral("B2"));
  EXPECT_EQ(state.selectedOrderType, DOrderType::kiosk);
  EXPECT_EQ(state.selectedOrderIdOut, QStringLiteral("40"));
  EXPECT_EQ(state.selectedStartDateTime, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));

  // An id that matches nothing keeps the selection.
  bloc->add(OrderListEmployeeFilterSelected{QStringLiteral("99")});
  EXPECT_EQ(bloc->state().selectedEmployee->id, QStringLiteral("2"));
}

// Ids are looked up among the loaded choices. "77" and "nope" match nothing, so employee and table
// stay at "0", while "2" is found and becomes Card.
TEST_F(OrderListBlocTest, FiltersEventKeepsUnknownSelectionsAndResetKeepsTheListType) {
  settle(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  server.clearRequests();
  OrderListFiltersChanged filters;
  filters.selectedEmployeeId = QStringLiteral("77");
  filters.selectedPriceTypeId = QStringLiteral("2");
  filters.selectedTableId = QStringLiteral("nope");
  filters.selectedOrderIdOut = QStringLiteral("40");
  filters.selectedSort = SortType::lastActionDt;
  filters.selectedOrderListFilter = OrderListType::closed;
  filters.sortField = OrderListSortField::total;
  filters.sortDirection = OrderListSortDirection::asc;
  const OrderListState& changed = settle(filters);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(changed.selectedEmployee->id, QStringLiteral("0"));
  EXPECT_EQ(changed.selectedTable->id, QStringLiteral("0"));
  EXPECT_EQ(changed.selectedPriceType->name, QStringLiteral("Card"));
  EXPECT_EQ(changed.selectedSort, SortType::lastActionDt);
  EXPECT_EQ(changed.sortField, OrderListSortField::total);
  // The closed list shows a stored last-action sort as descending and
  // applies it so.
  EXPECT_EQ(QString::fromStdString(server.requestsTo(kOrderListSearch).last().json()["sort"][0].get<std::string>()),
            QStringLiteral("creationdt DESC"));

  const OrderListState& reset = settle(OrderResetFilters{});
  // Reset uses the full day with round bounds, 00:00:00.000 to 23:59:59.000, and no longer carries
  // the clock's 7.250 seconds.
  EXPECT_EQ(reset.selectedStartDateTime, QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0, 0)));
  EXPECT_EQ(reset.selectedEndDateTime, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 0)));
  EXPECT_EQ(reset.selectedSort, SortType::descending);
  EXPECT_EQ(reset.selectedPriceType->id, QStringLiteral("0"));
  EXPECT_EQ(reset.selectedOrderIdOut, QString());
  // The list type and the local sort are not filters to the reset: all three keep the values set
  // before it.
  EXPECT_EQ(reset.activeOrderListType, OrderListType::closed);
  EXPECT_EQ(reset.sortField, OrderListSortField::total);
  EXPECT_EQ(reset.sortDirection, OrderListSortDirection::asc);
}

TEST_F(OrderListBlocTest, LocalSortAlternatesOnOneFieldAndStartsAscendingOnANewOne) {
  // Reads the state right after add without advancing the clock, so this relies on the sort being
  // handled at once, with no debounce.
  const auto direction = [&](OrderListSortField field) {
    bloc->add(OrderListSortChanged{field});
    return bloc->state().sortDirection;
  };
  EXPECT_EQ(direction(OrderListSortField::time), OrderListSortDirection::asc);
  EXPECT_EQ(direction(OrderListSortField::time), OrderListSortDirection::desc);
  EXPECT_EQ(direction(OrderListSortField::time), OrderListSortDirection::asc);
  EXPECT_EQ(direction(OrderListSortField::total), OrderListSortDirection::asc);
  EXPECT_EQ(bloc->state().sortField, OrderListSortField::total);

  // An equal state is not published again.
  const size_t before = seen.size();
  // Sends the start date the state already has, so the resulting state equals the current one.
  bloc->add(OrderListStartDateFilterSelected{bloc->state().selectedStartDateTime});
  EXPECT_EQ(seen.size(), before);
  EXPECT_EQ(searches(), 0);
}

TEST_F(OrderListBlocTest, VoidingAPaidOrderGoesToTheTerminalAndAnUnpaidOneToTheKitchen) {
  settle(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  AOrder paid = (*bloc->state().sOrderList)[0].aOrder;
  // Two lines give the selection check below something to run over.
  paid.tOrders = {TOrder{}, TOrder{}};
  AOrder unpaid = paid;
  unpaid.dOrder.id = QStringLiteral("401");
  // The payment row stays but its sum is 0. It is the paid amount that decides the route, not the
  // presence of a row.
  unpaid.tOrderPriceTypes.front().sum = 0;
  server.clearRequests();

  settle(OrderListRemoveEvent{paid, QStringLiteral("Guest left")});
  settle(OrderListRemoveEvent{unpaid, QStringLiteral("Wrong table")});
  ASSERT_EQ(voids.size(), 2u);
  EXPECT_TRUE(voids[0].transactionVoid);
  EXPECT_EQ(voids[0].reason, QStringLiteral("Guest left"));
  // A whole order is voided, so each line must reach the service marked as selected.
  for (const TOrder& line : voids[0].lines) EXPECT_TRUE(line.isSelected);
  EXPECT_FALSE(voids[1].transactionVoid);
  EXPECT_EQ(kitchen, QStringList{QStringLiteral("401")});
  // Each of the two voids is followed by one reload of the list.
  EXPECT_EQ(searches(), 2);
}

TEST_F(OrderListBlocTest, ReopenKeepsThePaymentsAndWritesTheAuditRowAfterTheStore) {
  settle(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  const std::vector<SOrderList>& entries = *bloc->state().sOrderList;
  const auto paid = std::find_if(entries.begin(), entries.end(),
                                 [](const SOrderList& e) { return e.aOrder.dOrder.id == u"402"; });
  ASSERT_NE(paid, entries.end());
  // A copy, because entries refers to the list inside the bloc's state, which the reload after the
  // reopen replaces. The same order is also sent a second time further down.
  const AOrder closed = paid->aOrder;
  server.clearRequests();

  bloc->add(OrdersReopen{closed});
  // The order is opened before the list reloads; the reload is debounced, hence the advance
  // between the two waits.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 10'000));
  clock->advance(100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == OrderListBlocStatus::completed; }, 10'000));
  const Json stored = orders().order(QStringLiteral("402"));
  EXPECT_EQ(QString::fromStdString(stored["d_order"]["closed"].get<std::string>()), QStringLiteral("0"));
  // The payment row of the order is still stored after the reopen.
  EXPECT_EQ(stored["t_order_price_type"].size(), 1u);
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Reopened by Anna"));
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::reopen);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].objectId, QStringLiteral("11"));
  EXPECT_EQ(bloc->state().activeOrderListType, OrderListType::closed);
  EXPECT_EQ(searches(), 1);

  // A store that fails writes no audit row, opens nothing and reloads nothing.
  server.clearRequests();
  server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"result", "error"}}, 500);
  bloc->add(OrdersReopen{closed});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == OrderListBlocStatus::error; }, 10'000));
  // Gives a reload the time it would need to start, so the zero searches below mean that none was
  // queued.
  clock->advance(100);
  QTest::qWait(20);
  const OrderListState& failed = bloc->state();
  server.removeHandler(QStringLiteral("/api/v1.9/updateOrder"));
  EXPECT_EQ(failed.status, OrderListBlocStatus::error);
  EXPECT_EQ(failed.error, QStringLiteral("Order is not updated!"));
  // Both counts are still the 1 of the successful reopen above.
  EXPECT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(searches(), 0);
  EXPECT_TRUE(log->entries.last().startsWith(QStringLiteral("Order list bloc/_onOrdersReopen: ")))
      << log->entries.join(u'\n').toStdString();
}

// A sender that opens the reopened order itself hears when the order is
// stored open or was refused, and the list opens nothing of its own: the
// order page would open twice, or before the order is open.
TEST_F(OrderListBlocTest, ReopenTellsItsSenderOnceStoredAndOpensNothingItself) {
  settle(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  const std::vector<SOrderList>& entries = *bloc->state().sOrderList;
  const auto paid = std::find_if(entries.begin(), entries.end(),
                                 [](const SOrderList& e) { return e.aOrder.dOrder.id == u"402"; });
  ASSERT_NE(paid, entries.end());
  const AOrder closed = paid->aOrder;
  struct Case {
    bool refused;
    // What the sender should hear: no text for success, the failure text otherwise.
    std::optional<QString> heard;
  };
  for (const Case& c : {Case{false, std::nullopt}, Case{true, QStringLiteral("Order is not updated!")}}) {
    if (c.refused) server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"result", "error"}}, 500);
    // Declared inside the loop so each case counts its own calls. The callback holds references to
    // this and to c, which is why the wait below has to finish before the iteration ends.
    std::vector<std::optional<QString>> heard;
    OrdersReopen reopen{closed};
    reopen.reopened = [&](std::optional<QString> failure) {
      // Told only once the store has answered: a stored order is open by then.
      if (!c.refused)
        EXPECT_EQ(orders().order(QStringLiteral("402"))["d_order"]["closed"].get<std::string>(), "0");
      heard.push_back(std::move(failure));
    };
    bloc->add(std::move(reopen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, 10'000)) << c.refused;
    // Time for a second call or an opened order to show up before the counts are checked.
    clock->advance(100);
    QTest::qWait(20);
    server.removeHandler(QStringLiteral("/api/v1.9/updateOrder"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], c.heard);
    EXPECT_TRUE(opened.empty());
  }
}

}  // namespace
