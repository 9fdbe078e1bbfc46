/*
 * Moves order lines, or a whole order, between tables through the real machine and the fixture's
 * server, then checks what ends up stored, audited and shown. The fixture stores one order and
 * keeps it as read back in source; pick() and table() build the event, settle() sends it and
 * waits, and linesOf() asks the server again instead of relying on the machine's state. Callbacks
 * handed to the machine write into lists that the tests compare. The last test checks the guest
 * count rule by itself.
 */
#include <gtest/gtest.h>

#include "display/order/move_order_bloc.h"
#include "display/table_service/table_service_fixture.h"
#include "domain/order/order_rows.h"
#include "domain/order/remove_operations.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

// Order 800 at table 201 (room "Hall"): line 801 on seat 2 with its modifier
// 803, and line 802 on seat 3. Tables 202 and 203 are free.
class MoveOrderTest : public TableServiceTest {
 protected:
  // The modifier goes in as a flat line tied to 801 by parentid, and source keeps the order as the
  // server returns it. The requests are cleared last because storing and reading the order send
  // their own, which would spoil checks such as the single addOrder body expected after a move.
  void SetUp() override {
    TableServiceTest::SetUp();
    AddOrderArgs args;
    args.dOrder = newHeader(QStringLiteral("800"));
    args.dOrder.objectid = QStringLiteral("201");
    args.dOrder.guestcount = 3;
    TOrder first = newLine(QStringLiteral("801"), QStringLiteral("800"));
    first.label = QStringLiteral("2");
    TOrder modifier = newLine(QStringLiteral("803"), QStringLiteral("800"), QStringLiteral("Cream"));
    modifier.parentid = QStringLiteral("801");
    modifier.label = QStringLiteral("2");
    TOrder second = newLine(QStringLiteral("802"), QStringLiteral("800"), QStringLiteral("Tea"));
    second.label = QStringLiteral("3");
    args.tOrders = {first, modifier, second};
    ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
    const RemoteOrderRead stored = run(sl<GetRemoteOrder>()->handle(QStringLiteral("800")));
    ASSERT_TRUE(stored.order);
    source = *stored.order;
    machine = std::make_unique<MoveOrderBloc>(services());
    server.clearRequests();
  }
  // The removal right is a global that one test switches on, so it is cleared here or later tests
  // would inherit it. The machine goes before the base is torn down, because its callbacks point
  // into this fixture.
  void TearDown() override {
    ApplicationRights::posOrderAllowRemoveAllItems.clearFlags();
    machine.reset();
    TableServiceTest::TearDown();
  }

  MoveOrderBloc::Services services() {
    MoveOrderBloc::Services s;
    s.createOrder = sl<CreateRemoteOrder>();
    s.getOrder = sl<GetRemoteOrder>();
    s.updateOrder = sl<UpdateRemoteOrder>();
    s.remove = sl<RemoveOperations>();
    s.salesPoint = sl<GetLocalSAutomatedPoint>();
    s.objects = sl<GetLocalObjects>();
    s.tableUtils = tableUtils;
    s.orderMath = sl<OrderMath>();
    s.reasons = reasons;
    // An unset key gives no value rather than an empty text, so a missing preference can be told
    // from one set to nothing.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      if (!hasPref(key)) return std::nullopt;
      return pref(key);
    };
    s.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("1")); };
    s.loadedHeader = [this] { return std::optional<DOrder>(source.dOrder); };
    s.showLoading = [this](const QString& text) { progress << text; };
    s.endLoading = [this] { progress << QStringLiteral("(end)"); };
    s.showError = [this](const QString& text) { errors << text; };
    s.reloadCheckout = [this](const QString& id) { checkouts << id; };
    // The counter is raised before use, so the first id issued in a test is 951 and the next would
    // be 952.
    s.newId = [this] { return QStringLiteral("95") + QString::number(++issuedIds); };
    return s;
  }

  // The lines of the stored order as "id@order:seat".
  QStringList linesOf(const QString& orderId) {
    // Modifiers follow their own line, so the order from SetUp reads 801, 803, 802. An order that
    // cannot be read gives an empty list, just like one without lines; a test that needs the
    // difference checks the read result itself.
    QStringList lines;
    const RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(orderId));
    if (!read.order) return lines;
    for (const TOrder& line : read.order->tOrders) {
      lines << line.id + QLatin1Char('@') + line.orderid + QLatin1Char(':') + line.label;
      for (const TOrder& modifier : line.modifiers)
        lines << modifier.id + QLatin1Char('@') + modifier.orderid + QLatin1Char(':') + modifier.label;
    }
    return lines;
  }

  // The shown lines of the order with the modifiers inside, as the screen hands them.
  std::vector<TOrder> pick(std::initializer_list<const char*> ids) {
    // The result follows the order of the ids asked for, and an id that matches no shown line is
    // skipped silently. Asking for 801 yields one entry that carries 803 inside it.
    std::vector<TOrder> picked;
    const std::vector<TOrder> shown = OrderRows::linesWithModifiers(source.tOrders);
    for (const char* id : ids) {
      for (const TOrder& line : shown)
        if (line.id == QLatin1String(id)) picked.push_back(line);
    }
    return picked;
  }

  SObjectWithOrderId table(const char* id, const char* name, std::optional<QString> orderId = std::nullopt) {
    SObjectWithOrderId t;
    t.id = QString::fromLatin1(id);
    t.name = QString::fromLatin1(name);
    t.order_id = std::move(orderId);
    return t;
  }

  // The subscription comes before the event, so that a quick answer is not missed. Any status but
  // initial ends the wait, failure included, so callers still have to check which one they got.
  // The callback writes to a local counter and must be cancelled before the return.
  void settle(MoveOrderEvent event) {
    int ends = 0;
    Subscription watching = machine->onState([&ends](const MoveOrderState& state) {
      if (state.status != MoveOrderStateStatus::initial) ++ends;
    });
    machine->add(std::move(event));
    spinUntil([&] { return ends > 0; });
    watching.cancel();
  }

  // Set once in SetUp and not refreshed by a move, so pick() and loadedHeader keep describing the
  // order as it was before.
  AOrder source;
  std::unique_ptr<MoveOrderBloc> machine;
  QStringList progress;
  QStringList errors;
  QStringList checkouts;
  int issuedIds = 0;
};

}  // namespace

