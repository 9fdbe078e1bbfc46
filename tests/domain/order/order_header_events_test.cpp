/*
 * Sends header-level events to the order engine (adding a seat, reloading, stamping the last
 * action, reopening, disposing) and checks the emitted states next to what the server has stored.
 * Tests that look at audit rows install a recording writer first and then build a new engine.
 * Waits come before the checks because events are handled asynchronously, and settle is used where
 * the absence of a state or request has to be shown.
 */
#include <gtest/gtest.h>

#include "app/state/bloc_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/order/order_line_operations_fixture.h"

namespace {

using OrderHeaderEventsTest = OrderBlocTest;

TEST_F(OrderHeaderEventsTest, ASeatAddedToASingleTabOrderSelectsTheNewSeatWithoutRecalculating) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  bloc->tabs.seatOrders[0].push_back(lineOf("1", "", "2001", 1));
  // The totals are written by hand and not calculated. Finding the same 8.9 and no included taxes
  // in the loaded state shows that adding a seat did not recalculate.
  bloc->tabs.seatTotals = {8.9};
  bloc->dOrder.totalsum = 8.9;
  states.clear();

  add(OrderEventTabAdded{});
  const OrderLoaded& loaded = *waitFor<OrderLoaded>().front();
  // One added seat turns a single tab into three: a shared "center" tab in front, the old tab as
  // seat "1" and the new seat "2". The old line and its total move from index 0 to index 1, and
  // the selection goes to index 2.
  EXPECT_EQ(loaded.seatLabels, (QStringList{"center", "1", "2"}));
  EXPECT_EQ(loaded.currentTab, 2);
  EXPECT_EQ(loaded.seatTotals, (std::vector<double>{0.0, 8.9, 0.0}));
  ASSERT_EQ(loaded.tabOrders.at(1).size(), 1u);
  EXPECT_EQ(loaded.tabOrders.at(1).front().id, "1");
  EXPECT_EQ(loaded.total, 8.9);
  EXPECT_TRUE(loaded.includedTaxes.empty());
}

TEST_F(OrderHeaderEventsTest, TwoReloadsInARowEmitTwoLoadedStatesInOrder) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  states.clear();
  // The two events set different fields, so the checks can show that nothing of the first reload
  // leaks into the second state.
  OrderEventReloaded first;
  first.failure = QStringLiteral("first");
  OrderEventReloaded second;
  second.animateToLast = true;
  add(first);
  add(second);
  const auto loaded = waitFor<OrderLoaded>(2);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->failure, QStringLiteral("first"));
  EXPECT_FALSE(loaded[0]->animateToLast);
  EXPECT_FALSE(loaded[1]->failure.has_value());
  EXPECT_TRUE(loaded[1]->animateToLast);
  EXPECT_FALSE(loaded[1]->navigateTo.has_value());
}

TEST_F(OrderHeaderEventsTest, LastActionIsStampedAndClearedOnlyForAStoredOrder) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  server.clearRequests();
  // False stamps the time and true clears it. An order that was not stored yet has nothing to
  // update, so neither may send a request.
  add(OrderEventDOrderLastActionChanged{false});
  add(OrderEventDOrderLastActionChanged{true});
  settle();
  EXPECT_TRUE(server.requestsTo("/api/v1.9/updateOrder").isEmpty());

  storeOrder(QStringLiteral("5501"));
  add(loadOf(QStringLiteral("5501")));
  // The states still hold the load of the new order, so the second OrderLoaded is the one to wait
  // for.
  waitFor<OrderLoaded>(2);
  // No stamping event is sent after the load: opening a stored order stamps it by itself. The
  // clear below needs that stamp first, or it would prove nothing.
  spinUntil([&] { return !orders().order(QStringLiteral("5501"))["d_order"]["last_action_dt"].is_null(); });
  add(OrderEventDOrderLastActionChanged{true});
  spinUntil([&] { return orders().order(QStringLiteral("5501"))["d_order"]["last_action_dt"].is_null(); });
  EXPECT_TRUE(orders().order(QStringLiteral("5501"))["d_order"]["last_action_dt"].is_null());
}

