/*
 * Follows card and cash payments from the event through the terminal and the cash register to the
 * stored payment, the closed order, the drawer and the paired display. Tests check the states the
 * bloc passed through, what the scripted terminal and the register were asked, and the payment
 * rows on the fake server. A card is approved first and its payment stored second, so several
 * tests disturb the store in between and expect the sale to be neither lost nor written twice. The
 * last test needs no bloc: it checks how a request's markers decide its kind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/payment/terminal_fixture.h"
#include "domain/payment/terminal_payment_info.h"

namespace {

using S = TerminalBlocStatus;

class TerminalPaymentsTest : public TerminalBlocTest {
 protected:
  // Builds a payment of the card type on the virtual device; tests that need the scripted gateway
  // or no device replace that field afterwards. The event takes the order as it is now, so later
  // changes to the caller's order do not reach it.
  TerminalPaymentCard card(const AOrder& order, double amount) {
    TerminalPaymentCard e;
    e.order = order;
    e.amount = amount;
    e.pricetypeid = QStringLiteral("2");
    e.paymentDevice = virtualDevice;
    return e;
  }

  // An order of 100: a line of 80 with a 12.5 % tax and a 12.5 % fee.
  AOrder taxedOrder(const QString& id) {
    taxType("vat", "VAT", 12.5, "0");
    taxType("svc", "Service", 12.5, "1");
    // The server keeps the order as stored here, with its total of 100. The line, taxes and
    // subtotal below are set on the returned copy, which is what the payment event carries.
    AOrder order = storeOrder(id, 100);
    TOrder& line = order.tOrders.front();
    // 12.5 % of 80 is 10, once as tax and once as fee, so 80 + 10 + 10 gives the total of 100.
    line.price = line.sum = line.salesum = 80;
    TOrderTax vat;
    vat.id = QStringLiteral("t1");
    vat.tax_id = QStringLiteral("vat");
    vat.tax_percent = 12.5;
    vat.included = QStringLiteral("0");
    vat.mark_deleted = QStringLiteral("0");
    // Starts as a copy of the tax, so its own percentage has to be set back to 0 below; otherwise
    // the row would count as a tax of 12.5 % as well as a fee.
    TOrderTax fee = vat;
    fee.id = QStringLiteral("t2");
    fee.tax_id = QStringLiteral("svc");
    fee.tax_percent = 0;
    fee.fee_percent = 12.5;
    line.t_order_tax = {vat, fee};
    order.dOrder.subtotal = 80;
    return order;
  }

  SPaymentDevice virtualDevice = device(QStringLiteral("5"), AppTerminalTypeProvider::virtualTerminal,
                                        QStringLiteral("Counter"));
};

TEST_F(TerminalPaymentsTest, APartialCardPaymentSendsItsShareAndTheLastOneIsFiscalised) {
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa","afterPayment":"1"})"));
  AOrder order = taxedOrder(QStringLiteral("501"));
  // Marks where this payment's states begin, so the sequence below is compared without those from
  // the set-up.
  const size_t start = states.size();
  drive(card(order, 30), {S::completed, S::failed, S::cancel});

  EXPECT_EQ(statusesSince(start), (std::vector<S>{S::loading, S::success, S::completed}));
  const TerminalState& done = bloc->state();
  ASSERT_TRUE(done.order);
  ASSERT_EQ(storedPayments().size(), 1u);
  const Json first = storedPayments().front();
  EXPECT_EQ(json::toDouble(json::textForm(first["sum"])), 30);
  EXPECT_EQ(json::text(first, "type_card"), "VISA");
  EXPECT_TRUE(fiscalCalls.empty()) << "30 of 100 settles nothing";

  // Copied, because done refers to the bloc's current state, which the next payment replaces. This
  // order already holds the first 30; the one built at the top does not, so the remaining 70 has
  // to be paid on this one.
  AOrder rest = *done.order;
  drive(card(rest, 70), {S::completed, S::failed, S::cancel});
  EXPECT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  ASSERT_EQ(fiscalCalls.size(), 1u);
  EXPECT_EQ(fiscalCalls[0].operation, TFiscalOperation::sale);
  // The register is given the amount of the payment that settles the order, 70, and not the
  // order's 100.
  EXPECT_DOUBLE_EQ(fiscalCalls[0].amount, 70);
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 2u);
  // The second row's payment data names the register, so the fiscal result is kept with the
  // payment that caused it.
  EXPECT_NE(json::text(rows[1], "payment_data").indexOf(QStringLiteral("webKassa")), -1);
  EXPECT_EQ(bloc->state().order->dOrder.closed, "1");
}

TEST_F(TerminalPaymentsTest, APaymentThatSettlesTheOrderToTheCentIsFiscalised) {
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa","afterPayment":"1"})"));
  // 0.1 + 0.2 is not 0.3 in binary; the order is settled all the same.
  AOrder order = storeOrder(QStringLiteral("503"), 0.3, {payment(QStringLiteral("5031"), 0.1, "2")});
  // In doubles 0.1 + 0.2 is slightly above 0.3, and 0.3 - 0.1 slightly below 0.2. An exact
  // comparison could therefore refuse this payment as more than the open rest, or miss that it
  // settles the order.
  drive(card(order, 0.2), {S::completed, S::failed, S::cancel});
  EXPECT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  ASSERT_EQ(fiscalCalls.size(), 1u);
  EXPECT_DOUBLE_EQ(fiscalCalls[0].amount, 0.2);
}

TEST_F(TerminalPaymentsTest, TheTerminalIsAskedForTheShareOfSubtotalTaxAndFee) {
  SPaymentDevice gateway = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
  AOrder order = taxedOrder(QStringLiteral("502"));
  TerminalPaymentCard event = card(order, 30);
  event.paymentDevice = gateway;
  drive(event, {S::completed, S::failed, S::cancel});
  ASSERT_FALSE(script->sent.empty());
  const TerminalData& auth = script->sent.front();
  EXPECT_EQ(auth.transactionType, TransactionType::auth);
  // 30 of 100 is a share of 0.3: 0.3 × 80 = 24 of the subtotal and 0.3 × 10 = 3 each of tax and
  // fee. The three parts add up to the 30 that is charged.
  EXPECT_DOUBLE_EQ(auth.mainAmt, 30);
  EXPECT_DOUBLE_EQ(auth.subTotal, 24);
  EXPECT_DOUBLE_EQ(auth.taxAmt, 3);
  EXPECT_DOUBLE_EQ(auth.svcAmt, 3);
  // The payment's id is fixed before the terminal is asked and used again for the stored row, so
  // the transaction and the payment can be matched.
  EXPECT_EQ(auth.transactionUniqueId, json::text(storedPayments().front(), "id"));
}

struct RefusalCase {
  const char* name;
  // Gets the order and the amount by reference, so a case can bend either of them, or the session,
  // before the event is built.
  std::function<void(AOrder&, double&)> arrange;
  QString message;
};

TEST_F(TerminalPaymentsTest, ACardPaymentThatMayNotBeTakenNeverReachesTheTerminal) {
  const QString sameIds = QStringLiteral(
      "The payment method of s_automated_point.cashid == 2 and s_automated_point.slipid == 2 must be "
      "different.\nPlease select different payment methods at the point of sale");
  const std::vector<RefusalCase> cases = {
      {"more than the open rest", [](AOrder&, double& amount) { amount = 120; },
       QStringLiteral("The invoice has already been paid, payment is not possible")},
      {"closed by another terminal",
       [this](AOrder& order, double&) {
         // The server has this order closed while the checkout's copy is set back to open below.
         // The refusal can therefore only come from asking the server, not from trusting the copy.
         order = storeOrder(QStringLiteral("612"), 100, {}, QStringLiteral("1"));
         order.dOrder.closed = QStringLiteral("0");
       },
       QStringLiteral("order closed payment not possible")},
      {"the same cash and card types", [this](AOrder&, double&) { session->cash = "2"; },
       sameIds},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case changes the session's cash type; setting it afresh for each case keeps the
    // rows independent of their order.
    session->cash = QStringLiteral("1");
    AOrder order = storeOrder(QStringLiteral("60") + QString::number(++n), 100);
    double amount = 30;
    // Has to run before the event is built, since card() takes over the order and the amount as
    // they are at that time.
    c.arrange(order, amount);
    TerminalPaymentCard event = card(order, amount);
    // Requests for this kind of device are recorded in script, so the empty list below means that
    // the payment was stopped before the terminal.
    event.paymentDevice = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
    script->sent.clear();
    drive(event, {S::failed, S::completed});
    EXPECT_EQ(bloc->state().status, S::failed);
    EXPECT_EQ(bloc->state().error.value_or(QString()), c.message);
    EXPECT_TRUE(script->sent.empty());
    EXPECT_TRUE(storedPayments().empty());
  }
}

TEST_F(TerminalPaymentsTest, AFailedCardPaymentEndsInItsFailureStateWhenThePairedDisplayCannotBeTold) {
  // The paired display's channel is down: telling it of the failure throws,
  // and the payment must still end where the checkout offers a way back.
  socket->closed = true;
  struct Case {
    const char* name;
    std::optional<SPaymentDevice> device;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"refused by the terminal", device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar")),
       true},
      {"no payment device", std::nullopt, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order = storeOrder(QStringLiteral("63") + QString::number(++n), 100);
    // Only the first row gets as far as the terminal. An answer queued for the row without a
    // device would stay unused in the script.
    if (c.refused) {
      TerminalResult refusal;
      refusal.result = TransactionResult::error;
      refusal.provider = AppTerminalTypeProvider::netevia;
      refusal.error = QStringLiteral("DECLINED");
      script->answers.push_back(refusal);
    }
    TerminalPaymentCard event = card(order, 30);
    event.paymentDevice = c.device;
    const size_t before = states.size();
    drive(event, {S::failed, S::completed, S::cancel});
    const std::vector<S> seen = statusesSince(before);
    // Failure has to be reached and, by the next check, also be the state the bloc rests in. A
    // failure that is passed and then replaced would leave the checkout without its way back.
    EXPECT_NE(std::find(seen.begin(), seen.end(), S::failed), seen.end());
    EXPECT_EQ(bloc->state().status, S::failed);
    EXPECT_FALSE(bloc->state().error.value_or(QString()).isEmpty());
    // The terminal's own reason must survive the broken channel. The other row only has to give
    // some message.
    if (c.refused) EXPECT_EQ(bloc->state().error.value_or(QString()), QStringLiteral("DECLINED"));
    EXPECT_TRUE(storedPayments().empty());
  }
}

TEST_F(TerminalPaymentsTest, CashStoresTheAmountDueAndWhatWasHandedOverThenOpensTheDrawer) {
  AOrder order = storeOrder(QStringLiteral("520"), 42.30);
  TerminalPaymentCash cash;
  cash.order = order;
  cash.amount = 42.30;
  // The change is added to the amount due: 42.30 + 7.70 = 50 is stored as what the client handed
  // over, while the payment itself stays at 42.30.
  cash.changeAmount = 7.70;
  cash.pricetypeid = QStringLiteral("1");
  drive(cash, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows[0]["sum"])), 42.30);
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows[0]["sum_client"])), 50);
  EXPECT_EQ(json::text(rows[0], "payment_device_id"), "0");
  // The order of the calls counts: the kitchen run comes before the drawer.
  EXPECT_EQ(printing->calls, (QStringList{"kitchen:520", "drawer"}));
}

TEST_F(TerminalPaymentsTest, ATypeWithoutADevicePaysAtOnceAndTheCardTypeStillNeedsOne) {
  // A voucher: no device of its own, not the card type.
  AOrder order = storeOrder(QStringLiteral("522"), 25);
  TerminalPaymentCard voucher = card(order, 25);
  // Any type other than the card type "2" would do; what matters is that it arrives without a
  // device and is still accepted.
  voucher.pricetypeid = QStringLiteral("33001");
  voucher.paymentDevice.reset();
  drive(voucher, {S::completed, S::failed, S::cancel});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  EXPECT_TRUE(script->sent.empty()) << "no terminal is asked";
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows[0]["sum"])), 25);
  EXPECT_EQ(json::text(rows[0], "pricetypeid"), "33001");
  EXPECT_EQ(json::text(orders().order(QStringLiteral("522"))["d_order"], "closed"), "1");
  EXPECT_EQ(printing->calls.count(QStringLiteral("drawer")), 0) << "the drawer is for cash";

  // The card type still needs its terminal: without one nothing is stored.
  TerminalPaymentCard bare = card(storeOrder(QStringLiteral("523"), 25), 25);
  bare.paymentDevice.reset();
  drive(bare, {S::completed, S::failed, S::cancel});
  EXPECT_EQ(bloc->state().status, S::failed);
  EXPECT_EQ(bloc->state().error.value_or(QString()),
            "To make a payment by card, you need to configure the terminal in the settings");
  // The one row is the voucher's from the first half, so the refused card payment has added
  // nothing.
  EXPECT_EQ(storedPayments().size(), 1u);
}

TEST_F(TerminalPaymentsTest, TheDrawerStaysShutWhenTheCashPaymentIsNotStored) {
  AOrder order = storeOrder(QStringLiteral("521"), 10);
  // Every store fails while this reply is set, so a repeated attempt cannot rescue the payment.
  server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"error", "down"}}, 500);
  TerminalPaymentCash cash;
  cash.order = order;
  cash.amount = 10;
  cash.pricetypeid = QStringLiteral("1");
  drive(cash, {S::completed, S::failed});
  EXPECT_EQ(bloc->state().status, S::failed);
  // Looks for the drawer alone; other printing calls are left open by this test.
  EXPECT_FALSE(printing->calls.contains(QStringLiteral("drawer")));
}

TEST_F(TerminalPaymentsTest, AnApprovedSaleIsStoredOnASecondTryWithoutAskingTheCardAgain) {
  AOrder order = storeOrder(QStringLiteral("530"), 20);
  int refused = 0;
  server.on(QStringLiteral("/api/v1.9/updateOrder"), [&](const RecordedRequest& request) {
    // The counter is compared before it is raised: the first request sees 0 and gets the 503, the
    // second sees 1 and is passed on to the real order handling.
    if (refused++ == 0) return ScriptedReply::ofJson(Json{{"error", "busy"}}, 503);
    return *orders().handle(QStringLiteral("updateOrder"), request.json());
  });
  TerminalPaymentCard event = card(order, 20);
  event.paymentDevice = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
  drive(event, {S::completed, S::failed});
  EXPECT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  // One request to the terminal against two to the server: the store is repeated, the charge is
  // not.
  EXPECT_EQ(script->sent.size(), 1u);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/updateOrder")).size(), 2);
}

// The card is charged once the terminal approves: an answer whose card
// details cannot be read is stored all the same, without a brand.
TEST_F(TerminalPaymentsTest, AnApprovedSaleWhoseAnswerCannotBeReadIsStillStored) {
  AOrder order = storeOrder(QStringLiteral("535"), 20);
  // The provider's entry is a plain text where card details would be looked up, so the answer is
  // approved but cannot be taken apart.
  script->answers.push_back(ScriptedTerminal::approved(AppTerminalTypeProvider::netevia,
                                                       Json{{"netevia", "garbled"}}));
  TerminalPaymentCard event = card(order, 20);
  event.paymentDevice = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
  drive(event, {S::completed, S::failed});
  EXPECT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows.front(), "payment_device_id"), "6");
  // The raw answer goes into the payment data, so the details remain available even though they
  // could not be read.
  EXPECT_NE(json::text(rows.front(), "payment_data").indexOf(QStringLiteral("garbled")), -1);
}

// Reliability: the flow dies between the terminal's approval and the store;
// the next start finds the approval in the request log and records it once.
TEST_F(TerminalPaymentsTest, AnApprovalWhoseStoreNeverFinishedIsRecordedOnceAtTheNextStart) {
  AOrder order = storeOrder(QStringLiteral("540"), 25);
  // Fails each attempt, so the approval stays in the request log with no payment stored for it.
  server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"error", "down"}}, 500);
  TerminalPaymentCard event = card(order, 25);
  drive(event, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::failed);
  EXPECT_TRUE(orders().order(QStringLiteral("540"))["t_order_price_type"].empty());

  // The server has to accept stores again before the recovery runs, or the recovery would meet the
  // same failure.
  server.removeHandler(QStringLiteral("/api/v1.9/updateOrder"));
  bloc.reset();  // the process ends
  makeBloc();
  // Returns how many approvals were recorded. The new bloc shares no memory with the old one, so
  // it can know of the sale only from what was logged.
  EXPECT_EQ(run(bloc->recoverApprovedPayments()), 1);
  const Json stored = orders().order(QStringLiteral("540"));
  ASSERT_EQ(stored["t_order_price_type"].size(), 1u);
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(stored["t_order_price_type"][0]["sum"])), 25);
  EXPECT_EQ(json::text(stored["d_order"], "closed"), "1");

  // A further start finds nothing left to do: the count is 0 and the order still has one payment.
  // Recovering the same approval twice would book the sale twice.
  makeBloc();
  EXPECT_EQ(run(bloc->recoverApprovedPayments()), 0);
  EXPECT_EQ(orders().order(QStringLiteral("540"))["t_order_price_type"].size(), 1u);
}

TEST_F(TerminalPaymentsTest, OnlyThePairedDisplayFinishesTheOrderItWasHanded) {
  // With the display open and a token set, the card payment is handed over and the bloc waits for
  // the display's answer.
  session->displayOpen = true;
  session->displayToken = QStringLiteral("tok-1");
  AOrder order = storeOrder(QStringLiteral("550"), 15);
  drive(card(order, 15), {S::waitCustomerScreen, S::failed});
  ASSERT_EQ(bloc->state().status, S::waitCustomerScreen);
  ASSERT_EQ(socket->sent.size(), 1u);
  EXPECT_EQ(socket->sent[0].status, "for_customer_screen");

  // Order id and sender must both match: the rows get one of them wrong, or leave the sender out,
  // and the bloc has to go on waiting.
  struct Case {
    const char* name;
    QString orderId;
    QString sender;
  };
  for (const Case& c : {Case{"a self-declared sender", "550", "tok-other"}, Case{"another order", "999", "tok-1"},
                        Case{"no sender", "550", ""}}) {
    SCOPED_TRACE(c.name);
    // Nothing should happen, so there is no end state to wait for. The short pause gives the event
    // time to be handled before the status is checked.
    add(TerminalCustomerScreenPayCompleted{c.orderId, c.sender});
    QTest::qWait(50);
    EXPECT_EQ(bloc->state().status, S::waitCustomerScreen);
  }
  drive(TerminalCustomerScreenPayCompleted{QStringLiteral("550"), QStringLiteral("tok-1")},
        {S::customerScreenPayCompleted, S::failed});
  EXPECT_EQ(bloc->state().status, S::customerScreenPayCompleted);
  ASSERT_TRUE(bloc->state().order);
  EXPECT_EQ(bloc->state().order->dOrder.id, "550");
}

TEST_F(TerminalPaymentsTest, InitClearsTheLastFailureAndCancelWithoutAnOperationDoesNothing) {
  AOrder order = storeOrder(QStringLiteral("560"), 10);
  // 50 on an order of 10 is refused, which leaves an error for the init below to clear.
  drive(card(order, 50), {S::failed});
  const size_t before = states.size();
  add(TerminalCancel{});
  QTest::qWait(20);
  // The cancel must not emit any state at all; comparing the count also catches one that repeats
  // the same status.
  EXPECT_EQ(states.size(), before);
  add(TerminalInit{});
  QTest::qWait(20);
  EXPECT_EQ(bloc->state().status, S::initial);
  EXPECT_FALSE(bloc->state().error);
  EXPECT_EQ(bloc->state().loadingText.value_or(QString()), "Please wait");
}

TEST(TerminalPaymentInfoTest, TheFirstMarkerThatHoldsNamesTheRequest) {
  using K = TerminalPaymentInfo::Kind;
  struct Case {
    const char* name;
    std::function<void(TerminalPaymentInfo&)> fill;
    K kind;
  };
  // Rows with two markers fix the order of the checks: refund goes before void, and part refund
  // before cash. A tip needs its preset when it belongs to a stored payment and is refused without
  // it. In the last row payment id "0" still counts as a new payment.
  const std::vector<Case> cases = {
      {"refund and void", [](auto& i) { i.isRefund = i.isVoid = true; }, K::refund},
      {"part refund of cash", [](auto& i) { i.isPartRefund = i.isCash = true; }, K::partRefund},
      {"void", [](auto& i) { i.isVoid = true; }, K::voidPayment},
      {"tip with preset", [](auto& i) { i.tipAmount = 2; i.tipId = "3"; i.paymentId = "9"; }, K::tips},
      {"cash with a tip amount", [](auto& i) { i.tipAmount = 2; i.isCash = true; }, K::cash},
      {"tip of a stored payment without preset", [](auto& i) { i.tipAmount = 2; i.paymentId = "9"; }, K::refused},
      {"new card payment", [](auto& i) { i.amount = 10; }, K::card},
      {"new cash payment", [](auto& i) { i.isCash = true; i.paymentId = "0"; }, K::cash},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object for each row, so that only the markers the row sets differ from the defaults.
    TerminalPaymentInfo info;
    c.fill(info);
    EXPECT_EQ(info.kind(), c.kind);
  }
}

}  // namespace
