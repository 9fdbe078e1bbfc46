/*
 * Feeds hand-built lines, payments and order headers to ClosedOrderRules and compares the display
 * values it returns: line rows, title, summary rows and payment cards. Two builders make a plain
 * line and a plain payment, and the tests then change the fields their case is about. The fixture
 * loads the English texts first, because titles such as "Subtotal" and "Center" are compared as
 * text.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/closed_order_rules.h"

namespace {

// `seat` goes into the label, which the rules group by, and `voids` names the line this one takes
// back, "0" for none. A void is a line with a negative quantity: -2 at 5 gives a sum of -10, which
// cancels the 10 of a line of 2 at 5.
TOrder closedOrderLine(const char* id, const char* seat, double quantity, double price, const char* voids = "0") {
  TOrder line;
  line.id = QLatin1String(id);
  line.label = QLatin1String(seat);
  line.name = QStringLiteral("Latte");
  line.quantity = quantity;
  line.price = price;
  line.sum = quantity * price;
  line.salesum = line.sum;
  line.sumWithModifiers = line.sum;
  line.refuse_id = QLatin1String(voids);
  line.dt = QStringLiteral("2026-12-15 10:00:00");
  return line;
}

// `parent` is the id of the payment a refund gives back, "0" for a payment of its own. The default
// type "2" is the card type in everyRight(), and "1" is its cash type.
TOrderPriceType closedOrderPayment(const char* id, double sum, const char* parent = "0", const char* type = "2") {
  TOrderPriceType payment;
  payment.id = QLatin1String(id);
  payment.sum = sum;
  payment.parentid = QLatin1String(parent);
  payment.pricetypeid = QLatin1String(type);
  payment.tip_id = QStringLiteral("0");
  return payment;
}

class ClosedOrderRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Grants each right the tests use, so an action missing from a card is due to the payment itself
  // or to the one flag a test turns off. The card type is given by its id alone and has no entry
  // among the payment types.
  static ClosedOrderRules::PaymentContext everyRight() {
    ClosedOrderRules::PaymentContext context;
    context.paymentTypes = {STypesPayment{}};
    context.paymentTypes[0].id = QStringLiteral("1");
    context.paymentTypes[0].name = QStringLiteral("Cash");
    context.cardTypeId = QStringLiteral("2");
    context.tipsInUse = true;
    context.mayVoid = context.mayRefund = context.mayAdjustTips = context.mayChangeTips = true;
    return context;
  }
};

// The voids get no row of their own but reduce the line they name. Line "a" ends at 2 - 2 = 0 and
// is struck, while "b" keeps 3 - 1 = 2 with a sum of 12 - 4 = 8.
TEST_F(ClosedOrderRulesTest, LinesShowOnceWithTheirVoidsUnderAHeaderPerSeat) {
  const std::vector<TOrder> lines = {
      closedOrderLine("a", "1", 2, 5),           closedOrderLine("va", "1", -2, 5, "a"),
      closedOrderLine("b", "1", 3, 4),           closedOrderLine("vb", "1", -1, 4, "b"),
      closedOrderLine("c", "2", 1, 7),           closedOrderLine("d", "center", 1, 1),
  };
  QStringList shown;
  // Headers and lines are flattened into one list of texts, so a single comparison checks their
  // order as well as their content.
  for (const ClosedOrderRules::LineRow& row : ClosedOrderRules::lineRows(lines)) {
    shown << (row.isHeader ? row.header
                           : QStringLiteral("%1 x%2 =%3%4")
                                 .arg(row.line.id)
                                 .arg(row.line.quantity)
                                 .arg(row.line.sum)
                                 .arg(row.struck ? QStringLiteral(" struck") : QString()));
  }
  EXPECT_EQ(shown, QStringList({"Seat # 1", "a x0 =0 struck", "b x2 =8", "Seat # 2", "c x1 =7", "Center", "d x1 =1"}));
}

TEST_F(ClosedOrderRulesTest, TheTitleAndTheSummaryShowOnlyWhatTheOrderHas) {
  DOrder header;
  header.totalsum = 20;
  header.subtotal = 20;
  EXPECT_TRUE(ClosedOrderRules::title(header).number.isEmpty());
  EXPECT_TRUE(ClosedOrderRules::title(header).note.isEmpty());
  header.idout = QStringLiteral("42");
  header.note = QStringLiteral("Window");
  EXPECT_EQ(ClosedOrderRules::title(header).number, "#42");
  EXPECT_EQ(ClosedOrderRules::title(header).note, "(Window)");

  AOrder order;
  order.dOrder = header;
  // The subtotal equals the total and there are no discounts, taxes or payments, so no row is left
  // to show and no divider is needed. The total is still given.
  const ClosedOrderRules::Summary plain = ClosedOrderRules::summary(order, {}, {}, QStringLiteral("$"));
  EXPECT_TRUE(plain.rows.empty());
  EXPECT_FALSE(plain.divider());
  EXPECT_EQ(plain.total, 20);

  order.dOrder.subtotal = 18;
  order.dOrder.discountamount = 2;
  order.tOrderPriceTypes = {closedOrderPayment("p1", 20)};
  order.tOrderPriceTypes[0].tip_amount = 1.5;
  QStringList titles;
  // The tax of 0 must get no row, and the tips row comes from the payment's tip amount of 1.5.
  for (const auto& row : ClosedOrderRules::summary(order, {{"VAT", 1.2}, {"Zero tax", 0}}, {}, "$").rows) {
    titles << row.title;
  }
  EXPECT_EQ(titles, QStringList({"Subtotal", "Discounts", "Order $", "VAT", "Tips"}));
}

// A closed order paid part in cash holds that payment's cash discount in its
// discount amount and its discount sum: the summary shows it as the cash
// discount, once, the order's percent as what the percent took, and its
// rows add up to the total paid.
TEST_F(ClosedOrderRulesTest, TheSummaryShowsTheCashDiscountApartAndAddsUpToTheTotal) {
  struct Case {
    const char* name;
    double lineAmount;     // on the first line
    double linePercent;    // on the second line
    double orderPercent;
    double cashGiven;      // the cash payment's discount row
    // The amounts expected, without headings. The order's total is worked out from them, so
    // "Subtotal" must keep that exact title to be left out of the subtraction.
    std::vector<std::pair<QString, double>> rows;
  };
  // The third case shows the order of the steps: 20 % of 11.38 is 2.28, so 50.19 - 1 - 2.28 =
  // 46.91 is left, and the order's 10 % takes 4.69 of that. The cash discount comes off last and
  // does not lower the base of the percent.
  const std::vector<Case> cases = {
      {"order percent, half paid cash", 0, 0, 10, 0.79,
       {{"Subtotal", 50.19}, {"Order 10 %", 5.02}, {"Cash Discount", 0.79}}},
      {"order percent, paid by card", 0, 0, 10, 0, {{"Subtotal", 50.19}, {"Order 10 %", 5.02}}},
      {"line discounts and the order's", 1, 20, 10, 0.5,
       {{"Subtotal", 50.19}, {"Items $", 1}, {"Items %", 2.28}, {"Order 10 %", 4.69}, {"Cash Discount", 0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order;
    TOrder first = closedOrderLine("a", "1", 1, 38.81);
    first.discountamount = c.lineAmount;
    TOrder second = closedOrderLine("b", "1", 1, 11.38);
    second.discountpercent = c.linePercent;
    order.tOrders = {first, second};
    DOrder& header = order.dOrder;
    header.subtotal = 50.19;
    header.discountpercent = c.orderPercent;
    header.discountamount = c.cashGiven;
    // In the first case this gives 50.19 - 5.02 - 0.79 = 44.38, and the discount sum becomes 5.81,
    // with the cash part included.
    double expected = header.subtotal;
    for (const auto& [title, amount] : c.rows) {
      if (title != QLatin1String("Subtotal")) expected = DecimalExtension::correct(expected - amount);
    }
    header.totalsum = expected;
    header.discountsum = DecimalExtension::correct(header.subtotal - expected);
    // The discount id "-1" goes with the cash discount. The case paid by card has no such row and
    // expects no "Cash Discount" line.
    if (c.cashGiven > 0) {
      TOrderDiscounts cash;
      cash.discount_id = QStringLiteral("-1");
      cash.discount_amount = c.cashGiven;
      cash.mark_deleted = QStringLiteral("0");
      order.tOrderDiscounts = {cash};
    }
    std::vector<std::pair<QString, double>> shown;
    for (const auto& row : ClosedOrderRules::summary(order, {}, {}, QStringLiteral("$")).rows) {
      if (!row.heading) shown.emplace_back(row.title, row.amount);
    }
    // Must stop the test on a mismatch, because the loop below indexes the expected rows by the
    // number of rows shown.
    ASSERT_EQ(shown.size(), c.rows.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].first.toStdString(), c.rows[i].first.toStdString());
      EXPECT_DOUBLE_EQ(shown[i].second, c.rows[i].second) << c.rows[i].first.toStdString();
    }
  }
}

TEST_F(ClosedOrderRulesTest, APaymentOffersOnlyWhatIsLeftOfItAndAVoidOnlyWhileNothingIsRefunded) {
  using ClosedOrderRules::PaymentAction;
  struct Case {
    const char* name;
    // The first row is the payment whose card is built; the rows after it are its refunds.
    std::vector<TOrderPriceType> rows;
    double remaining;
    std::vector<PaymentAction> actions;
  };
  // One partial refund is enough to end the void, while refund and tips stay as long as something
  // is left: 100 - 40 = 60.
  const std::vector<Case> cases = {
      {"untouched card payment", {closedOrderPayment("p", 100)}, 100,
       {PaymentAction::voidPayment, PaymentAction::refund, PaymentAction::adjustTips}},
      {"refunded in full", {closedOrderPayment("p", 100), closedOrderPayment("r", -100, "p")}, 0, {}},
      {"refunded in part", {closedOrderPayment("p", 100), closedOrderPayment("r", -40, "p")}, 60,
       {PaymentAction::refund, PaymentAction::adjustTips}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto card = ClosedOrderRules::paymentCard(c.rows[0], c.rows, everyRight());
    EXPECT_DOUBLE_EQ(card.remaining, c.remaining);
    EXPECT_EQ(card.actions, c.actions);
    // The flag marks a row that is itself a refund, so a payment that was refunded does not carry
    // it.
    EXPECT_FALSE(card.refund);
  }
  const std::vector<TOrderPriceType> refunded = {closedOrderPayment("p", 100), closedOrderPayment("r", -40, "p")};
  const auto refundRow = ClosedOrderRules::paymentCard(refunded[1], refunded, everyRight());
  EXPECT_TRUE(refundRow.refund);
  EXPECT_TRUE(refundRow.actions.empty());
  // With 100 - 100 = 0 left, the payment counts as reversed.
  EXPECT_TRUE(ClosedOrderRules::paymentCard(closedOrderPayment("p", 100), {closedOrderPayment("p", 100),
                                                                           closedOrderPayment("r", -100, "p")},
                                            everyRight())
                  .reversed);
}

// A payment with a tip preset offers changeTips as its last action, one without offers adjustTips.
TEST_F(ClosedOrderRulesTest, TipEntriesFollowTheTipTheSettingAndTheirRights) {
  using ClosedOrderRules::PaymentAction;
  TOrderPriceType tipped = closedOrderPayment("p", 100);
  tipped.tip_id = QStringLiteral("t9");
  tipped.tip_amount = 10;
  tipped.payment_data = QStringLiteral(R"({"valorTerminal": {"sale": {"cardNumber": "4111111111111234"}}})");
  ClosedOrderRules::PaymentContext context = everyRight();
  auto card = ClosedOrderRules::paymentCard(tipped, {tipped}, context);
  EXPECT_EQ(card.actions.back(), PaymentAction::changeTips);
  EXPECT_EQ(card.typeName, "Card");
  EXPECT_EQ(card.cardTail, "1234");
  EXPECT_DOUBLE_EQ(card.tip, 10);

  // Losing this right removes the tip entry altogether: the card does not fall back to adjustTips,
  // although that right is still granted.
  context.mayChangeTips = false;
  card = ClosedOrderRules::paymentCard(tipped, {tipped}, context);
  EXPECT_EQ(card.actions, (std::vector<PaymentAction>{PaymentAction::voidPayment, PaymentAction::refund}));
  // Starts again from every right, so that the tips setting is the one difference. Void and refund
  // remain.
  context = everyRight();
  context.tipsInUse = false;
  EXPECT_EQ(ClosedOrderRules::paymentCard(closedOrderPayment("p", 100), {}, context).actions.size(), 2u);
  // Cash gets no tip entry even with every right and tips in use.
  const TOrderPriceType cash = closedOrderPayment("c", 50, "0", "1");
  const auto cashCard = ClosedOrderRules::paymentCard(cash, {cash}, everyRight());
  EXPECT_EQ(cashCard.typeName, "Cash");
  EXPECT_EQ(cashCard.actions.size(), 2u);

  // A card payment stored without a preset (its column null, or read as the
  // text "null") is adjusted, not changed.
  for (const Json& tipId : {Json(nullptr), Json("null")}) {
    SCOPED_TRACE(tipId.dump());
    // Goes through fromJson instead of the builder, since the two forms of the missing preset
    // exist in the stored JSON.
    const TOrderPriceType stored = TOrderPriceType::fromJson(
        Json{{"id", "s"}, {"pricetypeid", "2"}, {"sum", 30}, {"parentid", "0"}, {"tip_id", tipId}});
    EXPECT_EQ(ClosedOrderRules::paymentCard(stored, {stored}, everyRight()).actions.back(),
              PaymentAction::adjustTips);
  }

  EXPECT_FALSE(ClosedOrderRules::hasBackArrow(NavigateTo::transactions));
  EXPECT_TRUE(ClosedOrderRules::hasBackArrow(NavigateTo::orderList));
}

}  // namespace