TEST_F(OrderHeaderEventsTest, ReopeningStoresTheOrderOpenBeforeItIsLoadedAndWritesItsAudit) {
  auto audits = std::make_shared<RecordingReasons>();
  // The writer is replaced before makeBloc, so that the new engine records its audits here.
  reasonsWriter = audits;
  bloc = makeBloc();
  storeOrder(QStringLiteral("5601"), DOrderType::tableService, "1", {}, "1");
  const std::optional<AOrder> closed = run(sl<GetRemoteOrder>()->handle(QStringLiteral("5601"))).order;
  ASSERT_TRUE(closed.has_value());
  ASSERT_EQ(closed->dOrder.closed, "1");

  add(OrderEventReopenOrderType{NavigateTo::order, *closed});
  const OrderLoaded& loaded = *waitFor<OrderLoaded>().front();
  EXPECT_EQ(loaded.dOrder.id, "5601");
  EXPECT_EQ(loaded.dOrder.closed, "0");
  EXPECT_TRUE(of<OrderStateCannotUpdate>().empty());
  const QList<RecordedRequest> updates = server.requestsTo("/api/v1.9/updateOrder");
  ASSERT_FALSE(updates.isEmpty());
  // The very first update must already open the order; a load that ran before it would still show
  // closed as "1".
  EXPECT_EQ(updates.front().json()["d_order"]["closed"], "0");
  EXPECT_EQ(orders().order(QStringLiteral("5601"))["d_order"]["closed"], "0");
  // The audit row may arrive after the loaded state, so it is counted only once everything has
  // finished.
  settle();
  ASSERT_EQ(audits->rows.size(), 1u);
  EXPECT_EQ(audits->rows[0].type, RTableDetailType::reopen);
  EXPECT_EQ(audits->rows[0].rowId, "5601");
  EXPECT_EQ(audits->rows[0].reason, "Reopened by Anna Waiter");
}

// A paid order opened again keeps its payments: they go back with the
// header rather than as an empty list the server may take as "none left".
TEST_F(OrderHeaderEventsTest, ReopeningAPaidOrderSendsItsPaymentRowsAndTheServerKeepsThem) {
  storeOrder(QStringLiteral("5603"), DOrderType::tableService, "1", {}, "1");
  // The payment is tied to the order by orderid and is put in before the order is fetched, so that
  // the fetched copy passed to the event contains it.
  account->putRows(
      QStringLiteral("t_order_price_type"),
      Json::array({{{"id", "p5603"}, {"orderid", "5603"}, {"sum", "12.50"}, {"pricetypeid", "1"}}}));
  const std::optional<AOrder> closed = run(sl<GetRemoteOrder>()->handle(QStringLiteral("5603"))).order;
  ASSERT_TRUE(closed.has_value());
  ASSERT_EQ(closed->tOrderPriceTypes.size(), 1u);

  add(OrderEventReopenOrderType{NavigateTo::order, *closed});
  waitFor<OrderLoaded>();
  const QList<RecordedRequest> updates = server.requestsTo("/api/v1.9/updateOrder");
  ASSERT_FALSE(updates.isEmpty());
  const Json sent = updates.front().json()["t_order_price_type"];
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["id"], "p5603");
  const Json stored = orders().order(QStringLiteral("5603"));
  EXPECT_EQ(stored["d_order"]["closed"], "0");
  ASSERT_EQ(stored["t_order_price_type"].size(), 1u);
  EXPECT_EQ(stored["t_order_price_type"][0]["id"], "p5603");
}

