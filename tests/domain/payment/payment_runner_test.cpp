/*
 * Runs payments through TerminalPaymentRunner, which drives the terminal bloc and answers one
 * PaymentOutcome per run: the stored order with its payment id, or a failure with a kind and a
 * message. The fixture's script plays the terminal, and the tests compare the outcome with the
 * bloc's state and with the payments that were stored. The later tests call PaymentRows directly,
 * without a bloc: recordSale first writes the sale into the order, then takeFiscal updates both
 * the returned row and the order's copy of it.
 */
#include <gtest/gtest.h>

#include "data/db/dio_client_errors.h"
#include "domain/payment/payment_rows.h"
#include "domain/payment/payment_runner.h"
#include "domain/payment/terminal_fixture.h"

namespace {

using S = TerminalBlocStatus;
using Kind = PaymentFailureKind;

class PaymentRunnerTest : public TerminalBlocTest {
 protected:
  std::shared_ptr<TerminalBloc> shared() {
    // The deleter does nothing because the fixture keeps ownership of the bloc; a normal
    // shared_ptr would delete it a second time. A runner made from this pointer must therefore not
    // outlive the fixture's bloc.
    return std::shared_ptr<TerminalBloc>(bloc.get(), [](TerminalBloc*) {});
  }

  // Without a device the run still starts and has to end as a noDevice failure, which is how the
  // failure table uses the empty optional.
  PaymentRun cardRun(const AOrder& order, double amount, std::optional<SPaymentDevice> on) {
    PaymentRun r;
    r.payment.aOrderReference = order;
    r.payment.amount = amount;
    r.payment.pricetypeid = session->slip;
    r.device = std::move(on);
    return r;
  }

  SPaymentDevice gateway = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
};

TEST_F(PaymentRunnerTest, ARunAnswersTheOrderAsThePaymentStoredIt) {
  TerminalPaymentRunner runner(shared());
  const AOrder order = storeOrder(QStringLiteral("801"), 20);
  const PaymentOutcome outcome = run(runner.run(cardRun(order, 20, gateway)));

  ASSERT_TRUE(outcome.stored()) << outcome.failure->message.toStdString();
  ASSERT_TRUE(outcome.order);
  EXPECT_EQ(outcome.order->dOrder.closed, "1");
  ASSERT_EQ(outcome.order->tOrderPriceTypes.size(), 1u);
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 1u);
  // The id in the outcome, the one in the stored payment and the one on the returned order have to
  // be the same, or a later void or refund would look for a payment that isn't there.
  EXPECT_EQ(outcome.paymentId, json::text(rows.front(), "id"));
  EXPECT_EQ(outcome.order->tOrderPriceTypes.front().id, outcome.paymentId);
  EXPECT_FALSE(outcome.onCustomerDisplay);
}

// Each way a payment fails ends its run with its kind and the words that
// go with it, stores nothing and leaves the flow where a retry can start:
// the same request run again is paid.
TEST_F(PaymentRunnerTest, EachFailureEndsTheRunWithItsKindAndARetryPays) {
  struct Case {
    const char* name;
    // Prepares the terminal script just before the run: `answers` holds a result the device
    // returns, `raises` an exception thrown in place of one. The case without a device queues
    // nothing, as a leftover entry would be used up by its retry.
    std::function<void()> arrange;
    bool withDevice;
    Kind kind;
    QString message;
    S status;
  };
  const QString noDevice = AppLocalizations::instance().text(u"terminalScreenHintsNoDevice");
  const std::vector<Case> cases = {
      {"declined",
       [this] {
         script->answers.push_back(
             TerminalResult::failure(AppTerminalTypeProvider::netevia, QStringLiteral("Declined")));
       },
       true, Kind::declined, QStringLiteral("Declined"), S::failed},
      {"cancelled on the device",
       [this] { script->answers.push_back(TerminalResult::failure(AppTerminalTypeProvider::netevia)); }, true,
       Kind::cancelled, QString(), S::cancel},
      {"no device", [] {}, false, Kind::noDevice, noDevice, S::failed},
      {"time-out",
       [this] {
         script->raises.push_back(std::make_exception_ptr(RequestTimeoutException(QStringLiteral("/pay"))));
       },
       true, Kind::timeOut, RequestTimeoutException::text(), S::failed},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The retry of the case before has stored a payment. Clearing the recorded requests lets the
    // counts below, none and then one, speak for this case alone.
    server.clearRequests();
    TerminalPaymentRunner runner(shared());
    const AOrder order = storeOrder(QStringLiteral("81") + QString::number(++n), 20);
    c.arrange();
    const PaymentOutcome failed =
        run(runner.run(cardRun(order, 20, c.withDevice ? std::optional(gateway) : std::nullopt)));
    // Stops here if the payment went through, since the lines after it read through `failure`.
    ASSERT_FALSE(failed.stored());
    EXPECT_EQ(failed.failure->kind, c.kind);
    EXPECT_TRUE(failed.failure->message.contains(c.message)) << failed.failure->message.toStdString();
    EXPECT_FALSE(failed.order);
    EXPECT_EQ(bloc->state().status, c.status);
    EXPECT_TRUE(storedPayments().empty());

    // The bloc is not reset in between, so this shows that the failed state itself accepts a new
    // start. The gateway is passed in each case, also where the first run had no device.
    const PaymentOutcome retried = run(runner.run(cardRun(order, 20, gateway)));
    EXPECT_TRUE(retried.stored());
    EXPECT_EQ(storedPayments().size(), 1u);
  }
}

