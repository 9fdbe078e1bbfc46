#include <gtest/gtest.h>

#include "domain/order/line_list_operations.h"
#include "domain/order/order_operations_fixture.h"

namespace {

// The checkout's discount changes, stored at once on the simulated back
// office from the order as the server holds it.
class OrderDiscountStoringTest : public OrderOperationsTest {
 protected:
  static TOrderDiscounts discountRow(const QString& id, const QString& orderId, const QString& lineId,
                                     double amount) {
    TOrderDiscounts row;
    row.id = id;
    row.parentid = row.isgroup = "0";
    row.d_order_id = orderId;
    row.t_order_id = lineId;
    row.discount_amount = amount;
    row.discount_id = "0";
    row.dt = row.dtedit = "now()";
    row.mark_deleted = "0";
    return row;
  }

  // Order `id`: a line of 10.00 with a modifier of 2.00 and a line discount
  // of 1.00, an order discount of 2.00; the order's row and the line's row.
  AOrder storeDiscounted(const QString& id) {
    TOrder line = lineWithModifiers(id + "1", id, 10, {2});
    line.discountamount = 1;
    line.t_order_discount = std::vector<TOrderDiscounts>{discountRow(id + "02", id, line.id, 1)};
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    args.dOrder.discountamount = 2;
    args.tOrders = flat({line});
    args.tOrderDiscounts = std::vector<TOrderDiscounts>{discountRow(id + "01", id, "0", 3)};
    EXPECT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
    return stored(id);
  }

  AOrder stored(const QString& id) {
    RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(id));
    EXPECT_TRUE(read.order.has_value());
    return read.order.value_or(AOrder{});
  }

  QStringList storedMarks(const QString& orderId) const {
    QStringList marks;
    for (const Json& row :
         account->rows("t_order_discount", QStringLiteral("d_order_id = '%1' ORDER BY id").arg(orderId))) {
      marks << json::text(row, "mark_deleted");
    }
    return marks;
  }
};

TEST_F(OrderDiscountStoringTest, RemovingTheOrderDiscountDeletesEveryDiscountRowAndKeepsTheLinesComponents) {
  AOrder order = storeDiscounted("5401");
  ASSERT_EQ(order.tOrderDiscounts.size(), 2u);
  ASSERT_TRUE(run(discounts->removeOrderDiscount(order, order.dOrder, order.tOrders)));
  EXPECT_EQ(storedMarks("5401"), (QStringList{"1", "1"}));
  const AOrder after = stored("5401");
  EXPECT_EQ(after.dOrder.discountamount, 0);
  for (const TOrder& line : after.tOrders) {
    if (line.id == "54011") EXPECT_EQ(line.discountamount, 1);
  }
  settle();
  const auto audit = reasons->of(RTableDetailType::removeOrderDiscount);
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].rowId, "5401");
  EXPECT_TRUE(reasons->of(RTableDetailType::removeItemDiscount).empty());
}

// The line's row travels inside the line and in the order's list: the
// removal must say "deleted" in both, or the second copy revives it.
TEST_F(OrderDiscountStoringTest, RemovingLineDiscountsDeletesTheLineRowsOnTheServerAndAuditsEveryEntry) {
  AOrder order = storeDiscounted("5402");
  ASSERT_TRUE(run(discounts->removeTOrdersDiscount(order, order.dOrder, order.tOrders)));
  const Json lineRow = account->rows("t_order_discount", "id = '540202'")[0];
  EXPECT_EQ(json::text(lineRow, "mark_deleted"), "1");
  const Json orderRow = account->rows("t_order_discount", "id = '540201'")[0];
  EXPECT_EQ(json::text(orderRow, "mark_deleted"), "0");
  for (const TOrder& line : stored("5402").tOrders) EXPECT_EQ(line.discountamount, 0);
  settle();
  const auto audit = reasons->of(RTableDetailType::removeItemDiscount);
  ASSERT_EQ(audit.size(), 2u);  // the line and its modifier, as the list holds them
  EXPECT_EQ(audit[0].rowId, "54021");
  EXPECT_EQ(audit[1].rowId, "540211");
}

TEST_F(OrderDiscountStoringTest, StoringALineDiscountWritesItsRowWithoutPaymentsAndWithoutTaxRowsItHasNot) {
  AOrder order = storeDiscounted("5403");
  ASSERT_TRUE(order.tOrderTaxes.empty());
  std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
  lines[0].discountamount = 0;
  lines[0].discountpercent = 10;
  lines[0].isSelected = true;
  DOrder header = order.dOrder;
  OrderMath::CalcArgs args;
  args.tOrders = &lines;
  CalculateOrderModel model = run(sl<OrderMath>()->calc(header, args));
  const double recorded = lines[0].discountSumWithModifiers;
  ASSERT_GT(recorded, 0);

  server.clearRequests();
  ASSERT_TRUE(run(discounts->applyDiscountForTOrdersAndUpdate(order, model, "Staff")));
  const std::vector<Json> bodies = updateBodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["t_order_tax"], Json::array());
  EXPECT_EQ(bodies[0]["t_order_price_type"], Json::array());
  const Json row = account->rows("t_order_discount", "id = '540302'")[0];
  EXPECT_DOUBLE_EQ(json::toDouble(json::text(row, "discount_amount")), recorded);
  EXPECT_EQ(json::toDouble(json::text(row, "discount_percent")), 10);
  EXPECT_EQ(json::text(row, "comment"), "Staff");
  // The line discounted is one operation of the log, with the reason given.
  settle();
  const auto audit = reasons->of(RTableDetailType::discountItem);
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].rowId, lines[0].id);
  EXPECT_EQ(audit[0].reason, "Staff");
  EXPECT_EQ(reasons->requests.size(), 1u);
}

}  // namespace

namespace {

// A line voided in full is stored as the server holds it, not as netted.
TEST_F(OrderDiscountStoringTest, StoringAnOrderDiscountRecordsTheAmountAndSendsAFullyVoidedLineAsStored) {
  AOrder order = storeDiscounted("5404");
  std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
  DOrder header = order.dOrder;
  header.discountamount = 4;
  OrderMath::CalcArgs args;
  args.tOrders = &lines;
  CalculateOrderModel model = run(sl<OrderMath>()->calc(header, args));
  std::vector<TOrder> netted = lines;
  netted[0].quantity = 0;  // as the checkout shows a line voided in full
  model.tOrders = &netted;

  server.clearRequests();
  ASSERT_TRUE(run(discounts->applyDiscountForDOrderAndUpdate(order, true, model, "Voucher")));
  const Json row = account->rows("t_order_discount", "id = '540401'")[0];
  EXPECT_EQ(json::toDouble(json::text(row, "discount_amount")), 4);
  EXPECT_EQ(json::text(row, "comment"), "Voucher");
  const Json body = updateBodies().front();
  EXPECT_EQ(body["t_order_price_type"], Json::array());
  ASSERT_FALSE(body["t_order"].empty());
  EXPECT_EQ(json::toDouble(json::textForm(body["t_order"][0]["quantity"])), 1);
  settle();
  ASSERT_EQ(reasons->of(RTableDetailType::discountOrder).size(), 1u);
  EXPECT_EQ(reasons->of(RTableDetailType::discountOrder)[0].reason, "Voucher");

  // A voided line the server does not hold cannot be stored: logged, false.
  netted[0].id = "no-such-line";
  EXPECT_FALSE(run(discounts->applyDiscountForDOrderAndUpdate(order, true, model, "Voucher")));
  EXPECT_TRUE(log->entries.last().startsWith("DiscountOperations/UpdateDiscountForDOrder"));
}

}  // namespace
