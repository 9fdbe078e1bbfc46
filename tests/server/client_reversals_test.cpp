/*
 * Drives sales, refunds and reversals against the venue server and then reads the stored rows
 * back. The first test lets the payment flow build its own rows: sell() opens an order, settle()
 * runs a payment or a void on it, and the rows of the order are added up. The second test skips
 * that flow for the dishonest part and posts hand-built bodies to the add and update routes, so
 * that only the server can refuse them. A genuine sale comes first in both, because the reversals
 * name the ids of its payment and line.
 */
#include <gtest/gtest.h>

#include "data/db/shared_db.h"
#include "server/venue_client_payments.h"

namespace {

// A void of a cash payment takes back the cash discount it took; the venue
// server stores the reversal rows the payment flow writes.
TEST_F(VenueClientPaymentsTest, AVoidedCashPaymentTakesItsCashDiscountBack) {
  // The payment closes the order, so the void that follows changes an order already paid; the
  // rights are granted before the sale to cover it.
  grantRights(QStringLiteral("5"), {"pos.order.void_payment", "pos.order.reopen"});
  const QString salesPoint = SharedDB::instance().read(QStringLiteral("apid")).value_or(QStringLiteral("1"));
  // The setting is stored for the sales point of the shared store and for 1. With no apid stored,
  // the fallback makes both calls name 1.
  localSetting("cash_discount_percent", QStringLiteral("3"), salesPoint, QStringLiteral("0"));
  localSetting("cash_discount_percent", QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0"));
  cashSession->percent = QStringLiteral("3");
  const AOrder open = sell(QStringLiteral("8201"), {line("82011", "8201", 10.00, 1)});
  TerminalPaymentCash cash;
  cash.order = open;
  // 10.00 less 3 % is 9.70, so this amount pays the order in full and closes it.
  cash.amount = 9.70;
  cash.totalCashSum = 9.70;
  cash.pricetypeid = QStringLiteral("1");
  cash.isCash = true;
  const AOrder paid = settle(cash, open.dOrder.id);
  ASSERT_EQ(json::text(row("d_order", "8201"), "closed"), QStringLiteral("1"));
  const Rows given = rowsOf("t_order_discount", "d_order_id", QStringLiteral("8201"));
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(json::text(given.front(), "discount_id"), QStringLiteral("-1"));
  ASSERT_EQ(paid.tOrderPriceTypes.size(), 1u);

  TerminalVoid reversal;
  reversal.order = paid;
  // Amount and payment id come from the order settle() returned, so the void names the payment as
  // it was stored and gives back what it took.
  reversal.amount = paid.tOrderPriceTypes.front().sum.value_or(0);
  reversal.pricetypeid = QStringLiteral("1");
  reversal.paymentId = paid.tOrderPriceTypes.front().id.value_or(QString());
  reversal.isCash = true;
  reversal.isDialogSuccess = true;
  settle(reversal, open.dOrder.id);
  const Rows payments = rowsOf("t_order_price_type", "orderid", QStringLiteral("8201"));
  ASSERT_EQ(payments.size(), 2u);
  // The payment is kept and a second row is set against it: 9.70 and -9.70 add up to 0. The
  // tolerance allows for floating-point rounding.
  double paidBack = 0;
  for (const Json& p : payments) paidBack += json::toDouble(json::textForm(p["sum"]));
  EXPECT_NEAR(paidBack, 0, 1e-9);
  double discount = 0;
  const Rows discounts = rowsOf("t_order_discount", "d_order_id", QStringLiteral("8201"));
  // The discount is undone by further rows too, not by deleting the first, hence at least two rows
  // whose amounts cancel out.
  EXPECT_GE(discounts.size(), 2u);
  for (const Json& d : discounts) discount += json::toDouble(json::textForm(d["discount_amount"]));
  EXPECT_NEAR(discount, 0, 1e-9);
}

// What a refund or a reversal gives back is bounded by what the order sold
// and was paid: a forged one is refused whole, whichever route sends it.
TEST_F(VenueClientPaymentsTest, ARefundOrReversalBeyondWhatWasSoldOrPaidIsRefused) {
  grantRights(QStringLiteral("5"), {"pos.order.refund_payment", "pos.order.void_payment"});
  // Three soups at 4.50 make 13.50, the ceiling for whatever is given back below.
  const AOrder sold = payCash(sell(QStringLiteral("8301"), {line("83011", "8301", 4.50, 3)}), 13.50);
  ASSERT_EQ(json::text(row("d_order", "8301"), "closed"), QStringLiteral("1"));
  ASSERT_EQ(sold.tOrderPriceTypes.size(), 1u);
  const std::string paid = json::utf8(sold.tOrderPriceTypes.front().id.value_or(QString()));
  // Another paid order, whose lines and payment no refund of 8301 names.
  const AOrder other = payCash(sell(QStringLiteral("8302"), {line("83021", "8302", 4.50, 1)}), 4.50);
  const std::string otherPaid = json::utf8(other.tOrderPriceTypes.front().id.value_or(QString()));

  // A refund order of 8301 of `count` soups at `price`, paid back `back`.
  const auto refund = [&](const std::string& id, const char* refused, double price, double count, double back,
                          const std::string& payment) {
    Json body = Json::parse(R"({"d_order":{"idautomated_point":"1","closed":"1","parentid":"8301"},
      "t_order":[{"itemid":"11","parentid":"0"}],"t_order_price_type":[{"pricetypeid":"1"}]})");
    body["d_order"]["id"] = id;
    // The price comes in negative and `back` positive: -4.50 for 1 gives totals of -4.50, while
    // the payment row stores -back, also -4.50.
    body["d_order"]["subtotal"] = body["d_order"]["totalsum"] = price * count;
    Json& l = body["t_order"][0];
    l["id"] = id + "-1";
    l["refuse_id"] = refused;
    l["price"] = price;
    l["quantity"] = count;
    l["sum"] = l["salesum"] = price * count;
    Json& p = body["t_order_price_type"][0];
    p["id"] = id + "-p";
    p["parentid"] = payment;
    p["sum"] = -back;
    return body;
  };
  struct Case {
    const char* name;
    Json body;
    const char* refusal;
  };
  // Each case departs from a proper refund of one soup. In f3 four soups are more than the three
  // sold, and 18.00 is also more than 13.50, yet the line is what the refusal names.
  const Case cases[] = {
      {"a line of another order", refund("f1", "83021", -4.50, 1, 4.50, paid),
       "refunds a line of the order its order refunds"},
      {"twice the price sold", refund("f2", "83011", -9.00, 1, 9.00, paid), "is not that of the line it refunds"},
      {"more than was sold", refund("f3", "83011", -4.50, 4, 18.00, paid), "more than is left of the line"},
      {"a negative price naming nothing", refund("f4", "0", -4.50, 1, 4.50, paid),
       "refunds a line of the order its order refunds"},
      {"paid back from another order's payment", refund("f5", "83011", -4.50, 1, 4.50, otherPaid),
       "is no row of its order"},
      {"paid back more than was paid", refund("f6", "83011", -4.50, 1, 50, paid), "more than it paid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = post(QStringLiteral("/addOrder"), c.body).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String(c.refusal)), -1) << reply.dump();
    // A refused refund leaves no header behind.
    EXPECT_TRUE(row("d_order", json::text(c.body["d_order"], "id").toUtf8().constData()).is_null());
  }

  // On the paid order itself: a reversal beyond its payment, a tip given
  // back that was never paid, a payment below zero that names none.
  const auto reversal = [&](const char* id, double sum, double tip, const std::string& parent) {
    Json body = Json::parse(R"({"d_order":{"id":"8301"},"t_order_price_type":[{"pricetypeid":"1"}]})");
    Json& p = body["t_order_price_type"][0];
    p["id"] = id;
    p["parentid"] = parent;
    p["sum"] = sum;
    p["tip_amount"] = tip;
    return body;
  };
  // In r2 the sum of -13.50 alone would be allowed; the tip of -5 is what goes beyond the payment.
  const Case reversals[] = {
      {"a void of 100 of a payment of 13.50", reversal("r1", -100, 0, paid), "more than it paid"},
      {"a tip of 5 given back that was never paid", reversal("r2", -13.50, -5, paid), "more than it paid"},
      {"a payment below zero that names none", reversal("r3", -13.50, 0, "0"), "gives back a payment of its order"},
  };
  for (const Case& c : reversals) {
    SCOPED_TRACE(c.name);
    const Json reply = put(QStringLiteral("/updateOrder"), c.body).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String(c.refusal)), -1) << reply.dump();
  }
  // Only the original payment is left, so the full 13.50 can still be reversed. That success shows
  // the earlier refusals were about the rows and not about the employee's rights.
  EXPECT_EQ(rowsOf("t_order_price_type", "orderid", QStringLiteral("8301")).size(), 1u);
  const Json whole = put(QStringLiteral("/updateOrder"), reversal("r4", -13.50, 0, paid)).json();
  EXPECT_EQ(whole["message"], "success") << whole.dump();
}

}  // namespace