TEST_F(PaymentRunnerTest, AFlowThatFailsBeforeTheTerminalEndsTheRunAsAnError) {
  TerminalPaymentRunner runner(shared());
  AOrder order = storeOrder(QStringLiteral("821"), 20, {}, QStringLiteral("1"));
  // Only the copy given to the runner says open. The expected message still speaks of a closed
  // order, so the refusal can't come from this copy and must rest on the order as it was stored.
  order.dOrder.closed = QStringLiteral("0");
  const PaymentOutcome outcome = run(runner.run(cardRun(order, 20, gateway)));
  ASSERT_FALSE(outcome.stored());
  EXPECT_EQ(outcome.failure->kind, Kind::error);
  EXPECT_EQ(outcome.failure->message, "order closed payment not possible");
  // The refusal has to come before anything reaches the device; otherwise the card could be
  // charged for an order that takes no payment.
  EXPECT_TRUE(script->sent.empty());
}

// A payment waiting for the customer display stays open until the screen
// leaves it; meanwhile the runner takes no second run.
TEST_F(PaymentRunnerTest, ARunLeftByItsScreenEndsCancelledAndRefusesASecondMeanwhile) {
  session->displayOpen = true;
  TerminalPaymentRunner runner(shared());
  const AOrder order = storeOrder(QStringLiteral("831"), 20);
  std::optional<PaymentOutcome> first;
  // The lambda needs a name and must stay in scope: the coroutine reaches its captures through the
  // lambda object, so calling a temporary one would leave them dangling once the coroutine is
  // suspended.
  auto waiting = [&]() -> QCoro::Task<> { first = co_await runner.run(cardRun(order, 20, gateway)); };
  QCoro::Task<> pending = waiting();
  // The second run may only start when the first is truly waiting; before this status the test
  // would depend on timing.
  spinUntil([&] { return bloc->state().status == S::waitCustomerScreen; });
  EXPECT_FALSE(first);

  const PaymentOutcome second = run(runner.run(cardRun(order, 20, gateway)));
  ASSERT_FALSE(second.stored());
  EXPECT_EQ(second.failure->kind, Kind::error);
  // The refused run must not finish or disturb the one still waiting.
  EXPECT_FALSE(first);

  runner.abandon();
  // Checked with no event loop turn after abandon(), so the waiting run has to be completed within
  // that call.
  ASSERT_TRUE(first);
  ASSERT_FALSE(first->stored());
  EXPECT_EQ(first->failure->kind, Kind::cancelled);
  EXPECT_TRUE(storedPayments().empty());
}

