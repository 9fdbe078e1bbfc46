#include <gtest/gtest.h>

#include <vector>

#include "display/checkout/vantor/vantor_checkout_rules.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

namespace VantorRules = VantorCheckoutRules;

// Keys typed one after another into one field.
QStringList vantorTyped(const QStringList& keys, int digits, QString text = QString(), bool first = true) {
  QStringList shown;
  for (const QString& key : keys) {
    text = VantorRules::enterKey(text, key, digits, first);
    shown << text;
  }
  return shown;
}

TOrder vantorCheckoutRulesLine(const QString& id, double price, double quantity = 1,
                  const QString& parent = QStringLiteral("0")) {
  TOrder line;
  line.id = id;
  line.price = price;
  line.quantity = quantity;
  line.parentid = parent;
  return line;
}

TOrderTax vantorCheckoutRulesTax(double amount, bool deleted) {
  TOrderTax tax;
  tax.tax_amount = amount;
  tax.mark_deleted = deleted ? QStringLiteral("1") : QStringLiteral("0");
  return tax;
}

TOrderPriceType vantorPayment(const QString& type, double sum, double tip = 0, const QString& tipId = {}) {
  TOrderPriceType row;
  row.pricetypeid = type;
  row.sum = sum;
  row.tip_amount = tip;
  if (!tipId.isEmpty()) row.tip_id = tipId;
  return row;
}

}  // namespace

