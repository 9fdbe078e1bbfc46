/*
 * Sends load events to the order engine and checks which states come back: a ready order, a closed
 * shift, a closed order, a failure or an unreachable server. The stored orders and the shift live
 * on a scripted back office that can refuse, fail or go silent, while the engine's own fields show
 * what the load kept. Tests usually clear the states before a load, and settle before claiming
 * that a state did not come, since a late one would otherwise go unseen.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "domain/order/order_bloc_fixture.h"

namespace {

using OrderLoadTest = OrderBlocTest;

// One guest gives the single tab "1". Three guests give four tabs, because the centre tab comes in
// front of the three seats.
TEST_F(OrderLoadTest, NewTableOrderGetsOneTabPerGuestAndACentreTabFromTwoGuests) {
  openShift();
  struct Case {
    int guests;
    QStringList labels;
  };
  const Case cases[] = {{1, {"1"}}, {3, {"center", "1", "2", "3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guests);
    // Cleared on each pass so that the first state is the progress message of this load and the
    // last one is its result.
    states.clear();
    OrderEventLoaded load = loadOf(QString());
    load.numberOfGuests = c.guests;
    add(load);
    const OrderLoaded& loaded = *waitFor<OrderLoaded>().back();
    EXPECT_EQ(loaded.seatLabels, c.labels);
    EXPECT_EQ(bloc->tabs.tabCount, c.labels.size());
    EXPECT_EQ(loaded.dOrder.guestcount, c.guests);
    EXPECT_EQ(loaded.orderType, OrderType::local);
    EXPECT_EQ(loaded.employeeName, "Anna Waiter");
    EXPECT_EQ(loaded.tableName, "T1");
    EXPECT_TRUE(states.front().is<OrderInProgress>());
    EXPECT_EQ(states.front().as<OrderInProgress>()->message, "Loading Order...");
  }
}

TEST_F(OrderLoadTest, ClosedOrderAndClosedShiftAreRefusedWhileAStoredOrderSkipsTheShiftTest) {
  // No shift is open on the back office.
  add(loadOf(QString()));
  waitFor<ShiftIsClosedState>();
  EXPECT_TRUE(of<OrderLoaded>().empty());

  // The last argument marks the order as closed. No shift is open here either, yet the answer is
  // about the order and not about the shift.
  storeOrder(QStringLiteral("5101"), DOrderType::tableService, "1", {}, "1");
  states.clear();
  add(loadOf(QStringLiteral("5101")));
  const OrderStateCannotUpdate& closed = *waitFor<OrderStateCannotUpdate>().front();
  EXPECT_EQ(closed.message, "Order 123 is closed, you cannot change it.");
  EXPECT_EQ(closed.aOrder.dOrder.id, "5101");
  EXPECT_FALSE(closed.typesOfPayments.empty());
  EXPECT_EQ(bloc->dOrder.closed, "0");  // the stored header does not replace the working one
  EXPECT_FALSE(bloc->dOrder.idout.has_value());
  // Gives a wrongly continued load time to show itself before its absence is checked.
  settle();
  EXPECT_TRUE(of<OrderLoaded>().empty());

  storeOrder(QStringLiteral("5102"));
  // The first load of this test did look for a shift. Dropping its requests leaves only those of
  // the stored order to be checked.
  server.clearRequests();
  states.clear();
  add(loadOf(QStringLiteral("5102")));
  const OrderLoaded& open = *waitFor<OrderLoaded>().front();
  EXPECT_EQ(open.dOrder.id, "5102");
  EXPECT_EQ(open.orderType, OrderType::remote);
  // Loading a stored order must not read d_changes, and it must succeed although no shift is open.
  for (const RecordedRequest& r : server.requestsTo("/api/v1.9/get")) {
    EXPECT_NE(r.json().value("table", ""), "d_changes");
  }
}

// A read of the shift or of the stored order that got no answer tells
// nothing: the page says which server cannot be reached and why, and never
// offers to open a shift.
TEST_F(OrderLoadTest, AReadThatGetsNoAnswerIsNoClosedShiftAndNoFailedOrder) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // Both the shift and the order exist before the server goes down, so the missing answer is the
  // only reason for the load to stop.
  openShift();
  storeOrder(QStringLiteral("5301"));
  struct Case {
    const char* name;
    QString orderId;
  };
  const Case cases[] = {{"a new order: the shift read", QString()}, {"a stored order: its read", "5301"}};
  server.kill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    states.clear();
    add(loadOf(c.orderId));
    const OrderServerUnreachable& unanswered = *waitFor<OrderServerUnreachable>().front();
    EXPECT_EQ(unanswered.message, QStringLiteral("Cannot reach the back office: the server refused the connection."));
    settle();
    // None of the three may appear: a closed shift or a failed order would claim knowledge that
    // the unanswered read did not give.
    EXPECT_TRUE(of<ShiftIsClosedState>().empty());
    EXPECT_TRUE(of<OrderFailure>().empty());
    EXPECT_TRUE(of<OrderLoaded>().empty());
  }
  // The same load once the server answers again.
  ASSERT_TRUE(server.restart());
  // The same engine must recover without being rebuilt.
  states.clear();
  add(loadOf(QString()));
  EXPECT_FALSE(waitFor<OrderLoaded>().empty());
  EXPECT_TRUE(of<ShiftIsClosedState>().empty());
}

TEST_F(OrderLoadTest, AQuickOrderTouchedByAnotherEmployeeWithinThirtySecondsShowsTheLockAndStillLoads) {
  struct Case {
    const char* name;
    DOrderType kind;
    AppInterface edition;
    qint64 secondsAgo;
    bool locked;
  };
  // The first two cases sit on both sides of the limit: an action 29 seconds old still locks, one
  // exactly 30 seconds old no longer does. The other two are recent enough, but their order type
  // or edition takes no part in the lock.
  const Case cases[] = {
      {"quick order, 29 s", DOrderType::quickOrder, AppInterface::velmarpos, 29, true},
      {"quick order, 30 s", DOrderType::quickOrder, AppInterface::velmarpos, 30, false},
      {"table service, 5 s", DOrderType::tableService, AppInterface::velmarpos, 5, false},
      {"Yorv edition, 5 s", DOrderType::quickOrder, AppInterface::yorv, 5, false},
  };
  int next = 5200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QString::number(++next);
    storeOrder(id, c.kind, "2");  // another employee's
    UpdateOrderArgs stamp;
    stamp.orderId = id;
    stamp.stampLastAction = true;
    ASSERT_TRUE(run(sl<UpdateRemoteOrder>()->handle(stamp)).has_value());
    // The clock moves on after the stamp, which makes the last action exactly this old when the
    // load looks at it; 29 seconds are 29000 ms.
    clock->advance(c.secondsAgo * 1000);
    session->interface = c.edition;
    server.clearRequests();
    states.clear();

    add(loadOf(id, c.kind));
    // The lock message also travels in an OrderLoaded, so the wait looks for this order's id and
    // does not settle for the first state of that type.
    spinUntil([&] {
      for (const OrderLoaded* loaded : of<OrderLoaded>()) {
        if (loaded->dOrder.id == id) return true;
      }
      return false;
    });
    QStringList failures;
    for (const OrderLoaded* loaded : of<OrderLoaded>()) {
      if (loaded->failure) failures << *loaded->failure;
    }
    EXPECT_EQ(failures, c.locked ? QStringList{"Order is used by another employee."} : QStringList{});
    EXPECT_EQ(of<OrderLoaded>().back()->dOrder.id, id);  // the load went on
    const bool asked = !server.requestsTo("/api/v1.9/getReport").isEmpty();
    // The report is requested for the 30-second case too: the type and edition decide whether to
    // ask, the age only whether to warn.
    EXPECT_EQ(asked, c.kind == DOrderType::quickOrder && c.edition != AppInterface::yorv);
    settle();
  }
}

TEST_F(OrderLoadTest, StoredOrderIsSplitIntoItsSeatTabsWithModifiersInsideTheirLines) {
  std::vector<TOrder> lines{lineOf("53011", "5301", "2001", 1, "center"), lineOf("53012", "5301", "2002", 1, "2"),
                            lineOf("53013", "5301", "2003", 1, "null")};
  TOrder modifier = lineOf("53014", "5301", "2003", 1, "2");
  modifier.parentid = QStringLiteral("53012");
  lines.push_back(modifier);
  storeOrder(QStringLiteral("5301"), DOrderType::tableService, "1", lines);
  // The stored header says 3 guests.
  Json header = orders().order(QStringLiteral("5301"))["d_order"];
  // Three guests give four tabs, so seat 3 gets a tab although no line sits there.
  header["guestcount"] = "3";
  account->putRows(QStringLiteral("d_order"), Json::array({header}));

  add(loadOf(QStringLiteral("5301")));
  const OrderLoaded& loaded = *waitFor<OrderLoaded>().front();
  EXPECT_EQ(loaded.seatLabels, (QStringList{"center", "1", "2", "3"}));
  ASSERT_EQ(bloc->tabs.seatOrders.size(), 4u);
  EXPECT_EQ(bloc->tabs.seatOrders[0].size(), 1u);
  ASSERT_EQ(bloc->tabs.seatOrders[1].size(), 1u);
  EXPECT_EQ(bloc->tabs.seatOrders[1].front().id, "53013");  // "null" is seat 1
  ASSERT_EQ(bloc->tabs.seatOrders[2].size(), 1u);
  ASSERT_EQ(bloc->tabs.seatOrders[2].front().modifiers.size(), 1u);
  EXPECT_EQ(loaded.tOrders.size(), 3u);  // the modifier is no line of its own
  EXPECT_TRUE(bloc->tabs.seatOrders[0].front().isDisabled);
  EXPECT_TRUE(bloc->tabs.seatOrders[0].front().isDiscountOn);
  EXPECT_EQ(loaded.dOrder.guestcount, 3);
  EXPECT_EQ(bloc->operationType, OrderOperationType::update);
  // The load stamps the order as in use.
  spinUntil([&] { return !orders().order(QStringLiteral("5301"))["d_order"]["last_action_dt"].is_null(); });
}

// Unknown is not absent: a read that got no answer must not open a second,
// empty order at the table under a new id.
TEST_F(OrderLoadTest, AFailedOrderReadIsAFailureAndAnAbsentOrderStartsANewOne) {
  openShift();
  // The server does answer here, but with an error. That says nothing about whether the order
  // exists, so it must be a failure and not "Order not found".
  server.reply(QStringLiteral("/api/v1.9/getOrder"), Json{{"message", "boom"}}, 500);
  add(loadOf(QStringLiteral("5401")));
  const OrderFailure& failure = *waitFor<OrderFailure>().front();
  EXPECT_NE(failure.message, "Order not found");
  EXPECT_EQ(failure.status, CustomStatusType::failure);
  settle();
  EXPECT_TRUE(of<OrderLoaded>().empty());
  EXPECT_EQ(bloc->dOrder.id, "5401");
  // No new id was requested, and the engine still holds the id it was asked to load.
  EXPECT_EQ(session->issued, 0);

  // From here the account answers again. Order 5402 was not stored, so this load meets a real
  // absence.
  server.removeHandler(QStringLiteral("/api/v1.9/getOrder"));
  states.clear();
  add(loadOf(QStringLiteral("5402")));
  EXPECT_EQ(waitFor<OrderFailure>().front()->message, "Order not found");
  const OrderLoaded& fresh = *waitFor<OrderLoaded>().front();
  // The absent order brings two states: the failure that names it, then a fresh local order under
  // a newly issued id.
  EXPECT_EQ(fresh.dOrder.id, "771");
  EXPECT_EQ(fresh.orderType, OrderType::local);
  EXPECT_EQ(fresh.seatLabels, QStringList{"1"});
}

// Gives the two tables different service percents on the back office, so that a value carried over
// from the other table would show.
class ServicePercentTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    Json tables = account->rows(QStringLiteral("s_objects"), QStringLiteral("id IN ('101', '102')"));
    // Relies on the rows coming back in the order 101, 102; swapped rows would exchange the two
    // percents.
    tables[0]["servicepercent"] = "10";
    tables[1]["servicepercent"] = "15";
    account->putRows(QStringLiteral("s_objects"), tables);
  }
};

// A percent held from one table's order must not be charged at another table.
TEST_F(ServicePercentTest, EachTableOrderReadsItsOwnTablesServicePercent) {
  openShift();
  OrderEventLoaded first = loadOf(QString());
  add(first);
  waitFor<OrderLoaded>();
  EXPECT_EQ(bloc->orderServicePercent, 10.0);

  OrderEventLoaded second = loadOf(QString());
  second.firstLoad = false;
  second.objectId = QStringLiteral("102");
  add(second);
  // The states were not cleared, so the first load still counts as one and the wait needs two.
  waitFor<OrderLoaded>(2);
  EXPECT_EQ(bloc->orderServicePercent, 15.0);
}

TEST_F(OrderLoadTest, DefaultClientComesFromThePreferenceExceptForToGoOrders) {
  openShift();
  setPref(QStringLiteral("default_cash_client_id"), QStringLiteral("42"));
  struct Case {
    DOrderType kind;
    QString client;
  };
  // The preference is the same for both orders; only the type differs, and the to-go order must
  // keep an empty client.
  const Case cases[] = {{DOrderType::tableService, "42"}, {DOrderType::togo, ""}};
  for (const Case& c : cases) {
    states.clear();
    add(loadOf(QString(), c.kind));
    EXPECT_EQ(waitFor<OrderLoaded>().back()->dOrder.clientid, c.client);
  }
}

}  // namespace
