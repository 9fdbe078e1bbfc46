#include <gtest/gtest.h>

#include "domain/checkout/checkout_shown.h"
#include "domain/order/split_figures.h"
#include "domain/payment/split_money_fixture.h"

namespace {

// The table of the demo floor at its card prices (3.5 % over the menu, a
// cash discount of 3.5 %): a Bruschetta the two guests share, a
// Cheeseburger for guest 1 and a Margherita pizza for guest 2, each with an
// added city tax of 2 %, and 10 % off the order at the checkout.
class SeatCheckMoneyTest : public SplitMoneyTest {
 protected:
  void SetUp() override {
    SplitMoneyTest::SetUp();
    localTaxType("t5-city", "City tax", 2, "0");
  }

  void openSharedTable(const QString& id) {
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'cash_discount_percent'")));
    setting("cash_discount_percent", QStringLiteral("3.5"));
    OrderUtils::setPriceIncreaseFactor(1.035);
    TOrder bruschetta = lineOf(id + QStringLiteral("-1"), id, 5.69, 1, QStringLiteral("center"));
    bruschetta.name = QStringLiteral("Bruschetta");
    TOrder burger = lineOf(id + QStringLiteral("-2"), id, 12.94, 1, QStringLiteral("1"));
    burger.name = QStringLiteral("Cheeseburger");
    TOrder pizza = lineOf(id + QStringLiteral("-3"), id, 11.38, 1, QStringLiteral("2"));
    pizza.name = QStringLiteral("Margherita pizza");
    for (TOrder* line : {&bruschetta, &burger, &pizza}) line->t_order_tax = {taxOf(*line, "t5-city", 2, "0")};
    storeOrderOf(id, {bruschetta, burger, pizza});
    load(id);
    const size_t discounted = loadedCount();
    add(UpdateDiscountForDOrderEvent{10, std::nullopt, QStringLiteral("Regular"), std::nullopt});
    spinUntil([&] { return loadedCount() > discounted; });
  }