// Cash-register entry: digits come in from the right, in exact decimals.
TEST(VantorCheckoutEntryTest, KeysBuildTheAmountFromTheRight) {
  struct Case {
    const char* name;
    QStringList keys;
    int digits;
    QStringList shown;
  };
  const std::vector<Case> cases = {
      {"two decimals",
       {"5", "2", "3", "0", "00", "1"},
       2,
       {"0.05", "0.52", "5.23", "52.30", "5230.00", "52300.01"}},
      {"clear and zero", {"7", "00", "C", "0", "4"}, 2, {"0.07", "7.00", "", "", "0.04"}},
      {"three decimals", {"5"}, 3, {"0.005"}},
      {"backspace on empty", {"⌫"}, 2, {""}},
      {"backspace", {"5", "2", "⌫"}, 2, {"0.05", "0.52", "0.5"}},
      {"first double zero", {"00", "7"}, 2, {"0.00", "0.07"}},
      // Whole amounts: digits append, zeros multiply.
      {"no decimals", {"5", "7", "0", "00"}, 0, {"5", "57", "570", "57000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(vantorTyped(c.keys, c.digits), c.shown) << c.name;
}

// A quick-cash or split amount leaves the first-key flag as it was.
TEST(VantorCheckoutEntryTest, AnAmountPutInDoesNotUseUpTheFirstKey) {
  EXPECT_EQ(vantorTyped({"5"}, 2, QStringLiteral("20.00"), true), QStringList{"0.05"});
  EXPECT_EQ(vantorTyped({"5"}, 2, QStringLiteral("20.00"), false), QStringList{"200.05"});
  // A text that is no number: zeros leave it, a digit starts from 0.
  EXPECT_EQ(vantorTyped({"0", "3"}, 2, QStringLiteral("x"), false), (QStringList{"x", "0.03"}));
}

TEST(VantorCheckoutQuickCashTest, LabelsCarryTheMarkerAndBlankKeysTakeNothing) {
  EXPECT_EQ(VantorRules::quickCashLabels({13, 15, 20, 50}, 2), (QStringList{"$13.00", "$15.00", "$20.00"}));
  EXPECT_EQ(VantorRules::quickCashLabels({13, 15}, 2), (QStringList{"$13.00", "$15.00", "$0"}));
  EXPECT_EQ(VantorRules::quickCashLabels({}, 0), (QStringList{"$0", "$0", "$0"}));
  EXPECT_EQ(VantorRules::quickCashEntry(QStringLiteral("$20.00")), "20.00");
  EXPECT_TRUE(VantorRules::quickCashEntry(QStringLiteral("$0")).isEmpty());
  EXPECT_TRUE(VantorRules::quickCashEntry(QString()).isEmpty());
}

// The amounts the partial-payment screen opens with.
TEST(VantorCheckoutCashStepTest, CashCoversWhatIsDueAndNeverLeavesANegativeRest) {
  struct Case {
    double tendered, due, total, shownTendered, remaining;
  };
  const std::vector<Case> cases = {
      {0, 30, 30, 30, 0},   // nothing entered pays what is due
      {50, 30, 30, 50, 0},  // more than due: the rest is change
      {50, 40, 40, 50, 0},  // 100 with 60 paid: 40 due
      {20, 32.4, 32.4, 20, 12.4}, {32.4, 32.4, 32.4, 32.4, 0},
  };
  for (const Case& c : cases) {
    const VantorRules::CashStep step = VantorRules::cashStep(c.tendered, c.due);
    EXPECT_DOUBLE_EQ(step.total, c.total) << c.tendered << " on " << c.due;
    EXPECT_DOUBLE_EQ(step.tendered, c.shownTendered) << c.tendered << " on " << c.due;
    EXPECT_DOUBLE_EQ(step.remaining, c.remaining) << c.tendered << " on " << c.due;
  }
}

TEST(VantorCheckoutOptionsTest, PaymentTypesGoTwoToARowWithoutCard) {
  const auto names = [](std::vector<QString> types) {
    NewOrderCheckoutState state;
    for (size_t i = 0; i < types.size(); ++i)
      state.payments.push_back(STypesPayment{QString::number(i + 1), types[i]});
    QStringList shown;
    for (const VantorRules::PaymentTypeButton& b : VantorRules::paymentTypeButtons(state)) {
      shown << b.name + (b.wide ? QStringLiteral("*") : QString()) +
                   (b.left ? QStringLiteral("<") : QString());
    }
    return shown;
  };
  EXPECT_EQ(names({"Card", "Cash", "Gift"}), (QStringList{"Cash<", "Gift"}));
  EXPECT_EQ(names({"card", "A", "B", "C", "D", "E"}), (QStringList{"A<", "B", "C<", "D", "E*<"}));
  EXPECT_TRUE(names({"CARD"}).isEmpty());
}

TEST(VantorCheckoutFiguresTest, BalanceDueTakesPaymentsAndTheCashDiscountOff) {
  NewOrderCheckoutState state;
  AOrder order;
  order.dOrder.totalsum = 80;
  order.dOrder.cashDiscountSum = 5;
  state.aOrderReference = order;
  state.paidSum = 30;
  state.totalDueSum = 50;
  VantorRules::Figures f = VantorRules::figuresOf(state);
  EXPECT_DOUBLE_EQ(f.balanceDue, 45);
  EXPECT_FALSE(f.fullyPaid);
  state.paidSum = 90;
  f = VantorRules::figuresOf(state);
  EXPECT_DOUBLE_EQ(f.balanceDue, 0);
  EXPECT_TRUE(f.fullyPaid);
}

// A closed order is veiled unless a card payment of the sales point's card
// type still takes a tip.
TEST(VantorCheckoutVeilTest, OnlyAnOpenTipKeepsAClosedOrderEditable) {
  struct Case {
    const char* name;
    QString closed;
    std::vector<TOrderPriceType> rows;
    bool veiled;
  };
  const std::vector<Case> cases = {
      {"open", "0", {vantorPayment("1", 10)}, false},
      {"closed, cash only", "1", {vantorPayment("1", 10)}, true},
      {"closed, card tipped", "1", {vantorPayment("2", 10, 1, "5")}, true},
      {"closed, card open for a tip", "1", {vantorPayment("1", 5), vantorPayment("2", 10, 0, "0")}, false},
      {"closed, other type with tip 0", "1", {vantorPayment("3", 10, 0, "0")}, true},
  };
  for (const Case& c : cases) {
    AOrder order;
    order.dOrder.closed = c.closed;
    order.tOrderPriceTypes = c.rows;
    EXPECT_EQ(VantorRules::veiled(order, QStringLiteral("2")), c.veiled) << c.name;
  }
}

TEST(VantorCheckoutSplitTest, ATileEntersWhatItShows) {
  EXPECT_DOUBLE_EQ(VantorRules::splitShare(10, 3, 2), 3.33);
  EXPECT_DOUBLE_EQ(VantorRules::splitShare(40, 2, 2), 20);
  EXPECT_DOUBLE_EQ(VantorRules::splitShare(10, 3, 0), 3);
}

TEST(VantorCheckoutSectionTest, SumsFollowTheLinesTaxesAndPayments) {
  struct Case {
    const char* name;
    std::vector<bool> deleted;  // one tax row of 1.00 per entry on line "1"
    double tax, removed, total;
    bool struck;
  };
  const std::vector<Case> cases = {
      {"no taxes", {}, 0, 0, 12, false},
      {"all deleted", {true, true}, 2, 2, 12, true},
      {"some deleted", {true, false}, 2, 1, 13, false},
      {"none deleted", {false, false}, 2, 0, 14, false},
  };
  for (const Case& c : cases) {
    AOrder order;
    TOrder line = vantorCheckoutRulesLine("1", 10);
    for (bool d : c.deleted) line.t_order_tax.push_back(vantorCheckoutRulesTax(1, d));
    order.tOrders = {line, vantorCheckoutRulesLine("2", 0), vantorCheckoutRulesLine("3", 1, 2, "2")};
    const VantorRules::Section s = VantorRules::sectionOf(order, 0, QStringLiteral("1"));
    // The priced modifier of the free line counts.
    EXPECT_DOUBLE_EQ(s.subtotal, 12) << c.name;
    EXPECT_DOUBLE_EQ(s.tax, c.tax) << c.name;
    EXPECT_DOUBLE_EQ(s.removedTax, c.removed) << c.name;
    EXPECT_EQ(s.taxStruck, c.struck) << c.name;
    EXPECT_DOUBLE_EQ(s.total, c.total) << c.name;
  }
  // Payments: the balance is what is left, the cash row only its own type,
  // the tip the rows' tips.
  AOrder order;
  order.tOrders = {vantorCheckoutRulesLine("1", 50)};
  order.dOrder.discountsum = 5;
  order.tOrderPriceTypes = {vantorPayment("1", 10), vantorPayment("2", 10, 1.5)};
  const VantorRules::Section s = VantorRules::sectionOf(order, 20, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(s.total, 45);
  EXPECT_DOUBLE_EQ(s.balanceDue, 25);
  EXPECT_DOUBLE_EQ(s.cashPayment, 10);
  EXPECT_DOUBLE_EQ(s.tip, 1.5);
}

// The order's stored tax was worked out before its 2.00 discount; the
// engine taxes what the line sells for after it, and the header's total is
// made of that. The summary under the lines and the balance say the same.
TEST(VantorCheckoutSectionTest, TheSummaryAndTheBalanceBothFollowTheEnginesWorkedLines) {
  TOrder stored = vantorCheckoutRulesLine("1", 14.5, 2.5);
  stored.t_order_tax = {vantorCheckoutRulesTax(3.63, true), vantorCheckoutRulesTax(0.73, false)};
  TOrder worked = stored;
  worked.t_order_tax[1].tax_amount = 0.69;  // 2 % of 34.25
  NewOrderCheckoutState state;
  AOrder order;
  order.tOrders = {stored};
  order.dOrder.discountsum = 2;
  order.dOrder.totalsum = 34.94;
  state.aOrderReference = order;
  state.paidSum = 0;
  const VantorRules::Section before = VantorRules::sectionOf(order, VantorRules::sectionSums(state), 0, "1");
  EXPECT_DOUBLE_EQ(before.balanceDue, 34.98) << "no worked lines yet: the stored ones";
  state.itemsWithTaxes = {worked};
  const VantorRules::Section s = VantorRules::sectionOf(order, VantorRules::sectionSums(state), 0, "1");
  EXPECT_DOUBLE_EQ(s.subtotal, 36.25);
  EXPECT_DOUBLE_EQ(s.removedTax, 3.63);
  EXPECT_NEAR(s.total, 34.94, 1e-9);
  EXPECT_DOUBLE_EQ(s.balanceDue, 34.94);
  EXPECT_DOUBLE_EQ(s.balanceDue, VantorRules::figuresOf(state).balanceDue);
}

TEST(VantorCheckoutComputedTotalTest, LinesTaxesAndDiscounts) {
  AOrder order;
  TOrder line = vantorCheckoutRulesLine("1", 4, 2.5);
  line.t_order_tax.push_back(vantorCheckoutRulesTax(1, false));
  order.tOrders = {line};
  order.dOrder.discountsum = 2;
  order.dOrder.cashDiscountSum = 0.5;
  EXPECT_DOUBLE_EQ(VantorRules::computedTotal(order, false), 8.5);
  EXPECT_DOUBLE_EQ(VantorRules::computedTotal(order, true), 7.5);
}

TEST(VantorCheckoutPanelTest, SentLinesGroupByTheTimeOfDayTheyWereSent) {
  const auto sent = [](const QString& id, const QString& dt) {
    TOrder line = vantorCheckoutRulesLine(id, 1);
    line.printed = 1;
    line.dt = dt;
    return line;
  };
  const std::vector<TOrder> lines = {sent("a", "2026-04-02 12:01:05"), vantorCheckoutRulesLine("u", 1),
                                     sent("b", "2026-04-02 12:03:10"), sent("c", "2026-04-03 12:01:05"),
                                     sent("d", "12:03:10")};
  QStringList shown;
  for (const auto& [time, group] : VantorRules::groupByPrintTime(lines)) {
    QStringList ids;
    for (const TOrder& line : group) ids << line.id;
    shown << time + "=" + ids.join(',');
  }
  EXPECT_EQ(shown, (QStringList{"12:01:05=a,c", "12:03:10=b,d"}));
}

TEST(VantorCheckoutPanelTest, TheFooterAndTheWaiter) {
  NewOrderCheckoutState state;
  AOrder order;
  order.dOrder.totalsum = 20;
  order.dOrder.employeeid = QStringLiteral("7");
  state.aOrderReference = order;
  state.paidSum = 10;
  EXPECT_FALSE(VantorRules::footerOf(state).closeCheck);
  EXPECT_TRUE(VantorRules::footerOf(state).done);
  state.paidSum = 20;
  const VantorRules::Footer paid = VantorRules::footerOf(state);
  EXPECT_TRUE(paid.receipt && paid.refund && paid.adjust && paid.closeCheck && paid.done);

  SEmployee waiter;
  waiter.id = QStringLiteral("7");
  waiter.fio = QStringLiteral("Ann");
  EXPECT_EQ(VantorRules::waiterName(order.dOrder, {waiter}, QStringLiteral("Me")), "Ann");
  waiter.id = QStringLiteral("8");
  EXPECT_EQ(VantorRules::waiterName(order.dOrder, {waiter}, QStringLiteral("Me")), "Me");
}

// The review reads the quantity with its fraction and prices it so.
TEST(VantorCheckoutPanelTest, TheCheckReviewCountsFractionalQuantities) {
  TOrder weighed = vantorCheckoutRulesLine("1", 4, 2.5);
  weighed.name = QStringLiteral("Cheese");
  TOrder plain = vantorCheckoutRulesLine("2", 3);
  for (const char* name : {"Salt", "Ice", "Lemon"}) {
    TOrder modifier = vantorCheckoutRulesLine(QString(), 0, 1, QStringLiteral("2"));
    modifier.name = QString::fromLatin1(name);
    plain.modifiers.push_back(modifier);
  }
  const std::vector<VantorRules::ReviewLine> review = VantorRules::reviewLines({weighed, plain});
  ASSERT_EQ(review.size(), 2u);
  EXPECT_EQ(review[0].quantity, "2.5");
  EXPECT_DOUBLE_EQ(review[0].amount, 10);
  EXPECT_TRUE(review[0].modifiers.isEmpty());
  EXPECT_EQ(review[1].modifiers, (QStringList{"Salt", "Ice", "Lemon"}));
  EXPECT_DOUBLE_EQ(VantorRules::reviewTotal(review), 13);
  EXPECT_DOUBLE_EQ(VantorRules::reviewTotal(VantorRules::reviewLines({})), 0);
}

TEST(VantorCheckoutPartialTest, ChangeAndRestOfACashPayment) {
  struct Case {
    double total, tendered, remaining;
    bool restShown, changeShown;
    double change, amount;
  };
  const std::vector<Case> cases = {
      {32.4, 50, 0, false, true, 17.6, 32.4},
      {32.4, 20, 12.4, true, false, 0, 20},
      {32.4, 32.4, 0, false, false, 0, 32.4},
      // A total beyond the cents: what is paid and the change add up to what was handed over.
      {32.404, 50, 0, false, true, 17.6, 32.4},
  };
  for (const Case& c : cases) {
    const VantorRules::Partial p = VantorRules::partialOf(c.total, c.tendered, c.remaining);
    EXPECT_EQ(p.remainingShown, c.restShown) << c.tendered;
    EXPECT_EQ(p.changeShown, c.changeShown) << c.tendered;
    EXPECT_DOUBLE_EQ(p.change, c.change) << c.tendered;
    EXPECT_DOUBLE_EQ(p.amount, c.amount) << c.tendered;
  }
}
