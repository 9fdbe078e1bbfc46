/*
 * Checks how PaymentRequests turns an order, or a payment already stored on it, into the
 * TerminalPaymentInfo that the payment flow acts on. A sale starts from the tendered or charged
 * amount, which is rounded and compared with what is owed to give the paid sum, the change and the
 * fully-paid flag. Voids, refunds and tips start from the stored row instead and carry its id, so
 * that the request points back at that payment. PaymentTypeChoice tells which of the voids and
 * refunds count as cash. Rounding reads the shared MoneySettings, so the fixture saves and
 * restores them around each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/money/money_settings.h"
#include "domain/payment/payment_requests.h"

namespace {

using RequestKind = TerminalPaymentInfo::Kind;

class PaymentRequestsTest : public ::testing::Test {
 protected:
  // Amounts round to the default two digits unless a case sets others.
  void SetUp() override {
    // This is a copy, not a reference: the cases write through current(), and TearDown puts the
    // whole object back, so neither digits nor a currency symbol set in one test reach the next.
    saved = MoneySettings::current();
    // With the order settings emptied, no configured digit count applies and amounts round to two
    // places.
    MoneySettings::current().orderSettings = Json();
  }
  void TearDown() override { MoneySettings::current() = saved; }

  MoneySettings saved;

  static AOrder order(double total) {
    AOrder o;
    o.dOrder.id = QStringLiteral("700");
    o.dOrder.totalsum = total;
    return o;
  }

  // Cash total, total and remaining all start at the same figure, so a check built here has no gap
  // between its cash and card price and nothing paid on it yet.
  static SplitCheck check(const char* name, double cashTotal) {
    SplitCheck c;
    c.name = QString::fromLatin1(name);
    c.splitType = QStringLiteral("Split");
    c.cashTotal = cashTotal;
    c.total = cashTotal;
    c.remaining = cashTotal;
    return c;
  }

  // A stored payment of 20.00 of `type` that took a tip of 3.00 on a device.
  static TOrderPriceType stored(const char* type) {
    // The tip sits beside the sum and not inside it: sum and sum_client are both 20, so the row
    // has no change, and the 3.00 is found in tip_amount alone.
    TOrderPriceType p;
    p.id = QStringLiteral("41");
    p.pricetypeid = QString::fromLatin1(type);
    p.sum = 20;
    p.sum_client = 20;
    p.tip_amount = 3;
    p.tip_id = QStringLiteral("t9");
    p.payment_data = QStringLiteral(R"({"payment_device_id":"5"})");
    return p;
  }

  // The sales point's cash type is "1".
  const PaymentTypeChoice types{QStringLiteral("1")};
};

// The guest hands over `tendered` for `owed`: what is paid plus the change is
// what was handed over, each rounded as the order engine rounds.
TEST_F(PaymentRequestsTest, TheChangeRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double tendered, owed;
    double paid, change;
    // True when the tendered amount reaches what is owed, compared after rounding. Zero against
    // zero is expected to be false, so an empty entry can't settle anything.
    bool covers;
  };
  const Case cases[] = {
      {"exact", 12.35, 12.35, 12.35, 0, true},
      {"above: the rest is handed back", 20, 12.35, 12.35, 7.65, true},
      {"below: all of it is paid, nothing back", 10, 12.35, 10, 0, false},
      {"an owed amount beyond the digits is rounded first", 20, 12.346, 12.35, 7.65, true},
      {"an exact tie rounds away from zero", 1, 0.125, 0.13, 0.87, true},
      {"a tendered amount beyond the digits", 20.004, 12.35, 12.35, 7.65, true},
      {"a cent over", 12.51, 12.5, 12.5, 0.01, true},
      {"nothing handed over settles nothing", 0, 0, 0, 0, false},
      {"an owed amount that is not a number", 10, nan, 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Worked through for 20 against 12.346: the owed amount becomes 12.35 first, that is what is
    // paid, and 20 - 12.35 leaves 7.65 of change. Taking the change from the unrounded figure
    // would give 7.654. With an owed amount that is NaN there is nothing to compare with, so the
    // whole 10 is paid, without change and without covering.
    const PaymentRequests::Tender t = PaymentRequests::tender(c.tendered, c.owed);
    EXPECT_DOUBLE_EQ(t.paid, c.paid);
    EXPECT_DOUBLE_EQ(t.change, c.change);
    EXPECT_EQ(t.covers, c.covers);
  }
}

TEST_F(PaymentRequestsTest, TheRoundingFollowsTheConfiguredDigits) {
  // The digit count is given as text, and the fixture's TearDown removes it again. With no
  // decimals, 12.5 owed becomes 13 and a note of 50 leaves 37.
  MoneySettings::current().orderSettings = Json{{"input_decrimal_digits", "0"}};
  const PaymentRequests::Tender t = PaymentRequests::tender(50, 12.5);
  EXPECT_DOUBLE_EQ(t.paid, 13);
  EXPECT_DOUBLE_EQ(t.change, 37);
  // A card amount goes through the same rounding as cash, so both kinds of payment reach the same
  // figure for the same due.
  EXPECT_DOUBLE_EQ(PaymentRequests::card({order(12.5)}, QStringLiteral("2"), 12.5, 12.5).amount, 13);
}

TEST_F(PaymentRequestsTest, CashPaysWhatIsOwedAndCarriesTheChange) {
  struct Case {
    const char* name;
    // Empty means that the order is paid without a split check; a value becomes the cash total of
    // the check attached to the target.
    std::optional<double> checkCash;
    double tendered, due;
    bool changeShown;
    double amount, change;
    // The table expects this when the paid amount reaches the order's due, or when a check is paid
    // with change that was shown first. A check paid exactly, 17.47 against a due of 34.94,
    // reaches neither and stays false.
    bool fullyPaid;
    // What the guest chose to pay of the order. The amount owed is taken from the check's cash
    // total if there is a check, else from this part, else from the due: with a check of 17.47 and
    // a part of 10.79, a note of 20 pays 17.47 and returns 2.53.
    std::optional<double> part = std::nullopt;
  };
  const Case cases[] = {
      {"the whole order with change", std::nullopt, 50, 34.94, true, 34.94, 15.06, true},
      // Chosen items of 10.79 paid with a note of 20: the rest is change.
      {"a part with change", std::nullopt, 20, 34.94, true, 10.79, 9.21, false, 10.79},
      {"a part paid exactly", std::nullopt, 10.79, 34.94, false, 10.79, 0, false, 10.79},
      {"a part that is all that is due", std::nullopt, 40, 34.94, true, 34.94, 5.06, true, 34.94},
      {"a check's own cash total wins over a part", 17.47, 20, 34.94, true, 17.47, 2.53, true, 10.79},
      {"a part of the order", std::nullopt, 20, 34.94, true, 20, 0, false},
      {"a check pays against its own cash total", 17.47, 20, 34.94, true, 17.47, 2.53, true},
      // Without the change shown first, only the order's due settles it.
      {"a check without the change shown", 17.47, 20, 34.94, false, 17.47, 2.53, false},
      {"a check paid exactly", 17.47, 17.47, 34.94, true, 17.47, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two values travel into the request untouched: where to go afterwards, and the flag
    // that comes out as `last`.
    PaymentRequests::For target{order(34.94), std::nullopt, NavigateTo::orderList, true};
    if (c.checkCash) target.check = check("Check 1 of 2", *c.checkCash);
    PaymentRequests::Cash cash;
    cash.typeId = QStringLiteral("1");
    cash.tendered = c.tendered;
    cash.due = c.due;
    cash.totalCashSum = 34.94;
    cash.changeShown = c.changeShown;
    cash.part = c.part;
    const TerminalPaymentInfo r = PaymentRequests::cash(target, cash);
    EXPECT_EQ(r.kind(), RequestKind::cash);
    EXPECT_DOUBLE_EQ(r.amount, c.amount);
    // The fallback of -1 makes a missing change fail even where 0 is expected: a cash request must
    // state its change explicitly.
    EXPECT_DOUBLE_EQ(r.changeAmount.value_or(-1), c.change);
    // This ties the two figures together for each row: 34.94 paid plus 15.06 change is the 50
    // handed over.
    EXPECT_DOUBLE_EQ(r.amount + r.changeAmount.value_or(0), c.tendered);
    EXPECT_EQ(r.isFullyPaid, c.fullyPaid);
    EXPECT_EQ(r.pricetypeid, "1");
    // A new sale has no stored payment to refer to and carries "0"; voids, refunds and tips carry
    // the id of their row.
    EXPECT_EQ(r.paymentId.value_or(""), "0");
    EXPECT_DOUBLE_EQ(r.totalCashSum.value_or(0), 34.94);
    EXPECT_EQ(r.splitCheck.has_value(), c.checkCash.has_value());
    EXPECT_EQ(r.navigateTo, NavigateTo::orderList);
    EXPECT_TRUE(r.last);
    EXPECT_EQ(r.aOrderReference.dOrder.id, "700");
    // The terminal flow's event carries what the request decided.
    const TerminalPaymentRequest event = r.request(std::nullopt);
    EXPECT_DOUBLE_EQ(event.changeAmount, c.change);
    EXPECT_TRUE(event.isCash);
  }
}

// A split into two checks, the first paid cash with change and the second
// card: the two payments put the order's total on it, to the cent.
TEST_F(PaymentRequestsTest, TwoChecksPaidCashAndCardSumToTheOrder) {
  const SplitCheck first = check("Check 1 of 2", 17.47);
  SplitCheck second = check("Check 2 of 2", 17.47);
  second.remaining = 17.47;
  PaymentRequests::Cash cash;
  cash.typeId = QStringLiteral("1");
  cash.tendered = 20;
  cash.due = 34.94;
  cash.changeShown = true;
  const TerminalPaymentInfo byCash = PaymentRequests::cash({order(34.94), first}, cash);
  // The second check is measured against what the cash payment left, 34.94 - 17.47 = 17.47.
  // Subtracting the 20 handed over instead of byCash.amount would count the change of 2.53 as
  // paid.
  const TerminalPaymentInfo byCard = PaymentRequests::card({order(34.94), second}, QStringLiteral("2"),
                                                           second.remaining, 34.94 - byCash.amount);
  // The sum is rounded before the comparison because adding two binary fractions can miss 34.94 by
  // a tiny amount.
  EXPECT_DOUBLE_EQ(PaymentRequests::rounded(byCash.amount + byCard.amount), 34.94);
  EXPECT_EQ(byCash.splitCheck->label(), first.label());
  EXPECT_EQ(byCard.splitCheck->label(), second.label());
  EXPECT_TRUE(byCard.isFullyPaid);
  EXPECT_EQ(byCard.kind(), RequestKind::card);
}

TEST_F(PaymentRequestsTest, CardAndOtherTypesPayTheRoundedAmountThroughTheCardFlow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    // Chooses the function under test: other() when true, card() when false. Both are expected to
    // give a request of the card kind with no change.
    bool other;
    const char* type;
    double amount, due;
    // Differs from the given type in one row: a card payment without a type is sent as "0".
    const char* sentType;
    double sent;
    // Decided on the rounded amount: 12.345 is charged as 12.35 and settles a due of 12.35, while
    // 12.344 becomes 12.34 and does not. An amount of zero settles nothing, even when nothing is
    // due.
    bool fullyPaid;
  };
  const Case cases[] = {
      {"card, the whole due", false, "2", 12.35, 12.35, "2", 12.35, true},
      {"card, a part", false, "2", 12.34, 12.35, "2", 12.34, false},
      {"card, beyond the digits, rounding down", false, "2", 12.344, 12.35, "2", 12.34, false},
      // What settles the due is the amount the card is charged.
      {"card, beyond the digits, rounding to the due", false, "2", 12.345, 12.35, "2", 12.35, true},
      {"card without a card type", false, "", 5, 5, "0", 5, true},
      {"card, an amount that is not a number", false, "2", nan, 12.35, "2", nan, false},
      {"card, nothing", false, "2", 0, 0, "2", 0, false},
      {"another type", true, "7", 12.3456, 12.35, "7", 12.35, true},
      {"a gift card above the due", true, "9", 20, 12.35, "9", 20, true},
      {"another type, a part", true, "7", 5, 12.35, "7", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString type = QString::fromLatin1(c.type);
    PaymentRequests::For target{order(12.35), std::nullopt, NavigateTo::customerScreen};
    const TerminalPaymentInfo r = c.other ? PaymentRequests::other(target, type, c.amount, c.due)
                                          : PaymentRequests::card(target, type, c.amount, c.due);
    EXPECT_EQ(r.kind(), RequestKind::card);
    EXPECT_EQ(r.pricetypeid, c.sentType);
    // NaN compares unequal to everything, itself included, so this row needs its own test instead
    // of an equality check.
    if (std::isnan(c.sent)) {
      EXPECT_TRUE(std::isnan(r.amount));
    } else {
      EXPECT_DOUBLE_EQ(r.amount, c.sent);
    }
    EXPECT_EQ(r.isFullyPaid, c.fullyPaid);
    EXPECT_FALSE(r.isCash);
    EXPECT_DOUBLE_EQ(r.changeAmount.value_or(-1), 0);
    EXPECT_EQ(r.navigateTo, NavigateTo::customerScreen);
  }
}

TEST_F(PaymentRequestsTest, AVoidTakesTheStoredPaymentBackTheWayItCame) {
  struct Case {
    const char* type;
    bool cash;
  };
  // Type "1" is the one `types` names as cash; the others must go back through the terminal,
  // including "7", which is not the card type of these tests either.
  for (const Case c : {Case{"1", true}, Case{"2", false}, Case{"7", false}}) {
    SCOPED_TRACE(c.type);
    const TerminalPaymentInfo r = PaymentRequests::voidPayment(
        {order(20), std::nullopt, NavigateTo::closedOrder}, stored(c.type), types, QStringLiteral("wrong"));
    EXPECT_EQ(r.kind(), RequestKind::voidPayment);
    EXPECT_EQ(r.isCash, c.cash);
    EXPECT_DOUBLE_EQ(r.amount, 20);
    EXPECT_EQ(r.pricetypeid, c.type);
    EXPECT_EQ(r.paymentId.value_or(""), "41");
    EXPECT_EQ(r.paymentData.value_or(""), R"({"payment_device_id":"5"})");
    EXPECT_EQ(r.note.value_or(""), "wrong");
    // A void takes back the whole payment: the tip goes with it and the order is opened again. The
    // amount stays at the 20 of the stored sum, without the tip added.
    EXPECT_TRUE(r.withTips && r.reopenOrder && r.isFullyPaid);
    EXPECT_EQ(r.navigateTo, NavigateTo::closedOrder);
  }
}

TEST_F(PaymentRequestsTest, ARefundGoesBackByTheRoadOfItsPayment) {
  struct Case {
    const char* name;
    const char* type;
    double amount;
    bool withTip;
    bool cash;
    double sent;
    // Expected only if the refund asks for the tip and the payment has one.
    bool tipBack;
  };
  const Case cases[] = {
      {"cash", "1", 20, false, true, 20, false},
      {"card, a part", "2", 7.5, false, false, 7.5, false},
      {"card, the whole with its tip", "2", 20, true, false, 20, true},
      {"another type returns through the terminal", "7", 20, false, false, 20, false},
      {"an amount beyond the digits", "2", 7.499, false, false, 7.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentRequests::Refund refund;
    refund.amount = c.amount;
    refund.withTip = c.withTip;
    const TerminalPaymentInfo r = PaymentRequests::refund({order(20), std::nullopt, NavigateTo::transactions},
                                                          stored(c.type), types, refund);
    EXPECT_EQ(r.kind(), RequestKind::refund);
    EXPECT_EQ(r.isCash, c.cash);
    EXPECT_DOUBLE_EQ(r.amount, c.sent);
    EXPECT_EQ(r.withTips, c.tipBack);
    // The stored tip of 3 is reported in each case, also when it is not given back; withTips alone
    // says whether it returns, so a reader of the request must check that flag first.
    EXPECT_DOUBLE_EQ(r.tipAmount.value_or(0), 3);
    EXPECT_EQ(r.paymentId.value_or(""), "41");
    EXPECT_TRUE(r.isFullyPaid);
  }
  // A payment without a tip has none to give back.
  TOrderPriceType untipped = stored("2");
  // The refund below still asks for the tip, so the false result comes from the payment having
  // none.
  untipped.tip_amount.reset();
  PaymentRequests::Refund whole;
  whole.amount = 20;
  whole.withTip = true;
  EXPECT_FALSE(PaymentRequests::refund({order(20)}, untipped, types, whole).withTips);
}

TEST_F(PaymentRequestsTest, APartRefundReturnsTheRefundOrdersTotalOnItsType) {
  // A refund order holds a negative total. The request takes its size and rounds it, so -7.499
  // becomes 7.5; the sign must not reach the amount.
  AOrder refundOrder = order(-7.499);
  refundOrder.dOrder.id = QStringLiteral("701");
  // The stored payment is of type "2" in both rounds. The type passed in decides between cash and
  // terminal, so a card payment can be returned in cash.
  for (const char* type : {"1", "2"}) {
    SCOPED_TRACE(type);
    const TerminalPaymentInfo r = PaymentRequests::partRefund(
        {refundOrder, std::nullopt, NavigateTo::orderList}, stored("2"), QString::fromLatin1(type), types);
    EXPECT_EQ(r.kind(), RequestKind::partRefund);
    EXPECT_DOUBLE_EQ(r.amount, 7.5);
    EXPECT_EQ(r.pricetypeid, type);
    EXPECT_EQ(r.isCash, QString::fromLatin1(type) == "1");
    EXPECT_EQ(r.paymentId.value_or(""), "41");
    // The request belongs to the refund order "701", while its payment id still names the original
    // payment "41".
    EXPECT_EQ(r.aOrderReference.dOrder.id, "701");
  }
}

TEST_F(PaymentRequestsTest, ATipAdjustGoesToTheTerminalThatHoldsThePayment) {
  TOrderPriceType payment = stored("2");
  // The client handed over 25 for a sum of 20, so the request must come out with a change of 5.
  payment.sum_client = 25;
  PaymentRequests::Tip tip;
  tip.paymentId = QStringLiteral("41");
  // Has more digits than money uses: both the request and the stored row round it to 1.85.
  tip.amount = 1.8525;
  tip.tipId = QStringLiteral("t2");
  tip.signature = QByteArray("sig");
  const TerminalPaymentInfo r =
      PaymentRequests::tipAdjust({order(20), std::nullopt, NavigateTo::tables, true}, payment, tip);
  EXPECT_EQ(r.kind(), RequestKind::tips);
  EXPECT_DOUBLE_EQ(r.tipAmount.value_or(0), 1.85);
  EXPECT_DOUBLE_EQ(r.amount, 20);
  EXPECT_DOUBLE_EQ(r.changeAmount.value_or(0), 5);
  EXPECT_EQ(r.paymentId.value_or(""), "41");
  EXPECT_EQ(r.signature.value_or(QByteArray()), "sig");
  EXPECT_TRUE(r.last);
  // Without a preset a tip on the stored payment is refused, never charged
  // again as a sale.
  tip.tipId.reset();
  EXPECT_EQ(PaymentRequests::tipAdjust({order(20)}, payment, tip).kind(), RequestKind::refused);

  // Built from the tip, which no longer has a preset id here, plus the payment's data and device.
  // The row leaves the sum unset, so it speaks of the tip and not of the paid amount.
  const TOrderPriceType row = PaymentRequests::tipRow(tip, payment.payment_data, QStringLiteral("5"));
  EXPECT_EQ(row.id.value_or(""), "41");
  EXPECT_DOUBLE_EQ(row.tip_amount.value_or(0), 1.85);
  EXPECT_EQ(row.payment_device_id.value_or(""), "5");
  EXPECT_FALSE(row.sum.has_value());
}

TEST_F(PaymentRequestsTest, TheCashTypeByIdOrByTheVantorLayoutsName) {
  // In this mode the name decides and the id is ignored: "1" named "Card" is not cash, while "8"
  // named "CASH" is. Letter case doesn't matter, but a trailing space does.
  const PaymentTypeChoice byName{QStringLiteral("1"), PaymentTypeChoice::CashBy::name};
  struct Case {
    const PaymentTypeChoice* choice;
    const char* id;
    const char* name;
    bool cash;
  };
  // With no cash type configured, an empty id must not match the equally empty setting.
  const PaymentTypeChoice none;
  const Case cases[] = {
      {&types, "1", "Bargeld", true}, {&types, "2", "Cash", false}, {&none, "", "Cash", false},
      {&byName, "8", "Cash", true},   {&byName, "8", "CASH", true}, {&byName, "1", "Card", false},
      {&byName, "8", "Cash ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.name);
    EXPECT_EQ(c.choice->isCash(QString::fromLatin1(c.id), QString::fromLatin1(c.name)), c.cash);
  }
}

TEST_F(PaymentRequestsTest, TheCurrencySymbolComesFromTheMoneySettings) {
  // Without a configured symbol, currentSymbol() falls back to the dollar sign.
  MoneySettings::current().currencySymbol.reset();
  EXPECT_EQ(MoneySettings::currentSymbol(), "$");
  MoneySettings::current().currencySymbol = QStringLiteral("₸");
  EXPECT_EQ(MoneySettings::currentSymbol(), "₸");
}

}  // namespace