  // The cash discount rows the payments stored, by the check they name.
  std::map<QString, double> storedCashDiscounts(const QString& id) {
    std::map<QString, double> taken;
    const Json rows =
        account->rows(QStringLiteral("t_order_discount"),
                      QStringLiteral("d_order_id = '%1' AND discount_id = '-1' AND mark_deleted = '0'").arg(id));
    for (const Json& row : rows)
      taken[json::text(row, "comment")] += json::toDouble(json::text(row, "discount_amount"));
    return taken;
  }
};

// Split by guests, each check's discount is the order's percent of its own
// subtotal (the shared line's discount goes with its price share), the
// checks' discounts make the order's, a check's cash discount is what its
// card figure leaves over its cash figure, and a check paid in cash at that
// figure stores that discount and owes nothing on its paper; the other
// check then pays its card figure, in either order.
TEST_F(SeatCheckMoneyTest, EachChecksDiscountIsItsOwnSubtotalsAndItsCashFigureFollows) {
  struct Case {
    const char* name;
    bool cashFirst;
  };
  int n = 0;
  for (const Case& c : {Case{"cash first", true}, Case{"card first", false}}) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("9021") + QString::number(++n);
    openSharedTable(id);
    const Shown whole = shown();
    const DOrder order = bloc->state().aOrderReference->dOrder;
    const double orderDiscount = cents(order.discountsum - order.cashDiscountGiven - order.cashDiscountApplied);
    ASSERT_DOUBLE_EQ(orderDiscount, 3.00);
    ASSERT_DOUBLE_EQ(whole.card, 27.54);

    splitInTwo(true);
    const Shown before = shown();
    ASSERT_EQ(before.checks.size(), 2u);
    double discounts = 0;
    for (const SplitCheck& check : before.checks) {
      SCOPED_TRACE(check.name.toStdString());
      ASSERT_TRUE(check.figures);
      EXPECT_DOUBLE_EQ(check.figures->discount, cents(check.figures->subtotal * 0.10))
          << "subtotal " << check.figures->subtotal;
      discounts = cents(discounts + check.figures->discount);
      EXPECT_DOUBLE_EQ(check.figures->total, check.cardTotal);
      EXPECT_DOUBLE_EQ(cents(check.cashTotal + check.priceDifference), check.cardTotal)
          << "its cash figure and its cash discount make its card figure";
      EXPECT_GT(check.priceDifference, 0);
    }
    EXPECT_DOUBLE_EQ(before.checks[0].figures->subtotal, 15.79);
    EXPECT_DOUBLE_EQ(before.checks[1].figures->subtotal, 14.22);
    EXPECT_DOUBLE_EQ(discounts, orderDiscount) << "the checks' discounts make the order's";
    EXPECT_DOUBLE_EQ(cents(before.checks[0].cardTotal + before.checks[1].cardTotal), whole.card);
    EXPECT_DOUBLE_EQ(cents(before.checks[0].cashTotal + before.checks[1].cashTotal), whole.cash);

    const int cashCheck = c.cashFirst ? 0 : 1;
    std::vector<std::pair<PaymentOutcome, int>> paid;
    for (const int number : {0, 1}) {
      select(number);
      const bool inCash = number == cashCheck;
      paid.emplace_back(pay(inCash, before.checks[number].cashTotal), number);
      ASSERT_TRUE(paid.back().first.stored()) << paid.back().first.failure->message.toStdString();
      load(id);
      if (number == 1) continue;
      const Shown after = shown();
      const SplitCheck& other = after.checks.at(1);
      EXPECT_DOUBLE_EQ(other.cardTotal, before.checks[1].cardTotal) << "the other check keeps its figures";
      EXPECT_DOUBLE_EQ(other.cashTotal, before.checks[1].cashTotal) << "the other check keeps its figures";
      EXPECT_DOUBLE_EQ(other.priceDifference, before.checks[1].priceDifference);
      // The order list's "left to pay" is the stored total less what was paid.
      const AOrder& half = *bloc->state().aOrderReference;
      double paidSoFar = 0;
      for (const TOrderPriceType& row : half.tOrderPriceTypes) paidSoFar = cents(paidSoFar + row.sum.value_or(0));
      EXPECT_DOUBLE_EQ(cents(half.dOrder.totalsum - paidSoFar), before.checks[1].cardTotal)
          << "what the order still owes is the other check's card figure";
    }
    EXPECT_EQ(bloc->state().aOrderReference->dOrder.closed, "1");
    const std::map<QString, double> taken = storedCashDiscounts(id);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_DOUBLE_EQ(cents(taken.begin()->second), before.checks[cashCheck].priceDifference)
        << "the stored cash discount is the check's";

    const AOrder stored = *bloc->state().aOrderReference;
    const std::map<QString, Json> rows = storedPayments();
    for (const auto& [outcome, number] : paid) {
      SCOPED_TRACE(number);
      const bool inCash = number == cashCheck;
      const Json paper = receipt(stored, outcome.paymentId, before.checks[number]);
      const double payment = json::toDouble(json::text(rows.at(outcome.paymentId), "sum"));
      EXPECT_DOUBLE_EQ(payment, inCash ? before.checks[number].cashTotal : before.checks[number].cardTotal);
      EXPECT_DOUBLE_EQ(money(paper, "totalSum"), payment) << paper.dump();
      EXPECT_FALSE(paper.value("isRemainingBalance", true)) << "a check paid in full owes nothing: " << paper.dump();
      const double discount = paper.value("showDiscountSum", false) ? -money(paper, "discountSum") : 0;
      EXPECT_DOUBLE_EQ(discount, before.checks[number].figures->discount) << paper.dump();
      const double cashDiscount = -money(paper, "cashDiscountSum");
      EXPECT_DOUBLE_EQ(cashDiscount, inCash ? before.checks[number].priceDifference : 0) << paper.dump();
      const double added = listedSum(paper["notIncludedTaxes"]);
      EXPECT_DOUBLE_EQ(cents(money(paper, "subtotal") - discount - cashDiscount + added), payment) << paper.dump();
    }
  }
}

// Parts paid in cash take their own cash discounts: the order's percent
// discount is still worked out on the order's prices, not on what the cash
// parts took off, and the whole order's discount stays as it was.
TEST_F(SeatCheckMoneyTest, CashPartsLeaveTheOrdersPercentDiscountAsItWas) {
  const QString id = QStringLiteral("90231");
  openSharedTable(id);
  const CheckoutDiscountSums before = bloc->state().discountSums;
  ASSERT_DOUBLE_EQ(before.orderPercentDiscountSum, 3.00);
  double taken = 0;
  for (const double part : {10.00, 5.00}) {
    SCOPED_TRACE(part);
    const PaymentOutcome paid = pay(true, part);
    ASSERT_TRUE(paid.stored()) << paid.failure->message.toStdString();
    load(id);
    const std::map<QString, double> rows = storedCashDiscounts(id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows.begin()->second, taken) << "the part took a cash discount";
    taken = rows.begin()->second;
    const CheckoutDiscountSums after = bloc->state().discountSums;
    EXPECT_DOUBLE_EQ(after.orderPercentDiscountSum, before.orderPercentDiscountSum);
    EXPECT_DOUBLE_EQ(after.itemsDiscountSum, before.itemsDiscountSum);
  }
}