// What a sale writes into its order, whichever machine took it.
TEST(PaymentRowsTest, ASaleRowCarriesItsAmountsAndClosesThePaidOrder) {
  struct Case {
    const char* name;
    double amount;
    double change;
    double tip;
    double tipStored;
    Json data;
    QString deviceId;
    // What the guest handed over, amount plus change: 25 + 7.65 = 32.65. The tip is left out, as
    // the first row shows, where it stays at 25.
    double sumClient;
    std::optional<QString> brand;
    bool closes;
  };
  const Json sale{{"netevia", Json{{"sale", Json{{"Brand", "VISA"}, {"paymentDeviceId", "6"}}}}}};
  const std::vector<Case> cases = {
      {"card settling the order, with a tip", 25, 0, 2.004, 2, sale, QStringLiteral("6"), 25, QStringLiteral("VISA"),
       true},
      {"cash with change", 25, 7.65, 0, 0, Json(), QString(), 32.65, std::nullopt, true},
      {"part of the order", 10, 0, 0, 0, sale, QStringLiteral("6"), 10, QStringLiteral("VISA"), false},
      // The card is charged by then: an answer the reader cannot make out
      // names no brand rather than losing the payment.
      {"an unreadable answer", 25, 0, 0, 0, Json{{"netevia", "garbled"}}, QStringLiteral("6"), 25, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order;
    order.dOrder.id = QStringLiteral("90");
    order.dOrder.totalsum = 25;
    order.dOrder.order_type = DOrderType::kiosk;
    order.dOrder.last_action_dt = QStringLiteral("2026-01-15 11:00:00");
    // Two lines, so that closing is seen to mark each line as printed and a part payment to mark
    // none.
    order.tOrders.resize(2);
    SaleRowArgs args;
    args.id = QStringLiteral("901");
    args.pricetypeid = QStringLiteral("2");
    args.amount = c.amount;
    args.change = c.change;
    args.tip = c.tip;
    args.tipId = QStringLiteral("t1");
    // A null value leaves paymentData unset, and the row is then expected to have no payment data
    // at all, not the text of a null.
    if (!c.data.is_null()) args.paymentData = c.data;
    args.deviceId = c.deviceId;

    // Returns the row and also appends a copy to the order; the checks below look at both.
    const TOrderPriceType row = PaymentRows::recordSale(order, args, 2);
    ASSERT_EQ(order.tOrderPriceTypes.size(), 1u);
    EXPECT_EQ(order.tOrderPriceTypes.front().id, "901");
    EXPECT_EQ(row.orderid, "90");
    EXPECT_EQ(row.operation_type, PriceTypeOperation::sale);
    EXPECT_DOUBLE_EQ(row.sum.value_or(-1), c.amount);
    EXPECT_DOUBLE_EQ(row.sum_client.value_or(-1), c.sumClient);
    EXPECT_DOUBLE_EQ(row.tip_amount.value_or(-1), c.tipStored);
    EXPECT_EQ(row.tip_id, "t1");
    EXPECT_EQ(row.payment_device_id, c.deviceId.isEmpty() ? QStringLiteral("0") : c.deviceId);
    EXPECT_EQ(row.type_card, c.brand);
    EXPECT_EQ(row.payment_data.has_value(), !c.data.is_null());
    EXPECT_EQ(order.dOrder.closed, c.closes ? "1" : "0");
    EXPECT_EQ(order.dOrder.dtclose, c.closes ? "now()" : "");
    // Closing the order clears the last action time that was set above, while a part payment of 10
    // out of 25 leaves it in place.
    EXPECT_EQ(order.dOrder.last_action_dt.has_value(), !c.closes);
    for (const TOrder& line : order.tOrders) EXPECT_EQ(line.printed, c.closes ? 1 : 0);
  }
}

TEST(PaymentRowsTest, TheCashRegistersReceiptGoesOnTheRowAndTheOrdersCopy) {
  AOrder order;
  order.dOrder.id = QStringLiteral("91");
  order.dOrder.totalsum = 10;
  SaleRowArgs args;
  args.id = QStringLiteral("911");
  args.amount = 10;
  args.paymentData = Json{{"netevia", Json{{"sale", Json::object()}}}};
  TOrderPriceType row = PaymentRows::recordSale(order, args, 2);

  FiscalResult none;
  // A success without data: the register accepted the sale but gave no receipt, so the row must
  // keep what the terminal answered.
  none.result = TransactionKassaResult::success;
  PaymentRows::takeFiscal(order, row, none);
  EXPECT_EQ(row.payment_data, json::dump(*args.paymentData)) << "no receipt keeps the terminal's answer";

  FiscalResult receipt = none;
  // The receipt arrives together with the terminal's answer under one object. That object becomes
  // the row's payment data, so it has to contain both parts.
  receipt.data = Json{{"netevia", Json{{"sale", Json::object()}}}, {"fiscal", Json{{"receipt", "F-1"}}}};
  PaymentRows::takeFiscal(order, row, receipt);
  EXPECT_NE(row.payment_data.value_or(QString()).indexOf(QStringLiteral("F-1")), -1);
  // recordSale gave the order its own copy, so updating `row` alone would leave the order without
  // the receipt.
  EXPECT_EQ(order.tOrderPriceTypes.front().payment_data, row.payment_data);
}

}  // namespace
