#include <gtest/gtest.h>

#include <algorithm>

#include "core/money/decimal_extension.h"
#include "domain/checkout/part_refund_order.h"
#include "domain/payment/terminal_fixture.h"

namespace {

using S = TerminalBlocStatus;

class TerminalReversalsTest : public TerminalBlocTest {
 protected:
  static QString gatewayData(const char* provider = "netevia") {
    return json::dump(Json{{provider, Json{{"auth", Json{{"paymentDeviceId", "6"}, {"cardType", "VISA"}}}}}});
  }

  // A closed order of 20 paid on the gateway device.
  AOrder paidByCard(const QString& id) {
    return storeOrder(id, 20, {payment(id + QStringLiteral("9"), 20, QStringLiteral("2"), gatewayData(), "6")},
                      QStringLiteral("1"));
  }

  TerminalVoid voidOf(const AOrder& order, const QString& paymentId, bool confirmed) {
    TerminalVoid e;
    e.order = order;
    e.amount = 20;
    e.pricetypeid = QStringLiteral("2");
    e.paymentId = paymentId;
    e.paymentData = gatewayData();
    e.note = QStringLiteral("wrong card");
    e.withTips = true;
    e.paymentDevice = gateway;
    e.isDialogSuccess = confirmed;
    return e;
  }

  size_t sentOf(TransactionType type) const {
    return std::count_if(script->sent.begin(), script->sent.end(),
                         [&](const TerminalData& d) { return d.transactionType == type; });
  }

  SPaymentDevice gateway = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
};

TEST_F(TerminalReversalsTest, AVoidAsksFirstThenWritesTheVoidRowTheAuditRowAndItsReceipt) {
  const AOrder order = paidByCard(QStringLiteral("701"));
  drive(voidOf(order, QStringLiteral("7019"), false), {S::dialog});
  EXPECT_EQ(bloc->state().loadingText.value_or(QString()), "Do you really want to void the payment?");
  EXPECT_TRUE(script->sent.empty());
  EXPECT_TRUE(storedPayments().empty());

  drive(voidOf(order, QStringLiteral("7019"), true), {S::completed, S::failed, S::cancel});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  EXPECT_EQ(sentOf(TransactionType::voidt), 1u);
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(json::text(rows[0], "id"), "7019");
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows[1]["sum"])), -20);
  EXPECT_EQ(json::text(rows[1], "parentid"), "7019");
  EXPECT_EQ(json::text(rows[1], "note"), "wrong card");
  ASSERT_EQ(audit->requests.size(), 1u);
  EXPECT_EQ(audit->requests[0].type, RTableDetailType::voidTransaction);
  EXPECT_EQ(audit->requests[0].reason, QStringLiteral("Sum: ") + DecimalExtension::correctWithMark(20));
  ASSERT_EQ(printing->receipts.size(), 1u);
  EXPECT_DOUBLE_EQ(printing->receipts[0].payment->sum.value_or(0), -20);
  EXPECT_EQ(json::text(orders().order(QStringLiteral("701"))["d_order"], "closed"), "1");
}

TEST_F(TerminalReversalsTest, TwoConfirmationsOfOneVoidReverseThePaymentOnce) {
  const AOrder order = paidByCard(QStringLiteral("702"));
  add(voidOf(order, QStringLiteral("7029"), true));
  drive(voidOf(order, QStringLiteral("7029"), true), {S::completed, S::failed});
  spinUntil([&] { return bloc->state().status == S::completed; });
  QTest::qWait(50);
  add(voidOf(order, QStringLiteral("7029"), true));  // a late third tap
  QTest::qWait(100);
  EXPECT_EQ(sentOf(TransactionType::voidt), 1u);
  int voids = 0;
  for (const Json& row : storedPayments()) voids += json::text(row, "parentid") == "7029";
  EXPECT_EQ(voids, 1);
}