// The order discount given at the checkout is stored on the order's own
// discount row with what it takes: a percent by its sum, an amount as given.
TEST_F(SeatCheckMoneyTest, TheOrderDiscountsRowHoldsWhatItTakes) {
  struct Case {
    const char* name;
    std::optional<double> percent;
    std::optional<double> amount;
    double stored;
  };
  const std::vector<Case> cases = {{"10 %", 10, std::nullopt, 3.00}, {"2.00", std::nullopt, 2, 2.00}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("90241") + QString::number(++n);
    openSharedTable(id);
    if (!c.percent) {
      const size_t loaded = loadedCount();
      add(UpdateDiscountForDOrderEvent{0, c.amount, QStringLiteral("Regular"), std::nullopt});
      spinUntil([&] { return loadedCount() > loaded; });
    }
    const Json own = account->rows(
        QStringLiteral("t_order_discount"),
        QStringLiteral("d_order_id = '%1' AND t_order_id = '0' AND discount_id <> '-1' AND mark_deleted = '0'")
            .arg(id));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_DOUBLE_EQ(json::toDouble(json::text(own[0], "discount_amount")), c.stored) << own.dump();
  }
}

// The whole order's figures add up to its cash total as to its card total:
// the cash discount shown is all that cash takes off the card price, the
// added city tax on the discount too (27.54 - 26.58 = 0.96, where 3.5 % of
// the discounted 27.01 is 0.95 and the tax on cash prices a cent less).
TEST_F(SeatCheckMoneyTest, TheWholeOrdersFiguresAddUpToItsCashTotal) {
  openSharedTable(QStringLiteral("90251"));
  const NewOrderCheckoutState& s = bloc->state();
  ASSERT_TRUE(s.dOrder && s.totalCardSum && s.totalCashDisplaySum);
  const DOrder& h = *s.dOrder;
  double added = 0;
  for (const auto& [label, amount] : s.includedTaxes) {
    if (!SplitShares::isIncludedLabel(label)) added = cents(added + amount);
  }
  const double card = cents(h.subtotal - s.discountSums.orderDiscountSum + added);
  EXPECT_DOUBLE_EQ(card, *s.totalCardSum);
  EXPECT_DOUBLE_EQ(*s.totalCardSum, 27.54);
  EXPECT_DOUBLE_EQ(*s.totalCashDisplaySum, 26.58);
  EXPECT_DOUBLE_EQ(cents(card - CheckoutShown::orderCashDiscount(s)), *s.totalCashDisplaySum);
}

// A cash part of a check takes the cash discount of what it settles: the
// card price of it, rounded as a price, less the cash. What the check then
// owes on the screen is what the part's paper leaves, and the rest, in cash
// or by card, settles the check with the check's whole cash discount given
// once over the parts.
TEST_F(SeatCheckMoneyTest, ACashPartOfACheckTakesTheDiscountOfWhatItSettles) {
  struct Case {
    const char* name;
    bool restInCash;
  };
  int n = 0;
  for (const Case& c : {Case{"the rest in cash", true}, Case{"the rest by card", false}}) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("90261") + QString::number(++n);
    openSharedTable(id);
    splitInTwo(true);
    const SplitCheck check = shown().checks.at(0);
    ASSERT_GT(check.priceDifference, 0);
    select(0);
    const double part = 5.00;
    const PaymentOutcome one = pay(true, part);
    ASSERT_TRUE(one.stored()) << one.failure->message.toStdString();
    const double settles = cents(part / check.cashTotal * check.cardTotal);
    const double taken = cents(settles - part);
    std::map<QString, double> rows = storedCashDiscounts(id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(cents(rows.begin()->second), taken);

    load(id);
    const SplitCheck after = shown().checks.at(0);
    EXPECT_DOUBLE_EQ(after.cashTotal, cents(check.cashTotal - part)) << "cash owes the rest of its figure";
    EXPECT_DOUBLE_EQ(after.remaining, cents(check.cardTotal - settles)) << "the card the rest of its price";
    EXPECT_DOUBLE_EQ(shown().checks.at(1).cardTotal, check.cardTotal == 0 ? 0 : shown().checks.at(1).cardTotal);
    const Json partPaper = receipt(*bloc->state().aOrderReference, one.paymentId, check);
    EXPECT_DOUBLE_EQ(-money(partPaper, "cashDiscountSum"), taken) << partPaper.dump();
    EXPECT_TRUE(partPaper.value("isRemainingBalance", false)) << partPaper.dump();
    EXPECT_DOUBLE_EQ(money(partPaper, "remainingBalance"), after.cashTotal) << partPaper.dump();

    select(0);
    const PaymentOutcome two = pay(c.restInCash, after.cashTotal);
    ASSERT_TRUE(two.stored()) << two.failure->message.toStdString();
    load(id);
    EXPECT_DOUBLE_EQ(shown().checks.at(0).remaining, 0) << "the check is settled";
    rows = storedCashDiscounts(id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(cents(rows.begin()->second), c.restInCash ? check.priceDifference : taken)
        << "in cash the check's whole cash discount, given once over its parts";
  }
}

}  // namespace
