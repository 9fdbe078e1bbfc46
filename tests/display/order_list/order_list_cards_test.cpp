/*
 * Checks how an order list entry turns into what its card shows: title, tool bar, amounts, payment
 * rows, dish lines, time and buttons. The fixture supplies a plain entry and payment, and flattens
 * results into strings so that a table row can state the expected output. Most tests walk such a
 * table, building a fresh entry for each row and naming the row on failure. The functions under
 * test are called on the class itself and get their rights, settings and current time as
 * arguments, so one row cannot influence the next. Expected texts are exact, trailing spaces
 * included.
 */
#include <gtest/gtest.h>

#include "display/order_list/order_list_printing.h"

#include "core/l10n/app_localizations.h"
#include "display/order_list/order_list_cards.h"


namespace {

class OrderListCardsTest : public ::testing::Test {
 protected:
  // Labels and amounts are compared as English text, so the language is loaded before each test.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // The base is an editable, refundable dine-in order of 30 with no payments. Its parentid of "0"
  // must not count as a parent. Tests change just the fields they are about.
  static SOrderList entry(OrderStatusType status) {
    SOrderList e;
    e.status = status;
    e.canEdit = true;
    e.canRefund = true;
    e.aOrder.dOrder.id = QStringLiteral("70");
    e.aOrder.dOrder.idout = QStringLiteral("12");
    e.aOrder.dOrder.parentid = QStringLiteral("0");
    e.aOrder.dOrder.order_type = DOrderType::tableService;
    e.aOrder.dOrder.totalsum = 30;
    e.aOrder.dOrder.creationdt = QStringLiteral("2026-03-02 09:05:00");
    e.employee.fio = QStringLiteral("Anna");
    return e;
  }

  // Type 2 is named Card and any other type Cash. The bar tests pass the same 2 as the card type
  // id, so the two must stay in step.
  static OrderListPayment payment(const char* type, double sum, double tip = 0, bool reversed = false) {
    OrderListPayment p;
    p.paymentTypeId = QString::fromLatin1(type);
    p.paymentTypeName = p.paymentTypeId == u"2" ? QStringLiteral("Card") : QStringLiteral("Cash");
    p.sum = sum;
    p.tipAmount = tip;
    p.isReversed = reversed;
    return p;
  }

  // Appends "~" to a struck row and "!" to a red one. A struck red ten reads "Cash: $ 10.00 ~!",
  // where the space belongs to the row's own text.
  static QStringList texts(const std::vector<OrderListCardPayment>& rows) {
    QStringList out;
    for (const OrderListCardPayment& row : rows) {
      out << row.text + (row.struck ? QStringLiteral("~") : QString()) + (row.red ? QStringLiteral("!") : QString());
    }
    return out;
  }

