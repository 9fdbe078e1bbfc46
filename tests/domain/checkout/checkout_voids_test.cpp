#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/checkout/checkout_order_changes.h"

namespace {

// The checkout with the terminal's own voids and order-type change over the
// simulated back office; only the printing is recorded.
class CheckoutVoidsTest : public CheckoutTest {
 protected:
  void wire(NewOrderCheckoutDependencies& d) override {
    auto changes = checkoutOrderChanges(orderSession, reasons);
    d.removeOperations = changes;
    d.orderOperations = changes;
  }

  static TOrderTax counterRow(const QString& id, const QString& orderId, const QString& taxId, double fee,
                              double tax) {
    TOrderTax row;
    row.id = id;
    row.d_order_id = orderId;
    row.t_order_id = QStringLiteral("0");
    row.tax_id = taxId;
    row.fee_amount = fee;
    row.tax_amount = tax;
    row.fee_percent = 0;
    row.included = QStringLiteral("0");
    row.mark_deleted = QStringLiteral("0");
    return row;
  }

  void storeOrderWithRows(const QString& id, std::vector<TOrder> lines, std::vector<TOrderTax> rows) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    args.dOrder.objectid = QStringLiteral("101");
    args.tOrders = std::move(lines);
    args.taxes = std::move(rows);
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  std::vector<Json> updateBodies() const {
    std::vector<Json> bodies;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"))) {
      bodies.push_back(request.json());
    }
    return bodies;
  }

  std::shared_ptr<RecordingOrderSession> orderSession = std::make_shared<RecordingOrderSession>();
};

TEST_F(CheckoutVoidsTest, AWholeOrderVoidClosesTheOrderNegatesItsCounterRowsAndRecordsItsReason) {
  storeOrderWithRows("7301", {lineOf("73011", "7301", 10), lineOf("73012", "7301", 5)},
                     {counterRow("73091", "7301", "1", 1.5, 0.3)});
  const NewOrderCheckoutState& loaded = load("7301");
  ASSERT_EQ(loaded.aOrderReference->tOrderTaxes.size(), 1u);
  server.clearRequests();
  add(VoidDorderEvent{QStringLiteral("Guest left")});
  spinUntil([&] { return bloc->state().listener == NewOrderCheckoutListener::showClosing; });

  const std::vector<Json> bodies = updateBodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies.front()["d_order"]["closed"], "1");
  EXPECT_EQ(bodies.front()["d_order"]["dtclose"], "now()");
  ASSERT_EQ(bodies.front()["t_order_tax"].size(), 1u);
  const Json& negated = bodies.front()["t_order_tax"][0];
  EXPECT_NE(negated["id"], "73091");
  EXPECT_DOUBLE_EQ(negated["fee_amount"].get<double>(), -1.5);
  EXPECT_DOUBLE_EQ(negated["tax_amount"].get<double>(), -0.3);
  int voidLines = 0;
  for (const Json& line : bodies.front()["t_order"]) {
    if (line["refuse_id"] != "0" && !line["refuse_id"].get<std::string>().empty()) ++voidLines;
  }
  EXPECT_EQ(voidLines, 2);

  const std::vector<OrderReasonCreateRTableDetail> audit = reasons->of(RTableDetailType::removeAllItems);
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit.front().rowId, "7301");
  EXPECT_EQ(audit.front().reason, "Guest left");
  spinUntil([&] { return !account->rows("r_table_details", "key_name = 'remove_all_items'").empty(); });
  EXPECT_EQ(ops->calls.filter("kitchen:").size(), 1);
  EXPECT_EQ(bloc->state().dOrder->closed, "1");
}

TEST_F(CheckoutVoidsTest, ALineVoidReachesTheServerWithItsAuditRowAndTheReloadShowsIt) {
  storeOrder("7302", {lineOf("73021", "7302", 10), lineOf("73022", "7302", 4)});
  load("7302");
  add(StartToSelectTOrdersEvent{});
  add(SelectTOrderEvent{QStringLiteral("73022")});
  server.clearRequests();
  const size_t loads = loadedCount();
  add(VoidTOrdersEvent{QStringLiteral("Cold")});
  spinUntil([&] { return loadedCount() > loads; });

  // The void is the first update; the kitchen run that follows may mark its
  // ticket printed with one more.
  const std::vector<Json> bodies = updateBodies();
  ASSERT_GE(bodies.size(), 1u);
  QStringList refused;
  for (const Json& line : bodies.front()["t_order"]) {
    const QString refuseId = QString::fromStdString(line.value("refuse_id", std::string()));
    if (!refuseId.isEmpty() && refuseId != "0") refused << refuseId;
  }
  EXPECT_EQ(refused, QStringList({"73022"}));
  ASSERT_EQ(bodies.front()["r_table_details"].size(), 1u);
  EXPECT_EQ(bodies.front()["r_table_details"][0]["key_name"], "remove_item");
  EXPECT_EQ(bodies.front()["r_table_details"][0]["table_row_id"], "73022");
  EXPECT_NEAR(bloc->state().totalDueSum, 10, 0.001);
}

// Neither the refused right nor the fixed order discount lets a void reach
// the server.
TEST_F(CheckoutVoidsTest, AVoidThatIsNotAllowedStoresNothing) {
  struct Case {
    const char* name;
    double orderDiscount;
    QStringList refusedRights;
    bool wholeOrder;
  };
  const std::vector<Case> cases = {
      {"line void under a fixed order discount", 2, {}, false},
      {"line void without its right", 0, {"pos.order.allow_remove_items"}, false},
      {"whole-order void without its right", 0, {"pos.order.allow_remove_all_items"}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("731") + QString::number(++n);
    storeOrder(id, {lineOf(id + "1", id, 10)}, {}, 1, c.orderDiscount);
    load(id);
    rights->refused = c.refusedRights;
    server.clearRequests();
    if (c.wholeOrder) {
      add(VoidDorderEvent{QStringLiteral("Guest left")});
    } else {
      add(StartToSelectTOrdersEvent{});
      add(SelectTOrderEvent{id + "1"});
      add(VoidTOrdersEvent{QStringLiteral("Mistake")});
    }
    settle();
    EXPECT_TRUE(server.requestsTo("/api/v1.9/updateOrder").empty());
    EXPECT_TRUE(reasons->requests.empty());
    const NewOrderCheckoutListener expected = c.orderDiscount > 0 ? NewOrderCheckoutListener::none
                                                                  : NewOrderCheckoutListener::showError;
    EXPECT_EQ(bloc->state().listener, expected);
    rights->refused.clear();
    add(CancelSelectingTOrdersEvent{});
  }
}

TEST_F(CheckoutVoidsTest, AnOrderTypeChangeIsStoredWithItsAuditRow) {
  storeOrder("7303", {lineOf("73031", "7303", 10)});
  load("7303", false);
  server.clearRequests();
  const size_t loads = loadedCount();
  add(ChangeOrderTypeEvent{DOrderType::togo});
  spinUntil([&] {
    return loadedCount() > loads || bloc->state().listener == NewOrderCheckoutListener::showError;
  });
  ASSERT_FALSE(bloc->state().errorMessage) << bloc->state().errorMessage->toStdString();
  ASSERT_EQ(updateBodies().size(), 1u);
  EXPECT_EQ(bloc->state().dOrder->order_type, DOrderType::togo);
  EXPECT_EQ(reasons->of(RTableDetailType::changeOrderType).size(), 1u);
}

}  // namespace
