/*
 * These tests merge one table order into another and move lines between orders, then check both
 * what was sent and what was stored. Orders are first created in the simulated back office and
 * read back, so the tested calls work on orders as the server holds them. The request log is
 * cleared after that preparation, so the bodies looked at come from the tested call. The seat
 * numbering of a move is also tested on plain lines, without any server.
 */
#include <gtest/gtest.h>

#include "domain/order/order_math.h"
#include "domain/order/order_operations_fixture.h"
#include "domain/usecases/orders/table_utils.h"

namespace {

// One merge: the seat labels of both orders before it, and the labels expected in the first update
// body.
struct SeatCase {
  const char* name;
  QStringList target;
  QStringList source;
  QStringList mergedTarget;  // the target's labels, then the source's, as stored
};

// Merging and moving table orders against the simulated back office, with
// the real totals calculation.
class TableUtilsTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    // The gate is handed over as a shared pointer, so a test can change its answer afterwards and
    // read which rights were asked for. New ids are drawn from the session at the moment they are
    // needed.
    utils = std::make_unique<TableUtils>(TableUtils::Services{
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .orderMath = sl<OrderMath>(),
        .rights = gate,
        .newId = [this] { return session->newId(); },
    });
  }

  // The caller picks the row id, because feeOf later finds the stored row by it.
  static TOrderTax orderTax(const QString& id, const QString& orderId, double fee) {
    TOrderTax row;
    row.id = id;
    row.d_order_id = orderId;
    row.t_order_id = "0";
    row.tax_id = "5";
    row.included = "0";
    row.dt = "now()";
    row.mark_deleted = "0";
    row.fee_amount = fee;
    return row;
  }

  static TOrderPriceType payment(const QString& id, const QString& orderId, double sum) {
    TOrderPriceType row;
    row.id = id;
    row.orderid = orderId;
    row.pricetypeid = "1";
    row.sum = sum;
    row.operation_type = PriceTypeOperation::sale;
    return row;
  }

  // Order `id` with one line per label (ids id+"1", id+"2", ...).
  AOrder stored(const QString& id, const QStringList& labels, std::vector<TOrderPriceType> payments = {},
                std::vector<TOrderTax> taxes = {}) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    int n = 0;
    for (const QString& label : labels) {
      TOrder line = lineOf(id + QString::number(++n), id, "2013", 1, label);
      args.tOrders.push_back(line);
    }
    args.tOrderPriceTypes = std::move(payments);
    // Taxes are set only when rows are given, so an order without them goes out with the
    // argument's default rather than an empty list.
    if (!taxes.empty()) args.taxes = std::move(taxes);
    const Outcome<AOrder> made = run(sl<CreateRemoteOrder>()->handle(args));
    EXPECT_FALSE(made.isFailure());
    // The order is read back instead of being built from the arguments, so the tests hand over the
    // stored form.
    RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(id));
    EXPECT_TRUE(read.order.has_value());
    // A function that returns a value cannot use ASSERT, so a failed read is reported above and an
    // empty order is returned instead of reading an empty optional.
    return read.order.value_or(AOrder{});
  }

  // Tests index into this list, so it relies on the requests being listed in the order they were
  // sent.
  std::vector<Json> updateBodies() const {
    std::vector<Json> bodies;
    for (const RecordedRequest& request : server.requestsTo("/api/v1.9/updateOrder")) bodies.push_back(request.json());
    return bodies;
  }

  static QStringList labelsIn(const Json& lines) {
    QStringList labels;
    for (const Json& line : lines) labels << json::text(line, "label");
    return labels;
  }

  QStringList storedLineIds(const QString& orderId) const {
    QStringList ids;
    for (const Json& row : account->rows("t_order", QStringLiteral("orderid = '%1' ORDER BY id").arg(orderId))) {
      ids << json::text(row, "id");
    }
    return ids;
  }

  // Gives -1 for a missing row or an unreadable amount, so a lost row cannot pass for one whose
  // fee was set to 0.
  double feeOf(const QString& taxRowId) const {
    const Json rows = account->rows("t_order_tax", QStringLiteral("id = '%1'").arg(taxRowId));
    return rows.empty() ? -1 : json::toDouble(json::text(rows[0], "fee_amount"), -1);
  }

  std::shared_ptr<FixedRightsGate> gate = std::make_shared<FixedRightsGate>();
  std::unique_ptr<TableUtils> utils;
};