TEST_F(MoveOrderTest, LinesMoveToAFreeTableIntoANewOrderThatKeepsTheirSeatsAndTheCashClient) {
  setPref(QStringLiteral("default_cash_client_id"), QStringLiteral("55"));
  settle(MoveTOrderEvent{table("202", "A2"), pick({"801"})});
  ASSERT_EQ(machine->state().status, MoveOrderStateStatus::updateOrder) << errors.join(u'|').toStdString();
  ASSERT_TRUE(machine->state().dOrder);
  const QString created = machine->state().dOrder->id;
  EXPECT_EQ(created, QStringLiteral("951"));
  const auto added = bodiesTo("addOrder");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(json::text(added[0]["d_order"], "clientid"), QStringLiteral("55"));
  EXPECT_EQ(json::text(added[0]["d_order"], "objectid"), QStringLiteral("202"));
  // The line and its modifier are in the new order, on their seat; the rest stays.
  EXPECT_EQ(linesOf(created), (QStringList{"801@951:2", "803@951:2"}));
  EXPECT_EQ(linesOf(QStringLiteral("800")), (QStringList{"802@800:3"}));
  const RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(created));
  ASSERT_TRUE(read.order);
  // Seat 2 is the highest number in the new order, so two guests are counted although only one
  // seat has lines.
  EXPECT_EQ(read.order->dOrder.guestcount, 2);
  // One audit row per moved line, none for its modifier.
  spinUntil([&] { return !reasons->requests.empty(); });
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::moveItem);
  EXPECT_EQ(reasons->requests[0].rowId, QStringLiteral("801"));
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Move item"));
  EXPECT_EQ(progress, QStringList{"Moving items..."});
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MoveOrderTest, WhenTheNewOrderCannotBeStoredNothingMovesAndTheFailureShows) {
  // The new order has to exist before lines leave the old one, so a 500 on addOrder must end the
  // move before updateOrder is sent.
  server.reply(QStringLiteral("/api/v1.9/addOrder"), Json{{"error", "1"}, {"message", "down"}}, 500);
  settle(MoveTOrderEvent{table("202", "A2"), pick({"801"})});
  EXPECT_EQ(machine->state().status, MoveOrderStateStatus::failure);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/updateOrder")).isEmpty());
  EXPECT_TRUE(reasons->requests.empty());
  EXPECT_EQ(linesOf(QStringLiteral("800")), (QStringList{"801@800:2", "803@800:2", "802@800:3"}));
  EXPECT_EQ(errors.size(), 1);
  // The progress text does not stay over the order.
  EXPECT_EQ(progress, (QStringList{"Moving items...", "(end)"}));
}