  // Keeps the order of the buttons, so a comparison fails on a moved button as well as on a
  // missing one.
  static QStringList labels(const std::vector<OrderListBarButton>& bar) {
    QStringList out;
    for (const OrderListBarButton& b : bar) out << b.label;
    return out;
  }
};

TEST_F(OrderListCardsTest, TheHeaderNamesTheOrderTypeOrARefundAndARefundHasNoToolBar) {
  SOrderList sale = entry(OrderStatusType::closed);
  // The number is idout, 12, and not the id, 70.
  EXPECT_EQ(OrderListCards::title(sale), QStringLiteral("#12 (Dine in)"));
  EXPECT_TRUE(OrderListCards::showsToolBar(sale, true));
  // The second argument can hide the bar on its own, even for an editable sale.
  EXPECT_FALSE(OrderListCards::showsToolBar(sale, false));

  // A refund names the sold order and carries a refund's state or sign; a
  // parent alone, or the "null" a pulled row without the column reads as,
  // makes no refund.
  struct Case {
    const char* what;
    const char* parent;
    const char* closed;
    double total;
    double paid;
    bool refund;
  };
  // A parent needs a second sign beside it: a negative total in the first row, negative payments
  // in the third. The second row has both closed "-2" and a negative total, so it does not show
  // which of them decides. The last row has a parent but positive amounts, and stays a sale.
  const Case cases[] = {
      {"closed refund", "55", "1", -12, -12, true},
      {"refund waiting for its payment", "55", "-2", -12, 0, true},
      {"refund paid back on a positive header", "55", "1", 20, -20, true},
      {"made here without a parent", "", "1", 30, 30, false},
      {"pulled without the column", "null", "1", 18, 18, false},
      {"a parent but sold as any other", "55", "1", 30, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SOrderList e = sale;
    e.aOrder.dOrder.parentid = QString::fromLatin1(c.parent);
    e.aOrder.dOrder.closed = QString::fromLatin1(c.closed);
    e.aOrder.dOrder.totalsum = c.total;
    TOrderPriceType paid;
    paid.sum = c.paid;
    // A paid value of 0 leaves the order without payment rows instead of adding a zero one.
    if (c.paid != 0) e.aOrder.tOrderPriceTypes = {paid};
    EXPECT_EQ(OrderListCards::title(e), c.refund ? QStringLiteral("#12 (Refund)") : QStringLiteral("#12 (Dine in)"));
    EXPECT_EQ(OrderListCards::showsToolBar(e, true), !c.refund);
  }

  SOrderList others = sale;
  // Takes the bar from an ordinary sale although the second argument allows it.
  others.canEdit = false;
  EXPECT_FALSE(OrderListCards::showsToolBar(others, true));
}

// An overpaid order reads what it was overpaid by, not a negative amount.
TEST_F(OrderListCardsTest, LeftToPayReadsAsAnAmountWhateverItsSignAndOnlyOnOpenOrders) {
  struct Case {
    const char* name;
    OrderStatusType status;
    double left;
    bool tips;
    const char* summary;
  };
  // The amount left is taken as given and not worked out from the payments: the unpaid row expects
  // 30.00 although a payment of 20 is attached. An amount of -5 loses its sign, and a closed order
  // gives an empty summary even with tips.
  const Case cases[] = {
      {"unpaid", OrderStatusType::open, 30, false, "Left to pay $ 30.00 of total $ 30.00"},
      {"overpaid by 5", OrderStatusType::open, -5, false, "Left to pay $ 5.00 of total $ 30.00"},
      {"paid", OrderStatusType::open, 0, false, "Left to pay $ 0.00 of total $ 30.00"},
      {"with recorded tips", OrderStatusType::open, 10, true, "Left to pay $ 10.00 of total $ 30.00\nTips: $ 2.00 "},
      {"closed", OrderStatusType::closed, 0, true, ""},
  };
  for (const Case& c : cases) {
    SOrderList e = entry(c.status);
    e.leftToPay = c.left;
    e.hasCardTips = c.tips;
    // The same payments go into each case, so whether the tips line appears depends on hasCardTips
    // and the status, not on the tip of 2 being there.
    e.payments = {payment("2", 20, 2), payment("1", 0)};
    EXPECT_EQ(OrderListCards::summary(e), QString::fromUtf8(c.summary)) << c.name;
  }
}

TEST_F(OrderListCardsTest, PaymentRowsPutPositivesFirstStrikeReversedOnesAndLeaveTheirReversalOut) {
  struct Case {
    const char* name;
    std::vector<OrderListPayment> payments;
    bool hasTips;
    QStringList rows;
  };
  // A reversed pair shows its positive half, struck and red, and drops the negative one. A plain
  // -4 is kept, red but not struck, and moves behind the 20 that came after it. Tips go through
  // the same steps: 3 stays, the reversed 1 is struck and its -1 is dropped. Without hasCardTips
  // the tip of 3 gets no row.
  const Case cases[] = {
      {"a 10 reversed by -10", {payment("1", 10, 0, true), payment("1", -10, 0, true)}, false,
       {"Cash: $ 10.00 ~!"}},
      {"a refund after the sale", {payment("1", -4), payment("2", 20)}, false, {"Card: $ 20.00 ", "Cash: $ -4.00 !"}},
      {"zero rows left out", {payment("1", 0), payment("2", 5)}, false, {"Card: $ 5.00 "}},
      {"tips without a recorded tip", {payment("2", 20, 3)}, false, {"Card: $ 20.00 "}},
      {"recorded tips follow the payments",
       {payment("2", 20, 3), payment("2", 5, 1, true), payment("2", -5, -1, true)},
       true,
       {"Card: $ 20.00 ", "Card: $ 5.00 ~!", "Tips: $ 3.00 ", "Tips: $ 1.00 ~!"}},
  };
  for (const Case& c : cases) {
    SOrderList e = entry(OrderStatusType::closed);
    e.payments = c.payments;
    e.hasCardTips = c.hasTips;
    EXPECT_EQ(texts(OrderListCards::payments(e)), c.rows) << c.name;
  }
}

TEST_F(OrderListCardsTest, LinesKeepTheirFractionShowModifierPricesAboveZeroAndMarkNegativeAndVoidedRows) {
  SOrderList e = entry(OrderStatusType::open);
  TOrder soup;
  soup.name = QStringLiteral("Soup");
  soup.quantity = 2.5;
  TOrder cream;
  cream.name = QStringLiteral("Cream");
  // Its sale sum is the price less the order's and the cash discount.
  cream.price = 1.5;
  // Differs from the price on purpose. Neither 1.29 nor 1.29 + 0.13 = 1.42 may appear on the card,
  // which has to show 1.50.
  cream.salesum = 1.29;
  cream.t_order_tax = {TOrderTax{}};
  cream.t_order_tax.front().tax_amount = 0.13;
  TOrder salt;
  salt.name = QStringLiteral("Salt");
  // The modifiers are copied here, so cream and salt must be filled in beforehand.
  soup.modifiers = {cream, salt};
  TOrder back;
  back.name = QStringLiteral("Tea");
  back.quantity = -1;
  TOrder voided;
  voided.name = QStringLiteral("Cake");
  voided.isVoided = true;
  e.tOrdersToDisplay = {soup, back, voided};

  // The three flags mark a modifier, a negative quantity and a voided row, in that order.
  // Modifiers follow straight after their dish. Salt has no price and so gets no brackets, and
  // rows whose quantity was not set read as 1.
  const std::vector<OrderListCardLine> expected = {
      {QStringLiteral("2.5 * Soup"), false, false, false},
      {QStringLiteral("1 * Cream($ 1.50)"), true, false, false},
      {QStringLiteral("1 * Salt"), true, false, false},
      {QStringLiteral("-1 * Tea"), false, true, false},
      {QStringLiteral("1 * Cake"), false, false, true},
  };
  EXPECT_EQ(OrderListCards::lines(e), expected);
}

TEST_F(OrderListCardsTest, TheDateFollowsTheTimeOnlyForAnotherDayAndAnUnreadableTimeIsNow) {
  // Passing the time in keeps the result the same on whatever day the test runs.
  const QDateTime now(QDate(2026, 3, 2), QTime(12, 0));
  SOrderList today = entry(OrderStatusType::open);
  EXPECT_EQ(OrderListCards::view(today, now, QStringLiteral("HH:mm"), QStringLiteral("en")).when,
            QStringLiteral("09:05 "));
  SOrderList yesterday = today;
  // Less than 13 hours before now, yet the date appears: what counts is the calendar day, not the
  // time passed.
  yesterday.aOrder.dOrder.creationdt = QStringLiteral("2026-03-01 23:10:00");
  EXPECT_EQ(OrderListCards::view(yesterday, now, QStringLiteral("HH:mm"), QStringLiteral("en")).when,
            QStringLiteral("23:10 1 Mar 2026"));
  SOrderList unreadable = today;
  // Cannot be read as a time, so the card falls back to now, 12:00 on the same day, and shows no
  // date. The empty pattern here also gives the English 12-hour form.
  unreadable.aOrder.dOrder.creationdt = QStringLiteral("now()");
  EXPECT_EQ(OrderListCards::view(unreadable, now, QString(), QStringLiteral("en")).when, QStringLiteral("12:00 PM "));
}

// The bars by status, rights and terminal: every view flag on unless a case
// says otherwise.
TEST_F(OrderListCardsTest, EachBarOffersItsButtonsByStatusRightsAndTerminal) {
  struct Case {
    const char* name;
    OrderStatusType status;
    bool isFiscal;
    bool hasTips;
    bool canRefund;
    double cardSum;
    bool useTips;
    bool rights;
    QStringList buttons;
  };
  // Compare neighbouring rows to see each rule. Fiscal removes Reopen from a closed order but not
  // from one with pending tips. Losing canRefund removes the payment refund and void from both,
  // while Partial refund survives for pending tips alone. Recorded tips turn Adjust Tips into
  // Change tips. Without rights Info and Reprint remain, and an open order keeps Pay.
  const Case cases[] = {
      {"open", OrderStatusType::open, false, false, true, 20, true, true,
       {"Info", "Pay", "Remove all", "Reprint"}},
      {"open without rights", OrderStatusType::open, false, false, true, 20, true, false, {"Info", "Pay", "Reprint"}},
      {"pending tips", OrderStatusType::pendingTips, false, false, true, 20, true, true,
       {"Info", "Reopen", "Partial refund", "Refund Payment", "Void payment", "Reprint", "Adjust Tips"}},
      // A fiscal terminal keeps the pending-tips order's reopening.
      {"pending tips, fiscal", OrderStatusType::pendingTips, true, false, true, 20, true, true,
       {"Info", "Reopen", "Partial refund", "Refund Payment", "Void payment", "Reprint", "Adjust Tips"}},
      {"pending tips, refunded already", OrderStatusType::pendingTips, false, false, false, 20, false, true,
       {"Info", "Reopen", "Partial refund", "Reprint"}},
      {"closed", OrderStatusType::closed, false, false, true, 20, true, true,
       {"Info", "Reopen", "Reorder", "Partial refund", "Refund Payment", "Partial void", "Void payment", "Reprint",
        "Adjust Tips"}},
      {"closed, fiscal, tips recorded", OrderStatusType::closed, true, true, true, 20, true, true,
       {"Info", "Reorder", "Partial refund", "Refund Payment", "Partial void", "Void payment", "Reprint",
        "Change tips"}},
      {"closed, no card payment", OrderStatusType::closed, false, false, false, 0, true, true,
       {"Info", "Reopen", "Reorder", "Reprint"}},
      {"closed, tips off", OrderStatusType::closed, false, false, false, 20, false, true,
       {"Info", "Reopen", "Reorder", "Reprint"}},
      {"closed without rights", OrderStatusType::closed, false, false, true, 20, true, false, {"Info", "Reprint"}},
  };
  for (const Case& c : cases) {
    SOrderList e = entry(c.status);
    e.hasCardTips = c.hasTips;
    e.canRefund = c.canRefund;
    // A card sum of 0 means a cash payment of 20 rather than no payment, so that row tests a paid
    // order without a card.
    e.payments = {payment(c.cardSum > 0 ? "2" : "1", c.cardSum > 0 ? c.cardSum : 20)};
    OrderListBarContext context;
    context.isFiscal = c.isFiscal;
    context.useTips = c.useTips;
    context.cardPaymentTypeId = QStringLiteral("2");
    // One value sets all seven view flags, so this table cannot show which flag governs which
    // button. The next test separates the two for tips.
    context.viewReopen = context.viewReorder = context.viewRefund = context.viewVoid = c.rights;
    context.viewAdjustTips = context.viewChangeTips = context.viewRemoveAll = c.rights;
    EXPECT_EQ(labels(OrderListCards::buttons(e, context)), c.buttons) << c.name;
  }
}

TEST_F(OrderListCardsTest, ChangeTipsNeedsItsOwnRightAndAdjustTipsItsOwn) {
  SOrderList e = entry(OrderStatusType::closed);
  // Removes the refund and void buttons, and the rights left unset keep Reopen and Reorder away,
  // so the tip button is the one thing that varies below.
  e.canRefund = false;
  e.payments = {payment("2", 20, 3)};
  OrderListBarContext context;
  context.useTips = true;
  context.cardPaymentTypeId = QStringLiteral("2");
  context.viewAdjustTips = true;
  // Tips are recorded but the right held is the one to adjust, so no tip button appears.
  e.hasCardTips = true;
  EXPECT_EQ(labels(OrderListCards::buttons(e, context)), (QStringList{"Info", "Reprint"}));
  // With both rights held, recorded tips give Change tips alone, not both buttons.
  context.viewChangeTips = true;
  EXPECT_EQ(labels(OrderListCards::buttons(e, context)), (QStringList{"Info", "Reprint", "Change tips"}));
  // The reverse of the first step: nothing recorded and just the right to change, so again no tip
  // button.
  e.hasCardTips = false;
  context.viewAdjustTips = false;
  EXPECT_EQ(labels(OrderListCards::buttons(e, context)), (QStringList{"Info", "Reprint"}));
}

}  // namespace
