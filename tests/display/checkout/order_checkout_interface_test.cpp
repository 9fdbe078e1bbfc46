/*
 * Drives OrderCheckoutInterface, which answers the checkout's cash, card, other-type, close, void,
 * adjust and refund taps, with recorders in place of the terminal, the dialogs and the navigator.
 * Tests usually get a handler from actions(), tap, and then read what the fixture's recorders
 * collected. The handler holds only pointers to the recorders, so they collect across handlers,
 * and loops over cases clear the lists they count. Paying taps end in a TerminalPaymentInfo
 * request, a manual close ends in the close callback or an alert, and adjust and refund push a
 * route. The last test checks CheckoutFunctions::navigate on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/order_checkout_interface.h"
#include "display/edition_fixture.h"
#include "domain/navigation/checkout_navigation.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/payment_routes.h"
#include "support/temp_profile.h"

namespace {

class OrderCheckoutInterfaceTest : public ::testing::Test {
 protected:
  // Notices and alerts are compared as literal English text. The localizations object is one
  // shared instance, so a language loaded elsewhere would change them.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Wires a new handler to the fixture's recorders, with "1" as the cash type and "2" as the slip
  // type that card taps use. The context holds raw pointers and a callback that captures this, so
  // the handler must not outlive the fixture.
  OrderCheckoutInterface actions(AppInterface edition = AppInterface::velmarpos) {
    OrderCheckoutInterface::Context c;
    c.terminal = &terminal;
    c.dialogs = &dialogs;
    c.navigator = &navigator;
    c.cashId = QStringLiteral("1");
    c.slipId = QStringLiteral("2");
    c.edition = editionFor(edition);
    c.formatPrice = [](double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); };
    c.close = [this] { ++closes; };
    return OrderCheckoutInterface(c);
  }

  // The close tap weighs this total against the payments. Cash and card taps get their due as
  // separate arguments, so a due can differ from the total.
  static AOrder order(double total, std::vector<TOrderPriceType> payments = {}) {
    AOrder o;
    o.dOrder.id = QStringLiteral("500");
    o.dOrder.totalsum = total;
    o.tOrderPriceTypes = std::move(payments);
    return o;
  }

  // A stored payment of the cash type. The first amount is what counts towards the order, the
  // second what the guest handed over; paid(40, 50) is a payment of 40 with 10 of change.
  static TOrderPriceType paid(double sum, double tendered) {
    TOrderPriceType p;
    p.id = QStringLiteral("9");
    p.pricetypeid = QStringLiteral("1");
    p.sum = sum;
    p.sum_client = tendered;
    return p;
  }

  RecordingCheckoutTerminal terminal;
  RecordingCheckoutDialogs dialogs;
  RecordingCheckoutNavigator navigator;
  // Counts runs of the close callback: 1 after a manual close that went through, 0 after one that
  // raised an alert.
  int closes = 0;
};

TEST_F(OrderCheckoutInterfaceTest, CashWithChangeShowsTheChangeAndPaysHoweverTheNoticeCloses) {
  // The arguments after the order are the split check, the tendered amount and the due. 20 against
  // 12.35 leaves 20 - 12.35 = 7.65 of change, and the request carries the 12.35 that stays, not
  // the 20.
  run(actions().onCashTap(order(12.35), std::nullopt, 20, 12.35, 12.35));
  ASSERT_EQ(dialogs.notices, QStringList{"Change|Your Change $7.65"});
  ASSERT_EQ(terminal.requests.size(), 1u);
  const TerminalPaymentInfo& r = terminal.requests[0];
  EXPECT_DOUBLE_EQ(r.amount, 12.35);
  EXPECT_DOUBLE_EQ(r.changeAmount.value_or(-1), 7.65);
  EXPECT_TRUE(r.isFullyPaid);
  EXPECT_TRUE(r.isCash);
  EXPECT_EQ(r.pricetypeid, "1");
  EXPECT_EQ(r.paymentId.value_or(""), "0");
  EXPECT_FALSE(terminal.payHere[0]);
}

// The change notice speaks the interface language.
TEST_F(OrderCheckoutInterfaceTest, TheChangeNoticeIsInTheInterfaceLanguage) {
  const struct {
    const char* language;
    const char* notice;
  } cases[] = {
      {"en", "Change|Your Change $7.65"}, {"es", "Cambio|Su cambio $7.65"}, {"ru", "Сдача|Ваша сдача $7.65"}};
  for (const auto& c : cases) {
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    // The comparison below is with a list of exactly one notice, so the one from the previous
    // language has to go.
    dialogs.notices.clear();
    run(actions().onCashTap(order(12.35), std::nullopt, 20, 12.35, 12.35));
    // The notice is read as UTF-8 because the Russian text does not fit Latin-1.
    EXPECT_EQ(dialogs.notices, QStringList{QString::fromUtf8(c.notice)}) << c.language;
  }
  // Puts the shared instance back to English for tests that run later.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// With a split check the check's cash total is the due: 10 tendered against 8.00 requests 8.00 and
// returns 2.00, though the order's due is 12.35. Below the due the whole tendered sum is
// requested: 10 against 12.35 requests 10, gives no change and does not count as fully paid.
TEST_F(OrderCheckoutInterfaceTest, CashTaps) {
  struct Case {
    const char* name;
    AppInterface edition;
    // Empty when the cash goes towards the whole order. A value makes the loop build a split check
    // with this cash total.
    std::optional<double> checkCashDue;
    double tendered, due;
    bool notice;
    double amount, change;
    bool fullyPaid;
  };
  const Case cases[] = {
      // The Yorv edition's receipt page shows the change: no notice before it.
      {"yorv leaves the change to its receipt page", AppInterface::yorv, std::nullopt, 20, 12.35, false, 12.35,
       7.65, true},
      {"split check: change against its cash due", AppInterface::velmarpos, 8.00, 10, 12.35, true, 8.00, 2.00,
       true},
      {"below the due: no change, not paid up", AppInterface::velmarpos, std::nullopt, 10, 12.35, false, 10,
       0, false},
      {"exact amount", AppInterface::velmarpos, std::nullopt, 12.35, 12.35, false, 12.35, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal.requests.clear();
    dialogs.notices.clear();
    std::optional<SplitCheck> check;
    if (c.checkCashDue) {
      check.emplace();
      check->name = QStringLiteral("Check 1 of 2");
      check->cashTotal = *c.checkCashDue;
    }
    run(actions(c.edition).onCashTap(order(12.35), check, c.tendered, c.due, 12.35));
    EXPECT_EQ(dialogs.notices.size(), c.notice ? 1 : 0);
    ASSERT_EQ(terminal.requests.size(), 1u);
    EXPECT_DOUBLE_EQ(terminal.requests[0].amount, c.amount);
    // The fallback of -1 keeps a missing change amount apart from a change of 0, which two of the
    // cases expect.
    EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(-1), c.change);
    EXPECT_EQ(terminal.requests[0].isFullyPaid, c.fullyPaid);
  }
}

// A page that has no dialogs (the Vantor checkout's) still pays cash with
// change; only the order's due then settles a check.
TEST_F(OrderCheckoutInterfaceTest, CashWithoutDialogsPaysWithoutTheNotice) {
  // Filled by hand and not through actions(), because the dialogs pointer has to stay unset here.
  OrderCheckoutInterface::Context c;
  c.terminal = &terminal;
  c.cashId = QStringLiteral("1");
  c.edition = editionFor(AppInterface::velmarpos);
  SplitCheck check;
  check.name = QStringLiteral("Check 1 of 2");
  check.cashTotal = 8;
  run(OrderCheckoutInterface(c).onCashTap(order(12.35), std::nullopt, 20, 12.35, 12.35));
  // The 10 covers the check's 8 and returns 2, but 8 is below the order's due of 12.35, so the
  // request is not marked fully paid. With dialogs present the same figures are, as the split case
  // in CashTaps shows.
  run(OrderCheckoutInterface(c).onCashTap(order(12.35), check, 10, 12.35, 12.35));
  ASSERT_EQ(terminal.requests.size(), 2u);
  EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(-1), 7.65);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);
  EXPECT_DOUBLE_EQ(terminal.requests[1].amount, 8);
  EXPECT_DOUBLE_EQ(terminal.requests[1].changeAmount.value_or(-1), 2);
  EXPECT_FALSE(terminal.requests[1].isFullyPaid);
  EXPECT_TRUE(dialogs.notices.isEmpty());
}

// One cent short is enough to leave the flag false. A NaN amount never compares as covering the
// due, so its request still goes out but is not marked fully paid.
TEST_F(OrderCheckoutInterfaceTest, CardTapIsFullyPaidOnlyWhenItCoversTheDueAmount) {
  struct Case {
    double amount, due;
    bool fullyPaid;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 12.345 is charged as 12.35: it settles a due of 12.35.
  const Case cases[] = {{12.35, 12.35, true}, {12.34, 12.35, false}, {12.345, 12.35, true}, {nan, 12.35, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    terminal.requests.clear();
    // Called without run(), unlike the cash tap, so the request has to be recorded by the time the
    // call returns.
    actions().onCardTap(order(12.35), c.amount, c.due, {});
    ASSERT_EQ(terminal.requests.size(), 1u);
    EXPECT_EQ(terminal.requests[0].isFullyPaid, c.fullyPaid);
    EXPECT_EQ(terminal.requests[0].pricetypeid, "2");
    EXPECT_FALSE(terminal.requests[0].isCash);
  }
}

TEST_F(OrderCheckoutInterfaceTest, ManualCloseCountsWhatThePaymentsPutTowardsTheOrder) {
  // A cash payment of 40.00 for which the guest handed over 50.00: the change
  // went back, so 10.00 of the 50.00 order is still unpaid.
  actions().onCloseTap(order(50, {paid(40, 50)}));
  EXPECT_EQ(closes, 0);
  // An ASSERT, because the next check indexes the list and would read past its end if no alert had
  // been shown.
  ASSERT_EQ(dialogs.alerts.size(), 1);
  EXPECT_EQ(dialogs.alerts[0], QStringLiteral("Invoice not paid, last invoice ") +
                                   DecimalExtension::correctWithMark(50) + ", paid " +
                                   DecimalExtension::correctWithMark(40) + ", remaining to pay " +
                                   DecimalExtension::correctWithMark(10));
}

// Sales add to the paid sum, voids and refunds take away from it, and the order closes once the
// sum reaches or passes 50. For example 20 + 30 - 20 = 30 leaves 20 to pay, while 50 - 20 + 20 =
// 50 closes.
TEST_F(OrderCheckoutInterfaceTest, ManualCloseNetsVoidsAndRefundsAgainstTheTotal) {
  // Changes only the operation type of an ordinary payment row, so the sign of the amount stays
  // the caller's choice.
  auto reversal = [](PriceTypeOperation operation, double sum) {
    TOrderPriceType row = paid(sum, sum);
    row.operation_type = operation;
    return row;
  };
  const TOrderPriceType voided = reversal(PriceTypeOperation::voidOperation, -20);
  const TOrderPriceType refunded = reversal(PriceTypeOperation::refund, -20);
  // A reversal stored with a positive amount still takes money back.
  const TOrderPriceType voidedUnsigned = reversal(PriceTypeOperation::voidOperation, 20);
  TOrderPriceType noAmount = paid(0, 0);
  // The sum is absent while 50 is still recorded as handed over. The case expects 0 paid, so the
  // tendered amount does not step in for a missing sum.
  noAmount.sum.reset();
  noAmount.sum_client = 50;
  struct Case {
    const char* name;
    std::vector<TOrderPriceType> payments;
    bool closes;
    double paid;
  };
  const Case cases[] = {
      {"exact", {paid(50, 50)}, true, 50},
      {"overpaid", {paid(30, 30), paid(25, 25)}, true, 55},
      {"split into two payments", {paid(20, 20), paid(30, 50)}, true, 50},
      {"a voided payment no longer counts", {paid(20, 20), paid(30, 30), voided}, false, 30},
      {"a refund takes its amount back", {paid(50, 50), refunded}, false, 30},
      {"a void stored unsigned counts against it", {paid(50, 50), voidedUnsigned}, false, 30},
      {"paid again after a void", {paid(50, 50), voided, paid(20, 20)}, true, 50},
      {"a row without an amount adds nothing", {noAmount}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closes = 0;
    dialogs.alerts.clear();
    actions().onCloseTap(order(50, c.payments));
    // The first closes is the fixture's counter, c.closes the outcome the case expects.
    EXPECT_EQ(closes, c.closes ? 1 : 0);
    if (c.closes) {
      EXPECT_TRUE(dialogs.alerts.isEmpty());
      continue;
    }
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // The comma after the figure closes it off, so a longer number that starts with the same
    // digits does not match.
    EXPECT_TRUE(dialogs.alerts[0].contains(", paid " + DecimalExtension::correctWithMark(c.paid) + ","))
        << dialogs.alerts[0].toStdString();
    EXPECT_TRUE(dialogs.alerts[0].endsWith(DecimalExtension::correctWithMark(50 - c.paid)));
  }
}

TEST_F(OrderCheckoutInterfaceTest, VoidOfACashRowRunsWithoutADevice) {
  TOrderPriceType cash = paid(10, 10);
  // The row carries payment data and is still expected to be voided as cash: its type id "1"
  // equals the context's cash id.
  cash.payment_data = QStringLiteral("{}");
  TOrderPriceType card = paid(10, 10);
  card.pricetypeid = QStringLiteral("2");
  actions().onVoidTap(order(10), NavigateTo::orderList, cash, QStringLiteral("wrong"));
  actions().onVoidTap(order(10), NavigateTo::orderList, card);
  ASSERT_EQ(terminal.requests.size(), 2u);
  for (const TerminalPaymentInfo& r : terminal.requests) {
    EXPECT_TRUE(r.isVoid && r.withTips && r.reopenOrder && r.isFullyPaid);
    EXPECT_EQ(r.kind(), TerminalPaymentInfo::Kind::voidPayment);
  }
  EXPECT_TRUE(terminal.requests[0].isCash);
  EXPECT_EQ(terminal.requests[0].note.value_or(""), "wrong");
  EXPECT_FALSE(terminal.requests[1].isCash);
}

// The amount is rounded to cents before it is compared and sent, so 12.3456 becomes 12.35 and
// covers the due. An amount above the due is not cut down to it: 20 against 12.35 is requested as
// 20.
TEST_F(OrderCheckoutInterfaceTest, AnotherPaymentTypeSettlesTheCheckOnlyWhenItCoversIt) {
  struct Case {
    double amount, due;
    double requested;
    bool fullyPaid;
  };
  const Case cases[] = {{12.3456, 12.35, 12.35, true}, {5, 12.35, 5, false}, {20, 12.35, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    terminal.requests.clear();
    actions().onOtherPaymentTap(order(12.35), QStringLiteral("7"), c.amount, c.due, std::nullopt,
                                NavigateTo::tables);
    ASSERT_EQ(terminal.requests.size(), 1u);
    EXPECT_DOUBLE_EQ(terminal.requests[0].amount, c.requested);
    EXPECT_EQ(terminal.requests[0].isFullyPaid, c.fullyPaid);
    EXPECT_EQ(terminal.requests[0].pricetypeid, "7");
    // Type "7" is neither the cash nor the slip id of the context, and the request still has the
    // card kind.
    EXPECT_EQ(terminal.requests[0].kind(), TerminalPaymentInfo::Kind::card);
  }
}

TEST_F(OrderCheckoutInterfaceTest, AdjustAndRefundOpenTheirRoutesWithThePayment) {
  TOrderPriceType card = paid(25, 25);
  // Equals the context's slip id, which is why the refund route's isCard is expected to be true.
  card.pricetypeid = QStringLiteral("2");
  actions().onAdjustTap(order(25, {card}), NavigateTo::transactions, card);
  EXPECT_EQ(navigator.stack.last(), "OrderTipsRoute");
  EXPECT_EQ(navigator.lastArgs<OrderTipsRouteArgs>().tOrderPriceTypeId, "9");
  EXPECT_TRUE(navigator.lastArgs<OrderTipsRouteArgs>().isAdjust);
  actions().onRefundTap(order(25, {card}), NavigateTo::orderList, std::nullopt, card, 25);
  EXPECT_EQ(navigator.stack.last(), "OrderRefundRoute");
  EXPECT_TRUE(navigator.lastArgs<OrderRefundRouteArgs>().isCard);
  EXPECT_DOUBLE_EQ(navigator.lastArgs<OrderRefundRouteArgs>().sum, 25);
}

// The calls are compared in sequence: for an order, the return to table service has to come before
// the new order page is pushed, or that page would be popped again.
TEST_F(OrderCheckoutInterfaceTest, LeavingTheCheckoutByEachTarget) {
  struct Case {
    NavigateTo to;
    QStringList calls;
  };
  const Case cases[] = {
      {NavigateTo::orderList, {"popUntil OrderListRoute"}},
      {NavigateTo::reports, {"popUntil ReportsRoute"}},
      {NavigateTo::transactions, {"popUntil TransactionsRoute"}},
      {NavigateTo::tables, {"popToTableService"}},
      {NavigateTo::closedOrder, {"popToTableService"}},
      {NavigateTo::order, {"popToTableService", "push OrderRoute"}},
      {NavigateTo::customerScreen, {"popUntilRoot"}},
      {NavigateTo::endOfDay, {"replaceAll QuendaEODRoute"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls.join(", ").toStdString());
    // A new recorder for each case, since both the calls and the page stack add up.
    RecordingCheckoutNavigator routes;
    run(CheckoutFunctions::navigate(routes, c.to));
    EXPECT_EQ(routes.calls, c.calls);
    // Replacing all pages leaves one on the stack, so there is nothing to go back to from the end
    // of day.
    if (c.to == NavigateTo::endOfDay) EXPECT_EQ(routes.stack.size(), 1);
    if (c.to == NavigateTo::order) {
      EXPECT_EQ(routes.lastArgs<OrderRouteArgs>().dOrderType, DOrderType::quickOrder);
    }
  }
}

}  // namespace