TEST_F(MoveOrderTest, LinesJoinAnOccupiedTableAfterItsSeatsAndAnEmptiedSourceIsClosed) {
  // The emptied source is voided under the removal right.
  ApplicationRights::posOrderAllowRemoveAllItems.edit = true;
  storeOrder(QStringLiteral("7001"), QStringLiteral("203"));
  settle(MoveTOrderEvent{table("203", "A3", QStringLiteral("7001")), pick({"801", "802"})});
  ASSERT_EQ(machine->state().status, MoveOrderStateStatus::updateOrder) << errors.join(u'|').toStdString();
  // 7001 sits at one seat: it becomes the shared one and the moved seats keep
  // their numbers.
  QStringList joined = linesOf(QStringLiteral("7001"));
  // Sorted as text, so the check does not depend on the order in which the joined lines come back;
  // 70011 then stands before 801.
  joined.sort();
  EXPECT_EQ(joined, (QStringList{"70011@7001:center", "801@7001:2", "802@7001:3", "803@7001:2"}));
  const RemoteOrderRead target = run(sl<GetRemoteOrder>()->handle(QStringLiteral("7001")));
  ASSERT_TRUE(target.order);
  EXPECT_EQ(target.order->dOrder.guestcount, 3);
  // The audit names the moved lines only.
  spinUntil([&] { return reasons->requests.size() >= 2; });
  ASSERT_EQ(reasons->requests.size(), 2u);
  EXPECT_EQ(reasons->requests[0].rowId, QStringLiteral("801"));
  EXPECT_EQ(reasons->requests[1].rowId, QStringLiteral("802"));
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
  const RemoteOrderRead emptied = run(sl<GetRemoteOrder>()->handle(QStringLiteral("800")));
  ASSERT_TRUE(emptied.order);
  // Any value but "0" counts as closed. The lines may then be gone or still be listed with a
  // refusal set; both are accepted.
  EXPECT_NE(emptied.order->dOrder.closed, QStringLiteral("0"));
  EXPECT_TRUE(linesOf(QStringLiteral("800")).isEmpty() ||
              std::all_of(emptied.order->tOrders.begin(), emptied.order->tOrders.end(),
                          [](const TOrder& line) { return line.refuse_id != QLatin1String("0"); }));
}

TEST_F(MoveOrderTest, AChangeToAFreeTableRewritesTheTableAndNamesWhereTheOrderWent) {
  struct Row {
    const char* from;
    QString audit;
  };
  for (const Row& row : {Row{"201", "From: A1 to: A2"}, Row{"999", "To: A2"}}) {
    SCOPED_TRACE(row.from);
    // Both rows share one fixture. Without clearing, the second wait would end at once on the
    // first row's audit and the size check would find two entries.
    reasons->requests.clear();
    checkouts.clear();
    // The header in the event decides the starting table: the second pass names 999 although the
    // stored order already sits at 202. No name is found for 999, so the audit tells only where
    // the order went.
    DOrder header = source.dOrder;
    header.objectid = QString::fromLatin1(row.from);
    settle(MoveDOrderEvent{table("202", "A2"), header});
    ASSERT_EQ(machine->state().status, MoveOrderStateStatus::updateOrder);
    ASSERT_TRUE(machine->state().dOrder);
    EXPECT_EQ(machine->state().dOrder->id, QStringLiteral("800"));
    EXPECT_EQ(machine->state().dOrder->objectid, QStringLiteral("202"));
    const RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(QStringLiteral("800")));
    ASSERT_TRUE(read.order);
    EXPECT_EQ(read.order->dOrder.objectid, QStringLiteral("202"));
    spinUntil([&] { return !reasons->requests.empty(); });
    ASSERT_EQ(reasons->requests.size(), 1u);
    EXPECT_EQ(reasons->requests[0].type, RTableDetailType::changeTable);
    EXPECT_EQ(reasons->requests[0].reason, row.audit);
    EXPECT_EQ(checkouts, QStringList{"800"});
  }
}

TEST(MoveOrderRulesTest, AnOrdersGuestsAreItsHighestNumericSeat) {
  const auto line = [](const char* label, const char* order) {
    TOrder l;
    l.label = QString::fromLatin1(label);
    l.orderid = QString::fromLatin1(order);
    return l;
  };
  struct Row {
    std::vector<TOrder> lines;
    qint64 guests;
  };
  // Only lines of the asked order count: in the second row seat 5 belongs to order 2, so order 1
  // has 2 guests. A label that is no number, such as center, adds nothing, and the result stays at
  // 1 even without lines.
  for (const Row& row : {Row{{line("center", "1"), line("center", "1")}, 1}, Row{{line("2", "1"), line("5", "2")}, 2},
                         Row{{line("3", "1"), line("center", "1"), line("1", "1")}, 3}, Row{{}, 1}}) {
    EXPECT_EQ(MoveOrderBloc::guestCountOf(row.lines, QStringLiteral("1")), row.guests);
  }
}
