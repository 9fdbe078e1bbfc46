/*
 * Checks how voiding a whole order or marked lines is stored, audited and, for a paid order,
 * passed on to the terminal. Each test stores order 6401, reads it back with its lines selected,
 * runs one operation and inspects the update bodies, the recorded audit rows or the calls made to
 * the route. A whole-order void records its reason through the reasons writer, while a void of
 * lines sends its audit rows inside the order update.
 */
#include <gtest/gtest.h>

#include "domain/order/order_line_operations_fixture.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/remove_operations.h"

namespace {

class RemoveOperationsTest : public OrderLineOperationsTest {
 protected:
  RemoveOperations& operations() {
    // Built on first use and then kept, so a preference set at the start of a test is in place
    // before the operations exist.
    if (!made) made = removeOperationsWith(route);
    return *made;
  }

  // The stored order 6401 with its lines selected for the void.
  AOrder storedOrder(std::vector<TOrder> lines = {}) {
    storeOrder(QStringLiteral("6401"), DOrderType::tableService, "1", std::move(lines));
    AOrder order = *run(sl<GetRemoteOrder>()->handle(QStringLiteral("6401"))).order;
    for (TOrder& line : order.tOrders) line.isSelected = true;
    // Storing the order sends requests of its own; after this, updates() holds only those of the
    // void.
    server.clearRequests();
    return order;
  }

  static TOrderTax orderRow(const QString& id, const QString& type, double fee) {
    TOrderTax row;
    row.id = id;
    row.d_order_id = QStringLiteral("6401");
    // Line id "0" marks a row of the order itself, not of one of its lines.
    row.t_order_id = QStringLiteral("0");
    row.tax_id = type;
    row.fee_amount = fee;
    row.fee_percent = 0;
    row.included = QStringLiteral("0");
    row.mark_deleted = QStringLiteral("0");
    return row;
  }

  static TOrderPriceType payment(const QString& id, const QString& type, double sum) {
    TOrderPriceType row;
    row.id = id;
    row.pricetypeid = type;
    row.sum = sum;
    return row;
  }

  std::shared_ptr<RecordingTerminalRoute> route = std::make_shared<RecordingTerminalRoute>();
  std::shared_ptr<RemoveOperations> made;
};

TEST_F(RemoveOperationsTest, AWholeOrderVoidCancelsItsOrderRowsAndRecordsItsReasonOnceStored) {
  AOrder order = storedOrder();
  RemoveDOrderOptions options;
  options.dOrderTaxes = {orderRow("t1", "gratuity", 10), orderRow("t2", "fee", 1.5)};
  const std::vector<TOrder> voids = run(operations().removeDOrder(order.dOrder, order.tOrders, "Guest left", options));
  ASSERT_EQ(voids.size(), 1u);
  ASSERT_EQ(updates().size(), 1);
  const Json body = updates().front().json();
  EXPECT_EQ(body["d_order"]["closed"], "1");
  std::vector<double> fees;
  for (const Json& row : body["t_order_tax"]) {
    // The stored rows are not sent again. New rows with the negated fee cancel them: 10 by -10 and
    // 1.5 by -1.5.
    EXPECT_NE(row["id"], "t1");
    EXPECT_NE(row["id"], "t2");
    fees.push_back(row["fee_amount"].get<double>());
  }
  EXPECT_EQ(fees, (std::vector<double>{-10, -1.5}));
  ASSERT_EQ(reasons->rows.size(), 1u);
  EXPECT_EQ(reasons->rows.front().type, RTableDetailType::removeAllItems);
  EXPECT_EQ(reasons->rows.front().rowId, "6401");
}

TEST_F(RemoveOperationsTest, AWholeOrderVoidThatIsNotStoredLeavesNoAuditRow) {
  AOrder order = storedOrder();
  server.reply("/api/v1.9/updateOrder", Json{{"error", true}, {"message", "down"}}, 500);
  // The failed store surfaces as an exception, and the reason must not have been recorded by then,
  // or the log would show a void that did not happen.
  EXPECT_THROW(run(operations().removeDOrder(order.dOrder, order.tOrders, "Guest left")), RuntimeException);
  EXPECT_TRUE(reasons->rows.empty());
}

TEST_F(RemoveOperationsTest, APaidOrderIsHandedOverToVoidEachOfItsPaymentsForItsOwnSum) {
  // Makes payment type "1" the cash type, so p1 counts as cash and p2, of type "2", does not.
  setPref(QStringLiteral("cashid"), QStringLiteral("1"));
  AOrder order = storedOrder();
  TOrderPriceType refund = payment("p3", "2", 2);
  // A refund is not a payment to void: of the three rows only p1 and p2 become requests.
  refund.operation_type = PriceTypeOperation::refund;
  order.tOrderPriceTypes = {payment("p1", "1", 5), payment("p2", "2", 7.5), refund};
  RemoveDOrderOptions options;
  // The payments are handed over inside this order, so it is copied only after they have been set.
  options.aOrder = order;
  options.transactionVoid = true;
  run(operations().removeDOrder(order.dOrder, order.tOrders, "Wrong order", options));
  EXPECT_TRUE(updates().isEmpty());  // the terminal flow stores it
  ASSERT_EQ(route->calls.size(), 1u);
  const std::vector<OrderTerminalPayment>& requests = route->calls.front();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].tOrderPriceTypeId, "p1");
  EXPECT_EQ(requests[0].amount, 5);
  EXPECT_TRUE(requests[0].isCash);
  EXPECT_EQ(requests[1].tOrderPriceTypeId, "p2");
  EXPECT_EQ(requests[1].amount, 7.5);
  EXPECT_FALSE(requests[1].isCash);
  for (const OrderTerminalPayment& request : requests) {
    EXPECT_TRUE(request.isVoid);
    EXPECT_EQ(request.note, "Wrong order");
    // The header handed over is already closed, though no update has been sent yet.
    EXPECT_EQ(request.aOrderReference.dOrder.closed, "1");
  }
}

