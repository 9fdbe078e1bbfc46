/*
 * Checks that an order survives being written to JSON and read back, including the detour through
 * a variant that route arguments take. A fully populated order serves as the sample for the whole
 * trip and, with its delivery removed, for the optional part. A table of cases then covers how
 * modifiers nested in a line are flattened into rows of their own.
 */
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "domain/checkout/checkout_order_json.h"

namespace {

AOrder fullOrder() {
  AOrder order;
  order.dOrder.id = QStringLiteral("900");
  order.dOrder.idout = QStringLiteral("17");
  TOrder line;
  line.id = QStringLiteral("9001");
  line.orderid = QStringLiteral("900");
  // A name outside ASCII, so that an encoding slip on the way through JSON or the variant would
  // fail the comparison.
  line.name = QStringLiteral("Плов");
  line.price = 4.5;
  line.quantity = 2;
  order.tOrders.push_back(line);
  TOrderPriceType payment;
  payment.id = QStringLiteral("31");
  payment.sum = 9;
  order.tOrderPriceTypes.push_back(payment);
  TOrderTax tax;
  tax.id = QStringLiteral("41");
  tax.d_order_id = QStringLiteral("900");
  tax.t_order_id = QStringLiteral("9001");
  tax.tax_id = QStringLiteral("3");
  tax.tax_amount = 0.81;
  tax.tax_percent = 9;
  tax.included = QStringLiteral("0");
  order.tOrderTaxes.push_back(tax);
  TOrderDiscounts discount;
  discount.id = QStringLiteral("51");
  discount.d_order_id = QStringLiteral("900");
  discount.t_order_id = QStringLiteral("9001");
  discount.discount_id = QStringLiteral("2");
  discount.discount_percent = 10;
  discount.discount_amount = 0.9;
  order.tOrderDiscounts.push_back(discount);
  RTableDetail detail;
  detail.id = QStringLiteral("61");
  detail.table_name = QStringLiteral("d_order");
  detail.table_row_id = QStringLiteral("900");
  detail.key_name = QStringLiteral("payment.signature");
  detail.key_value = QStringLiteral("1");
  order.rTableDetails.push_back(detail);
  DOrderDelivery delivery;
  delivery.d_order_id = QStringLiteral("900");
  delivery.client_id = QStringLiteral("7");
  delivery.tel = QStringLiteral("+77010000000");
  delivery.adress = QStringLiteral("Abay 1");
  delivery.delivery_sum = QStringLiteral("500");
  order.dOrderDelivery = delivery;
  return order;
}

}  // namespace