TEST_F(OrderHeaderEventsTest, AReopenTheServerDoesNotStoreIsShownAndChangesNothing) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  auto audits = std::make_shared<RecordingReasons>();
  reasonsWriter = audits;
  bloc = makeBloc();
  storeOrder(QStringLiteral("5602"), DOrderType::tableService, "1", {}, "1");
  const std::optional<AOrder> closed = run(sl<GetRemoteOrder>()->handle(QStringLiteral("5602"))).order;
  ASSERT_TRUE(closed.has_value());
  // The refusal is in the body's error field. Its own message is not shown to the user: the
  // failure below has a fixed text about the reopening.
  server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"error", 1}, {"message", "Order is locked"}});
  states.clear();

  add(OrderEventReopenOrderType{NavigateTo::order, *closed});
  waitFor<OrderFailure>();
  settle();

  const std::vector<const OrderFailure*> failures = of<OrderFailure>();
  ASSERT_EQ(failures.size(), 1u);
  const OrderFailure& failure = *failures.front();
  EXPECT_EQ(failure.message, "The order was not reopened: the server did not store the change.");
  EXPECT_EQ(failure.status, CustomStatusType::failure);
  // Neither a loaded nor a progress state may remain, the server still has the order closed, and
  // no audit row claims a reopening.
  EXPECT_TRUE(of<OrderLoaded>().empty());
  EXPECT_TRUE(of<OrderInProgress>().empty());
  EXPECT_EQ(orders().order(QStringLiteral("5602"))["d_order"]["closed"], "1");
  EXPECT_TRUE(audits->rows.empty());
}

TEST_F(OrderHeaderEventsTest, DisposingForgetsTheOrderAndEmitsNothing) {
  storeOrder(QStringLiteral("5701"));
  add(loadOf(QStringLiteral("5701")));
  waitFor<OrderLoaded>();
  // Lets late states of the load arrive before they are counted; otherwise they would look like
  // states of the disposal.
  settle();
  const size_t before = states.size();
  add(OrderEventDisposed{});
  settle();
  EXPECT_EQ(states.size(), before);
  // The engine stays usable after the disposal, so its fields must return to those of a new local
  // order and not keep values of 5701.
  EXPECT_EQ(bloc->dOrder.id, "");
  EXPECT_EQ(bloc->dOrder.order_type, DOrderType::tableService);
  EXPECT_TRUE(bloc->tabs.seatOrders.empty());
  EXPECT_TRUE(bloc->tabs.seatLabels.isEmpty());
  EXPECT_EQ(bloc->tabs.tabCount, 0);
  EXPECT_EQ(bloc->orderType, OrderType::local);
  EXPECT_EQ(bloc->operationType, OrderOperationType::create);
  EXPECT_FALSE(bloc->orderServicePercent.has_value());
}

TEST_F(OrderHeaderEventsTest, ShowLoadingEmitsItsMessage) {
  add(OrderShowLoading{QStringLiteral("Moving items...")});
  EXPECT_EQ(waitFor<OrderInProgress>().front()->message, "Moving items...");
}

// Every screen shares one engine; the next employee starts from a fresh one.
TEST_F(OrderHeaderEventsTest, TheEngineIsHeldOncePerEmployeeSession) {
  // The held engines are static and outlive a test, so they are reset both before and after this
  // one.
  BlocUtils::resetForTests();
  BlocUtils::setCreator([](const std::type_index& type) { return ServiceRegistry::instance().get(type); });
  const std::shared_ptr<OrderBloc> first = BlocUtils::field<OrderBloc>();
  EXPECT_EQ(BlocUtils::field<OrderBloc>(), first);
  EXPECT_TRUE(first->state().is<OrderScreenInitial>());
  // Ends the employee's session: the held engine is closed and the next request builds another.
  // The pointer in first keeps the old object alive, so the two addresses cannot coincide by
  // reuse.
  BlocUtils::resetEmployeeState();
  EXPECT_TRUE(first->isClosed());
  EXPECT_NE(BlocUtils::field<OrderBloc>(), first);
  BlocUtils::resetForTests();
}

}  // namespace