TEST_F(TableUtilsTest, AMergeStoresTheTargetWithTheSourceAfterItsSeatsThenClosesTheSource) {
  AOrder target = stored("8100", {"1", "2"}, {}, {orderTax("81009", "8100", 3)});
  AOrder source = stored("8200", {"1", "2"}, {payment("82007", "8200", 5)}, {orderTax("82009", "8200", 2)});
  server.clearRequests();

  ASSERT_TRUE(run(utils->compareOrders(source, target)));

  EXPECT_EQ(gate->asked, QStringList{"pos.order.change_table"});
  const std::vector<Json> bodies = updateBodies();
  // A merge is two saves, the enlarged target first and the emptied source second. The size is
  // asserted because both entries are indexed below.
  ASSERT_EQ(bodies.size(), 2u);
  const Json& merged = bodies[0];
  EXPECT_EQ(json::text(merged["d_order"], "id"), "8100");
  // The target's highest seat is 2, so the source's seats 1 and 2 become 2 + 1 = 3 and 2 + 2 = 4.
  // The guest count matches these four seats.
  EXPECT_EQ(labelsIn(merged["t_order"]), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(merged["d_order"]["guestcount"].get<int>(), 4);
  ASSERT_EQ(merged["t_order_price_type"].size(), 1u);
  EXPECT_EQ(json::text(merged["t_order_price_type"][0], "orderid"), "8100");

  const Json& closed = bodies[1];
  EXPECT_EQ(json::text(closed["d_order"], "id"), "8200");
  EXPECT_EQ(json::text(closed["d_order"], "closed"), "-1");
  EXPECT_EQ(json::text(closed["d_order"], "dtclose"), "now()");
  EXPECT_TRUE(closed["t_order"].empty());
  // The payment went over once: the source's save does not take it back.
  EXPECT_FALSE(closed.contains("t_order_price_type") && !closed["t_order_price_type"].empty());
  // The source's tax row is sent with its own id and a fee of 0 rather than left out, which is how
  // the stored row loses its amount.
  ASSERT_EQ(closed["t_order_tax"].size(), 1u);
  EXPECT_EQ(json::text(closed["t_order_tax"][0], "id"), "82009");
  EXPECT_EQ(closed["t_order_tax"][0]["fee_amount"].get<double>(), 0.0);

  // On the server: every line and the payment in the target, the target's
  // own tax row as it was, the source's zeroed.
  EXPECT_EQ(storedLineIds("8100"), (QStringList{"81001", "81002", "82001", "82002"}));
  EXPECT_TRUE(storedLineIds("8200").isEmpty());
  EXPECT_EQ(json::text(account->rows("t_order_price_type", "id = '82007'")[0], "orderid"), "8100");
  EXPECT_EQ(feeOf("81009"), 3.0);
  EXPECT_EQ(feeOf("82009"), 0.0);
}

TEST_F(TableUtilsTest, SeatsOfTheMergedOrderStayApart) {
  // Source seats are raised by the target's highest seat number: with {1, 2} in the target, a
  // source seat 2 becomes 4. When one order sits on a single seat and the other on several, the
  // single-seat order's lines become "center" instead. "center" does not count as a number, so
  // after {1, 1} turns shared the source keeps 1, 2, 3. Two single-seat orders are numbered on,
  // giving 1 and 2.
  const std::vector<SeatCase> cases = {
      {"equal seats follow the target's", {"1", "2"}, {"1", "2"}, {"1", "2", "3", "4"}},
      {"a target on one seat becomes the shared seat", {"1", "1"}, {"1", "2", "3"}, {"center", "center", "1", "2", "3"}},
      {"a source on one seat becomes the shared seat", {"1", "2", "3"}, {"1"}, {"1", "2", "3", "center"}},
      {"a shared source line stays shared", {"1", "2"}, {"center", "2"}, {"1", "2", "center", "4"}},
      {"both on one seat", {"1"}, {"1"}, {"1", "2"}},
  };
  int n = 0;
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one server, so they need their own ids: 8300 and 8301, then 8302 and 8303.
    // The counter goes up in the second line, so the two lines must keep their order.
    const QString targetId = QString::number(8300 + 2 * n);
    const QString sourceId = QString::number(8301 + 2 * n++);
    AOrder target = stored(targetId, c.target);
    AOrder source = stored(sourceId, c.source);
    server.clearRequests();
    ASSERT_TRUE(run(utils->compareOrders(source, target)));
    const std::vector<Json> bodies = updateBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(labelsIn(bodies[0]["t_order"]), c.mergedTarget);
  }
}