TEST_F(TerminalReversalsTest, AReversalOfARowNotInTheOrderIsRefusedBeforeTheTerminal) {
  const AOrder order = paidByCard(QStringLiteral("703"));
  drive(voidOf(order, QStringLiteral("999"), true), {S::failed, S::completed});
  EXPECT_EQ(bloc->state().error.value_or(QString()), "TOrderPriceType is missing.");
  TerminalRefund refund;
  refund.order = order;
  refund.amount = 20;
  refund.paymentId = QStringLiteral("999");
  refund.paymentData = gatewayData();
  refund.paymentDevice = gateway;
  refund.isDialogSuccess = true;
  drive(refund, {S::failed, S::completed});
  EXPECT_EQ(bloc->state().error.value_or(QString()), "TOrderPriceType is missing.");
  EXPECT_TRUE(script->sent.empty());
}

TEST_F(TerminalReversalsTest, ACashRefundReopensTheOrderWithoutATerminalAndNeverGivesBackMoreThanThePayment) {
  struct Case {
    const char* name;
    double typed;
  };
  int n = 0;
  for (const Case& c : {Case{"the whole payment", 30}, Case{"more than was paid", 45}}) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("71") + QString::number(++n);
    const AOrder order = storeOrder(id, 30, {payment(id + QStringLiteral("9"), 30, QStringLiteral("1"))},
                                    QStringLiteral("1"));
    server.clearRequests();
    TerminalRefund refund;
    refund.order = order;
    refund.isCash = true;
    refund.amount = c.typed;
    refund.pricetypeid = QStringLiteral("1");
    refund.paymentId = id + QStringLiteral("9");
    drive(refund, {S::dialog});
    EXPECT_EQ(bloc->state().loadingText.value_or(QString()), "Do you really want to refund the payment?");
    refund.isDialogSuccess = true;
    drive(refund, {S::completed, S::failed});
    ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
    const std::vector<Json> rows = storedPayments();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows[0]["sum"])), -30);
    EXPECT_EQ(json::text(rows[0], "operation_type"), PriceTypeOperations::stored(PriceTypeOperation::refund));
    EXPECT_EQ(json::text(orders().order(id)["d_order"], "closed"), "0");
  }
  EXPECT_TRUE(script->sent.empty());
}