TEST_F(RemoveOperationsTest, MarkedLinesAreVoidedWithOneAuditRowEachInTheSameStore) {
  TOrder line = newLine(QStringLiteral("64011"), QStringLiteral("6401"));
  // One line is marked as printed and the other is not; both are voided, and the order gets a
  // single kitchen ticket.
  line.printed = 1;
  TOrder other = newLine(QStringLiteral("64012"), QStringLiteral("6401"));
  AOrder order = storedOrder({line, other});
  bool refused = false;
  const bool done = run(operations().removeItems(order.dOrder, order.tOrderTaxes, order.tOrders, "Cold",
                                                 std::nullopt, [&] { refused = true; }));
  EXPECT_TRUE(done);
  EXPECT_FALSE(refused);
  ASSERT_EQ(updates().size(), 1);
  const Json body = updates().front().json();
  QStringList audited;
  for (const Json& row : body["r_table_details"]) {
    EXPECT_EQ(row["key_name"], "remove_item");
    EXPECT_EQ(row["table_name"], "t_order");
    audited << QString::fromStdString(row["table_row_id"].get<std::string>());
  }
  EXPECT_EQ(audited, (QStringList{"64011", "64012"}));
  QStringList cancelled;
  for (const Json& row : body["t_order"]) {
    // A refuse_id other than "0" names the line a row cancels, so this collects the ids of the
    // voided lines.
    if (row["refuse_id"] != "0") cancelled << QString::fromStdString(row["refuse_id"].get<std::string>());
  }
  EXPECT_EQ(cancelled, (QStringList{"64011", "64012"}));
  EXPECT_EQ(kitchen->tickets, QStringList{"6401"});
}

TEST_F(RemoveOperationsTest, AnOrderDiscountRefusesTheVoidOfLines) {
  AOrder order = storedOrder();
  // A discount on the order as a whole blocks the void of single lines: the callback runs, the
  // result is false and nothing is sent.
  order.dOrder.discountamount = 5;
  bool refused = false;
  const bool done = run(operations().removeItems(order.dOrder, order.tOrderTaxes, order.tOrders, "Cold",
                                                 std::nullopt, [&] { refused = true; }));
  EXPECT_FALSE(done);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(updates().isEmpty());
}

}  // namespace