TEST_F(TableUtilsTest, WhenTheSourceCannotBeClosedTheTargetIsPutBack) {
  AOrder target = stored("8500", {"1"}, {}, {orderTax("85009", "8500", 3)});
  AOrder source = stored("8600", {"1", "2"}, {payment("86007", "8600", 5)});
  // The server refuses to close the source and stores everything else.
  server.on("/api/v1.9/updateOrder", [this](const RecordedRequest& request) {
    // Both the id and the closing mark are tested, so a later save that puts the source back as an
    // open order still gets through.
    const Json header = request.json()["d_order"];
    if (json::text(header, "id") == "8600" && json::text(header, "closed") == "-1") {
      return ScriptedReply::ofJson(Json{{"error", "500"}, {"message", "busy"}}, 500);
    }
    // Other updates go to the real account simulation, so the merged target is truly stored and
    // has to be undone.
    return *account->handle(request);
  });
  server.clearRequests();

  EXPECT_FALSE(run(utils->compareOrders(source, target)));

  // A merge that works takes two saves; four show that putting the orders back is done with
  // further saves. The rows below must then match the state before the merge.
  ASSERT_EQ(updateBodies().size(), 4u);
  EXPECT_EQ(storedLineIds("8500"), QStringList{"85001"});
  EXPECT_EQ(storedLineIds("8600"), (QStringList{"86001", "86002"}));
  EXPECT_EQ(json::text(account->rows("t_order_price_type", "id = '86007'")[0], "orderid"), "8600");
  const Json header = account->rows("d_order", "id = '8500'")[0];
  EXPECT_EQ(json::text(header, "guestcount"), "1");
  // Tax rows that the merge added to the target are expected to be marked as deleted, not removed.
  // The target's own row 85009 is left out of the check, and the loop also passes when nothing was
  // added.
  for (const Json& row : account->rows("t_order_tax", "d_order_id = '8500' AND id <> '85009'")) {
    EXPECT_EQ(json::text(row, "mark_deleted"), "1") << json::text(row, "id").toStdString();
  }
  EXPECT_FALSE(log->entries.isEmpty());
}

TEST_F(TableUtilsTest, NothingIsMergedOrMovedWithoutTheRight) {
  AOrder target = stored("8700", {"1"});
  AOrder source = stored("8800", {"1"});
  server.clearRequests();
  gate->refuseAll = true;

  EXPECT_FALSE(run(utils->compareOrders(source, target)));
  EXPECT_FALSE(run(utils->moveTOrders(source.tOrders, target)).has_value());

  EXPECT_TRUE(updateBodies().empty());
  // Merging and moving ask for different rights, one question per call, and a refusal comes before
  // any save.
  EXPECT_EQ(gate->asked, (QStringList{"pos.order.change_table", "pos.order.move_items"}));
}

TEST(TableUtilsMoveTest, MovedLinesFollowTheTargetsSeats) {
  // The moved lines are numbered on from the target's highest seat: a target {1, 2} turns a moved
  // seat 1 into 3. In {2, center} the number 2 counts, so 1 becomes 3 and "center" stays. A target
  // {1, 1} that receives seats 1 and 2 becomes shared itself, so its two lines are returned after
  // the moved ones.
  struct Case {
    const char* name;
    QStringList target;
    QStringList moved;
    QStringList result;
  } cases[] = {
      {"after the highest seat", {"1", "2"}, {"1"}, {"3"}},
      {"into an empty order unchanged", {}, {"1", "2"}, {"1", "2"}},
      {"the shared seat stays", {"2", "center"}, {"center", "1"}, {"center", "3"}},
      // The target's relabelled lines come back to be stored with the moved ones.
      {"a one-seat target becomes shared", {"1", "1"}, {"1", "2"}, {"1", "2", "center", "center"}},
      {"a one-seat move into a one-seat target", {"1"}, {"1"}, {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TOrder> target;
    std::vector<TOrder> moved;
    // The counter runs on through both loops, so target and moved lines never share an id.
    int n = 0;
    for (const QString& label : c.target) {
      TOrder line;
      line.id = QString::number(++n);
      line.label = label;
      target.push_back(line);
    }
    for (const QString& label : c.moved) {
      TOrder line;
      line.id = QString::number(++n);
      line.label = label;
      moved.push_back(line);
    }
    QStringList labels;
    for (const TOrder& line : TableUtils::movedLines(moved, target)) labels << line.label;
    EXPECT_EQ(labels, c.result);
  }
}

// Both sides sit on one seat, the case in which the label is numbered on rather than replaced by
// "center". "terrace" cannot be read as a number there, so the call throws instead of guessing a
// seat.
TEST(TableUtilsMoveTest, ASeatThatIsNoNumberFailsTheMove) {
  TOrder target;
  target.label = "1";
  TOrder moved;
  moved.label = "terrace";
  EXPECT_THROW(TableUtils::movedLines({moved}, {target, target}), RuntimeException);
}

}  // namespace