// An order's list offers a payment's whole sum whatever was given back of
// it before: what the earlier refunds took is never refunded again.
TEST_F(TerminalReversalsTest, ARefundCountsTheRefundsAlreadyMadeAgainstItsPayment) {
  const QString paymentId = QStringLiteral("7319");
  const AOrder order = storeOrder(QStringLiteral("731"), 20, {payment(paymentId, 20, QStringLiteral("1"))},
                                  QStringLiteral("1"));
  auto refundOf = [&](double typed) {
    // Each refund from a checkout of its own, over the order as it is
    // stored with the refunds made before it.
    makeBloc();
    TerminalRefund refund;
    refund.order = order;
    for (const Json& row : storedPayments()) refund.order.tOrderPriceTypes.push_back(TOrderPriceType::fromJson(row));
    refund.isCash = true;
    refund.amount = typed;
    refund.pricetypeid = QStringLiteral("1");
    refund.paymentId = paymentId;
    refund.isDialogSuccess = true;
    return refund;
  };
  auto refunded = [&] {
    std::vector<double> sums;
    for (const Json& row : storedPayments()) sums.push_back(json::toDouble(json::textForm(row["sum"])));
    std::sort(sums.begin(), sums.end());
    return sums;
  };
  drive(refundOf(12.5), {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  drive(refundOf(20), {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  EXPECT_EQ(refunded(), (std::vector<double>{-12.5, -7.5})) << "the rest of the payment, not its whole sum again";
  drive(refundOf(5), {S::failed, S::completed});
  EXPECT_EQ(bloc->state().status, S::failed);
  EXPECT_EQ(bloc->state().error.value_or(QString()), "Refund amount is more than the order sum");
  EXPECT_EQ(refunded(), (std::vector<double>{-12.5, -7.5})) << "nothing left to give back";
  EXPECT_TRUE(script->sent.empty());
}

TEST_F(TerminalReversalsTest, APaymentTakenWithoutADeviceGoesBackWithoutOne) {
  const AOrder voided = storeOrder(QStringLiteral("721"), 20,
                                   {payment(QStringLiteral("7219"), 20, QStringLiteral("33001"))}, QStringLiteral("1"));
  TerminalVoid v = voidOf(voided, QStringLiteral("7219"), true);
  v.pricetypeid = QStringLiteral("33001");
  v.paymentData.reset();
  v.paymentDevice.reset();
  drive(v, {S::completed, S::failed, S::cancel});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();

  const AOrder refunded = storeOrder(QStringLiteral("722"), 20,
                                     {payment(QStringLiteral("7229"), 20, QStringLiteral("33001"))}, QStringLiteral("1"));
  TerminalRefund r;
  r.order = refunded;
  r.amount = 20;
  r.pricetypeid = QStringLiteral("33001");
  r.paymentId = QStringLiteral("7229");
  r.isDialogSuccess = true;
  drive(r, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  EXPECT_EQ(json::text(orders().order(QStringLiteral("722"))["d_order"], "closed"), "0");
  const std::vector<Json> rows = storedPayments();
  const auto reversals = std::count_if(rows.begin(), rows.end(), [](const Json& row) {
    return json::toDouble(json::textForm(row["sum"])) == -20 && json::text(row, "parentid") != "0";
  });
  EXPECT_EQ(reversals, 2);
  EXPECT_TRUE(script->sent.empty());
}

// A refund of some lines goes back on the payment that covered them, closes
// its refund order and prints the guest's paper of it, as a whole refund does.
TEST_F(TerminalReversalsTest, APartRefundClosesItsRefundOrderAndPrintsItsPaper) {
  storeOrder(QStringLiteral("731"), 14.49);
  const RemoteOrderRead open = run(sl<GetRemoteOrder>()->handle(QStringLiteral("731")));
  ASSERT_TRUE(open.order);
  TerminalPaymentCash cash;
  cash.order = *open.order;
  cash.amount = 14.49;
  cash.pricetypeid = QStringLiteral("1");
  drive(cash, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  const RemoteOrderRead paid = run(sl<GetRemoteOrder>()->handle(QStringLiteral("731")));
  ASSERT_TRUE(paid.order);
  ASSERT_EQ(paid.order->tOrderPriceTypes.size(), 1u);
  const TOrderPriceType sale = paid.order->tOrderPriceTypes[0];

  int issued = 0;
  const auto newId = [&issued] { return QStringLiteral("7320") + QString::number(++issued); };
  AOrder refund = partRefundOrder({{QStringLiteral("7311"), 1}}, *paid.order, QStringLiteral("732"), newId);
  ASSERT_EQ(refund.tOrders.size(), 1u);
  OrderMath::CalcArgs calc;
  calc.tOrders = &refund.tOrders;
  run(sl<OrderMath>()->calc(refund.dOrder, calc));
  AddOrderArgs stored;
  stored.dOrder = refund.dOrder;
  stored.tOrders = refund.tOrders;
  ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(stored)).isFailure());
  printing->receipts.clear();
  server.clearRequests();

  TerminalPartRefund back;
  back.order = refund;
  back.order.tOrderPriceTypes = paid.order->tOrderPriceTypes;
  back.amount = -refund.dOrder.totalsum;
  back.pricetypeid = QStringLiteral("1");
  back.isCash = true;
  back.paymentId = sale.id.value_or(QString());
  drive(back, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  EXPECT_DOUBLE_EQ(back.amount, 14.49);
  EXPECT_EQ(json::text(orders().order(QStringLiteral("732"))["d_order"], "closed"), "1");
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows[0]["sum"])), -14.49);
  EXPECT_EQ(json::text(rows[0], "parentid"), sale.id.value_or(QString()));
  ASSERT_EQ(printing->receipts.size(), 1u);
  EXPECT_EQ(printing->receipts[0].orderId, "732");
  ASSERT_TRUE(printing->receipts[0].payment);
  EXPECT_DOUBLE_EQ(printing->receipts[0].payment->sum.value_or(0), -14.49);
  EXPECT_EQ(printing->receipts[0].payment->operation_type, PriceTypeOperation::refund);
}

TEST_F(TerminalReversalsTest, AGatewayTipAfterTheBatchClosedWarnsAndSkipSendsTheRoundedTip) {
  closeBatchOf(QStringLiteral("6"));
  struct Case {
    const char* name;
    AppTerminalTypeProvider provider;
    bool warned;
  };
  int n = 0;
  for (const Case& c : {Case{"netevia", AppTerminalTypeProvider::netevia, true},
                        Case{"kaspi", AppTerminalTypeProvider::kaspi, false}}) {
    SCOPED_TRACE(c.name);
    script->sent.clear();
    const QString id = QStringLiteral("72") + QString::number(++n);
    const AOrder order = paidByCard(id);
    TerminalTips tips;
    tips.order = order;
    tips.amount = 20;
    tips.pricetypeid = QStringLiteral("2");
    tips.tipAmount = 3.333;
    tips.tipId = QStringLiteral("4");
    tips.paymentId = id + QStringLiteral("9");
    tips.paymentData = gatewayData();
    tips.paymentDevice = device(QStringLiteral("6"), c.provider, QStringLiteral("Bar"));
    drive(tips, {S::warningDialog, S::completed, S::failed});
    if (c.warned) {
      EXPECT_EQ(bloc->state().status, S::warningDialog);
      EXPECT_EQ(bloc->state().loadingText.value_or(QString()), "Cannot adjust tip, the shift is already closed");
      EXPECT_EQ(bloc->state().terminalType.value_or(QString()), "netevia");
      EXPECT_TRUE(script->sent.empty());
      tips.isDialogSkip = true;
      drive(tips, {S::completed, S::failed});
    }
    ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
    EXPECT_TRUE(bloc->state().fromTips);
    ASSERT_EQ(script->sent.size(), 1u);
    EXPECT_EQ(script->sent[0].transactionType, TransactionType::addTip);
    EXPECT_DOUBLE_EQ(script->sent[0].tipAmt, 3.33);
  }
}

TEST_F(TerminalReversalsTest, AShiftCloseSkipsTheFailedDeviceAndNeverClosesABatchTwice) {
  useDevices({device(QStringLiteral("11"), AppTerminalTypeProvider::netevia, QStringLiteral("One")),
              device(QStringLiteral("12"), AppTerminalTypeProvider::netevia, QStringLiteral("Two")),
              device(QStringLiteral("13"), AppTerminalTypeProvider::netevia, QStringLiteral("Three"))});
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa","afterPayment":"0"})"));
  script->answers.push_back(ScriptedTerminal::approved(
      AppTerminalTypeProvider::netevia, Json{{"netevia", Json{{"closingBatch", Json{{"total", "10"}}}}}}));
  script->answers.push_back(TerminalResult::failure(AppTerminalTypeProvider::netevia, QStringLiteral("Declined")));

  add(TerminalInit{});
  drive(TerminalCloseShift{}, {S::failed, S::completed});
  const TerminalState failed = bloc->state();
  ASSERT_EQ(failed.status, S::failed);
  EXPECT_EQ(failed.error.value_or(QString()), "Declined");
  EXPECT_TRUE(failed.skipTerminal);
  ASSERT_TRUE(failed.paymentDevice);
  EXPECT_EQ(failed.paymentDevice->id, "12");

  TerminalCloseShift skip;
  skip.skip = {*failed.paymentDevice};
  drive(skip, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  QStringList closed;
  for (const auto& sent : script->sent) closed << sent.paymentDevice->id;
  EXPECT_EQ(closed, (QStringList{"11", "12", "13"}));
  ASSERT_EQ(fiscalCalls.size(), 1u);
  EXPECT_EQ(fiscalCalls[0].operation, TFiscalOperation::zReport);
  EXPECT_EQ(reports->calls, (QStringList{"check:11", "batchReport", "check:13", "batchReport",
                                         "fiscalReport:webKassa", "closeWork"}));
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[states.size() - 2].terminalName.value_or(QString()), "velmarpos");
  EXPECT_EQ(audit->requests.size(), 2u);
}

}  // namespace