// The screens after a payment take the order through their route
// arguments: everything they show or print must arrive as it was sent.
TEST(CheckoutOrderJsonTest, AnOrderCrossesTheRouteArgumentsWhole) {
  const AOrder sent = fullOrder();
  // Goes through all four steps, write, toVariant, fromVariant and read, because a value may
  // survive the JSON and still be lost or change type in the variant.
  const Json carried = CheckoutOrderJson::fromVariant(CheckoutOrderJson::toVariant(CheckoutOrderJson::write(sent)));
  const std::optional<AOrder> got = CheckoutOrderJson::read(carried);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->dOrder.id, "900");
  // Optional fields are compared through value_or, so a lost value fails the comparison instead of
  // being dereferenced while empty.
  EXPECT_EQ(got->dOrder.idout.value_or(QString()), "17");
  // The size is asserted first because indexing an empty vector is undefined; ASSERT leaves the
  // test at this point.
  ASSERT_EQ(got->tOrders.size(), 1u);
  EXPECT_EQ(got->tOrders[0].name, QStringLiteral("Плов"));
  EXPECT_DOUBLE_EQ(got->tOrders[0].price, 4.5);
  ASSERT_EQ(got->tOrderPriceTypes.size(), 1u);
  EXPECT_DOUBLE_EQ(got->tOrderPriceTypes[0].sum.value_or(0), 9);
  ASSERT_EQ(got->tOrderTaxes.size(), 1u);
  EXPECT_EQ(got->tOrderTaxes[0].tax_id, "3");
  EXPECT_EQ(got->tOrderTaxes[0].t_order_id, "9001");
  EXPECT_DOUBLE_EQ(got->tOrderTaxes[0].tax_amount, 0.81);
  ASSERT_EQ(got->tOrderDiscounts.size(), 1u);
  EXPECT_EQ(got->tOrderDiscounts[0].discount_id, "2");
  EXPECT_DOUBLE_EQ(got->tOrderDiscounts[0].discount_percent, 10);
  EXPECT_DOUBLE_EQ(got->tOrderDiscounts[0].discount_amount, 0.9);
  ASSERT_EQ(got->rTableDetails.size(), 1u);
  EXPECT_EQ(got->rTableDetails[0].key_name, "payment.signature");
  EXPECT_EQ(got->rTableDetails[0].table_row_id, "900");
  ASSERT_TRUE(got->dOrderDelivery.has_value());
  EXPECT_EQ(got->dOrderDelivery->tel.value_or(QString()), "+77010000000");
  EXPECT_EQ(got->dOrderDelivery->adress.value_or(QString()), "Abay 1");
  EXPECT_EQ(got->dOrderDelivery->delivery_sum, "500");
}

TEST(CheckoutOrderJsonTest, AnOrderWithoutDeliveryArrivesWithoutOne) {
  AOrder sent = fullOrder();
  sent.dOrderDelivery.reset();
  const std::optional<AOrder> got = CheckoutOrderJson::read(CheckoutOrderJson::write(sent));
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->dOrderDelivery.has_value());
  // An object with no order in it must read as no order, not as an order with blank fields.
  EXPECT_FALSE(CheckoutOrderJson::read(Json::object()).has_value());
}

// Orders whose lines carry their modifiers (the order list's, the kiosk's)
// cross as the flat rows the object holds: each modifier once, after its
// line and naming it as parent.
TEST(CheckoutOrderJsonTest, ALinesModifiersCrossAsRowsOfTheirOwn) {
  auto line = [](const char* id, const char* parent) {
    TOrder l;
    l.id = QString::fromLatin1(id);
    l.orderid = QStringLiteral("900");
    l.parentid = QString::fromLatin1(parent);
    l.quantity = 1;
    return l;
  };
  struct Case {
    const char* name;
    std::vector<TOrder> lines;
    std::vector<std::pair<QString, QString>> rows;  // id, parent
  };
  TOrder nested = line("1", "0");
  nested.modifiers = {line("11", "1"), line("12", "0")};
  TOrder alsoFlat = line("1", "0");
  alsoFlat.modifiers = {line("11", "1")};
  const std::vector<Case> cases = {
      {"nested", {nested, line("2", "0")}, {{"1", "0"}, {"11", "1"}, {"12", "1"}, {"2", "0"}}},
      {"flat and nested", {alsoFlat, line("11", "1")}, {{"1", "0"}, {"11", "1"}}},
      {"flat", {line("1", "0"), line("11", "1")}, {{"1", "0"}, {"11", "1"}}},
  };
  for (const Case& c : cases) {
    // Names the case in any failure message, since all the cases share the same assertions.
    SCOPED_TRACE(c.name);
    AOrder sent;
    sent.dOrder.id = QStringLiteral("900");
    sent.tOrders = c.lines;
    const std::optional<AOrder> got = CheckoutOrderJson::read(CheckoutOrderJson::write(sent));
    ASSERT_TRUE(got.has_value());
    std::vector<std::pair<QString, QString>> rows;
    // Rows are collected in the order read, so the comparison covers position and parent as well
    // as presence.
    for (const TOrder& l : got->tOrders) rows.emplace_back(l.id, l.parentid);
    EXPECT_EQ(rows, c.rows);
  }
}
