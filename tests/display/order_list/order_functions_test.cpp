#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/edition_fixture.h"
#include "display/order_list/order_functions.h"
#include "domain/order_list/order_list_reasons.h"
#include "domain/order/transfer_order_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "support/temp_profile.h"

namespace {

// Grants or refuses every check and keeps the rights asked for.
class OrderFunctionsPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    // Names are noted before the answer is given, so refused checks show up in the list as well. A
    // call with several rights adds one entry for each.
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    // The callback runs before the coroutine returns its answer, and a refusal skips it.
    if (grant && options.method) options.method();
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
};

// Answers with what the test queued and records every request.
class OrderFunctionsRecorder : public OrderFunctionsView {
 public:
  // Returns a copy, so one queued reason serves repeated calls. An empty optional stands for a
  // dialog left without a choice, which is different from an empty string.
  QCoro::Task<std::optional<QString>> pickVoidReason() override { co_return std::optional<QString>(reason); }
  QCoro::Task<std::optional<double>> enterRefundAmount() override { co_return std::optional<double>(amount); }
  QCoro::Task<> alert(QString title, QString text, QString button) override {
    // The parts are joined with a bar so that one comparison covers them all. An empty part shows
    // as two bars in a row, as in the transfer question.
    alerts << title + u'|' + text + u'|' + button;
    co_return;
  }
  QCoro::Task<bool> confirm(QString title, QString text, QString dismiss, QString accept) override {
    confirms << title + u'|' + text + u'|' + dismiss + u'|' + accept;
    co_return confirmAnswer;
  }
  QCoro::Task<> startTerminal(TerminalPaymentInfo info) override {
    terminal.push_back(std::move(info));
    co_return;
  }
  QCoro::Task<> openTips(TipsRoute route) override {
    tips.push_back(std::move(route));
    co_return;
  }
  QCoro::Task<> openOrder(OrderRoute route) override {
    orders.push_back(std::move(route));
    co_return;
  }
  QCoro::Task<> pickEmployee(DOrder header) override {
    pickers << header.id;
    co_return;
  }
  QCoro::Task<> openTransferTables() override {
    ++transferTables;
    co_return;
  }
  void pushToTableService() override { ++tableService; }

  std::optional<QString> reason = QStringLiteral("Wrong card");
  // Starts without a value, so a flow that asks for an amount gets none until a test queues one.
  std::optional<double> amount;
  bool confirmAnswer = true;
  QStringList alerts, confirms, pickers;
  std::vector<TerminalPaymentInfo> terminal;
  std::vector<TipsRoute> tips;
  std::vector<OrderRoute> orders;
  int transferTables = 0;
  int tableService = 0;
};

class OrderFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    payment.id = QStringLiteral("p1");
    payment.pricetypeid = QStringLiteral("2");
    payment.sum = 20;
    payment.tip_amount = 3;
    payment.tip_id = QStringLiteral("0");
    payment.payment_data = QStringLiteral("{\"ref\":\"A1\"}");
    order.dOrder.id = QStringLiteral("500");
    order.dOrder.objectid = QStringLiteral("11");
    // The row is a copy. Tests that later change the type of payment alter the argument they pass,
    // while the row inside the order keeps type 2.
    order.tOrderPriceTypes = {payment};
    transfer = std::make_unique<TransferOrderBloc>();
    // The callbacks capture the fixture, not its values, so a new card type or edition set in
    // mid-test applies to the next call without building the functions again.
    functions = std::make_unique<OrderFunctions>(OrderFunctions::Services{
        .accessPin = pin,
        .view = view,
        .reasons = reasons,
        .transfer = transfer.get(),
        .cashTypeId = [] { return QStringLiteral("1"); },
        .cardTypeId = [this] { return cardType; },
        .edition = [this]() -> const Edition& { return editionFor(edition); },
        .readOrder = [this](QString id) -> QCoro::Task<std::optional<AOrder>> {
          // Noted before the id is compared, so reads of an unknown order are counted too.
          reads << id;
          if (id != order.dOrder.id) co_return std::nullopt;
          co_return std::optional<AOrder>(stored);
        },
    });
  }

  // Queues the amount and runs one whole refund. It overwrites view->amount each time, so a test
  // of the missing amount has to call the flow directly.
  void refund(double amount) {
    view->amount = amount;
    run(functions->quendaShowRefundDialog(order, NavigateTo::transactions, [this] { ++done; }, payment));
  }

  std::shared_ptr<OrderFunctionsPin> pin = std::make_shared<OrderFunctionsPin>();
  std::shared_ptr<OrderFunctionsRecorder> view = std::make_shared<OrderFunctionsRecorder>();
  std::shared_ptr<OrderListReasons> reasons = std::make_shared<OrderListReasons>();
  // Declared before functions, which holds a plain pointer to it. Members are destroyed in reverse
  // order, so the pointer's target outlives its user.
  std::unique_ptr<TransferOrderBloc> transfer;
  std::unique_ptr<OrderFunctions> functions;
  TOrderPriceType payment;
  AOrder order;
  QString cardType = QStringLiteral("2");
  // The server's copy of order 500.
  AOrder stored;
  QStringList reads;
  AppInterface edition = AppInterface::quenda;
  int done = 0;
};

TEST_F(OrderFunctionsTest, RefundAmountIsCheckedAgainstWhatIsLeftOfThePayment) {
  // The limit is sum plus tip, 20 + 3 = 23. One cent above it and zero are both turned down, each
  // with its own message.
  refund(23.01);
  refund(0);
  EXPECT_EQ(view->alerts,
            (QStringList{"Error|Refund amount must be less than sum of payment amount, tips and svc|Accept",
                         "Error|Refund amount must be not zero|Accept"}));
  EXPECT_TRUE(view->terminal.empty());

  // Exactly the limit is allowed, so the comparison must not refuse equal amounts.
  refund(23.00);
  ASSERT_EQ(view->confirms.size(), 1);
  EXPECT_EQ(view->confirms[0], QStringLiteral("Warning|You are going to refund the payment. Are you positive?|Cancel|OK"));
  ASSERT_EQ(view->terminal.size(), 1u);
  // Refers into the recorder's vector, which may move its elements when the next request is added.
  // Read it before running another refund.
  const TerminalPaymentInfo& sent = view->terminal[0];
  EXPECT_TRUE(sent.isRefund);
  EXPECT_FALSE(sent.isVoid);
  EXPECT_FALSE(sent.isCash);
  EXPECT_DOUBLE_EQ(sent.amount, 23.00);
  EXPECT_EQ(sent.paymentId, QStringLiteral("p1"));
  EXPECT_EQ(sent.paymentData, payment.payment_data);
  EXPECT_EQ(sent.navigateTo, NavigateTo::transactions);
  // One call for three attempts: the two refused amounts never reach the callback.
  EXPECT_EQ(done, 1);
  // The right is asked on each attempt, also on the two whose amount is then refused.
  EXPECT_EQ(pin->asked, QStringList(3, QStringLiteral("pos.order.refund_payment")));

  // An earlier refund of 15 leaves 8 of payment and tip.
  TOrderPriceType earlier;
  // A refund is tied to its payment by parentid and carries a negative sum. The limit becomes 20 +
  // 3 - 15 = 8. The 23.00 sent above does not count, because the recorder adds no row to the
  // order.
  earlier.id = QStringLiteral("p2");
  earlier.parentid = QStringLiteral("p1");
  earlier.sum = -15;
  order.tOrderPriceTypes.push_back(earlier);
  EXPECT_DOUBLE_EQ(OrderFunctions::refundLimit(order, payment), 8);
  // Same edge as before at the reduced limit: 8.01 sends nothing and the count stays at 1, while 8
  // adds the second request.
  refund(8.01);
  EXPECT_EQ(view->terminal.size(), 1u);
  refund(8);
  EXPECT_EQ(view->terminal.size(), 2u);
}

TEST_F(OrderFunctionsTest, RefundNeedsItsRightTheCardTypeAndTheConfirmation) {
  pin->grant = false;
  refund(5);
  // A refused right ends the flow without an alert from the view.
  EXPECT_TRUE(view->alerts.isEmpty());

  pin->grant = true;
  // No amount entered ends the flow quietly, unlike a zero amount, which raises an alert.
  view->amount = std::nullopt;
  run(functions->quendaShowRefundDialog(order, NavigateTo::orderList, [this] { ++done; }, payment));
  view->confirmAnswer = false;
  refund(5);
  EXPECT_TRUE(view->terminal.empty());
  // Covers three ways out at once: right refused, no amount, confirmation declined. None of them
  // may call back.
  EXPECT_EQ(done, 0);

  view->confirmAnswer = true;
  // With everything else granted, an empty card type alone stops the request, and the user is told
  // through an alert.
  cardType.clear();
  refund(5);
  EXPECT_TRUE(view->terminal.empty());
  ASSERT_FALSE(view->alerts.isEmpty());
  EXPECT_TRUE(view->alerts.last().contains(QStringLiteral("slipid")));

  // A cash payment is refunded as cash once the card type is known.
  cardType = QStringLiteral("2");
  // Matches the id the fixture gives as the cash type. The order's own row still says 2, so isCash
  // must come from the payment passed in.
  payment.pricetypeid = QStringLiteral("1");
  refund(5);
  ASSERT_EQ(view->terminal.size(), 1u);
  EXPECT_TRUE(view->terminal[0].isCash);
  // One of another type goes back through the terminal that took it.
  payment.pricetypeid = QStringLiteral("7");
  refund(5);
  ASSERT_EQ(view->terminal.size(), 2u);
  EXPECT_FALSE(view->terminal[1].isCash);
}

TEST_F(OrderFunctionsTest, VoidAsksAReasonAndSendsThePaymentRow) {
  struct Case {
    std::optional<QString> typeId;
    const char* sentType;
    bool cash;
  };
  // Covers cash, card and a payment without a type. The last is sent with an empty type and is not
  // treated as cash.
  const Case cases[] = {{QStringLiteral("1"), "1", true}, {QStringLiteral("2"), "2", false}, {std::nullopt, "", false}};
  for (const Case& c : cases) {
    payment.pricetypeid = c.typeId;
    // Emptied for each case so that index 0 is the request just made.
    view->terminal.clear();
    run(functions->quendaShowVoidDialog(order, NavigateTo::orderList, [this] { ++done; }, payment));
    ASSERT_EQ(view->terminal.size(), 1u);
    const TerminalPaymentInfo& sent = view->terminal[0];
    EXPECT_EQ(sent.pricetypeid, QString::fromLatin1(c.sentType));
    EXPECT_EQ(sent.isCash, c.cash);
    EXPECT_TRUE(sent.isVoid && sent.withTips && sent.reopenOrder && sent.last);
    EXPECT_FALSE(sent.isRefund);
    // A void sends the sum and the tip apart, 20 and 3, whereas a refund compares its amount with
    // the two together.
    EXPECT_DOUBLE_EQ(sent.amount, 20);
    EXPECT_EQ(sent.tipAmount, 3.0);
    EXPECT_EQ(sent.note, QStringLiteral("Wrong card"));
  }
  EXPECT_EQ(done, 3);

  // First a missing reason with the right granted, then a reason with the right refused. Either
  // one stops the void before the terminal, and done stays at 3.
  view->reason = std::nullopt;
  view->terminal.clear();
  run(functions->quendaShowVoidDialog(order, NavigateTo::orderList, [this] { ++done; }, payment));
  pin->grant = false;
  view->reason = QStringLiteral("x");
  run(functions->quendaShowVoidDialog(order, NavigateTo::orderList, [this] { ++done; }, payment));
  EXPECT_TRUE(view->terminal.empty());
  EXPECT_EQ(done, 3);
  EXPECT_EQ(pin->asked.last(), QStringLiteral("pos.order.void_payment"));
}

TEST_F(OrderFunctionsTest, TipTransferWaiterAndReorder) {
  // The third argument says whether tips are in use. When it is false the flow ends in an alert,
  // though the right has been asked by then, as the list at the end shows.
  run(functions->adjustTip(order, payment, false));
  EXPECT_EQ(view->alerts,
            QStringList{"Tip settings|Parameter 'tip.use' is off. Please turn it on in Settings (General)|Deny"});
  // Takes effect at once, since the edition is looked up through a callback.
  edition = AppInterface::yorv;
  run(functions->adjustTip(order, payment, true, true, NavigateTo::transactions));
  ASSERT_EQ(view->tips.size(), 1u);
  EXPECT_EQ(view->tips[0].paymentId, QStringLiteral("p1"));
  EXPECT_TRUE(view->tips[0].isFromTransactions);
  EXPECT_EQ(view->tips[0].navigateTo, NavigateTo::transactions);
  // With the fourth argument false the closed order is opened in place of the tips page, and it
  // returns to the order list even though transactions was passed.
  run(functions->adjustTip(order, payment, true, false, NavigateTo::transactions));
  ASSERT_EQ(view->orders.size(), 1u);
  EXPECT_TRUE(view->orders[0].isClosed);
  EXPECT_EQ(view->orders[0].navigateTo, NavigateTo::orderList);

  EXPECT_TRUE(run(functions->changeEmployee(order)));
  EXPECT_EQ(view->pickers, QStringList{QStringLiteral("500")});

  // A source with id 0 and no name set. The transfer still starts, and its table reads "No name".
  SObjectWithOrderId none;
  none.id = QStringLiteral("0");
  run(functions->transferOrder(order, none));
  EXPECT_EQ(view->confirms.last(), QStringLiteral("Do you really want to transfer the order?||No|Yes"));
  ASSERT_TRUE(transfer->state().fromTable);
  EXPECT_EQ(transfer->state().fromTable->name, QStringLiteral("No name"));
  EXPECT_TRUE(transfer->state().navigateToOrderList);
  EXPECT_EQ(view->transferTables, 1);

  // An empty name still reorders and leaves the reason ending in a space after "by".
  EXPECT_TRUE(run(functions->reorderOrder(order, QString())));
  EXPECT_EQ(view->tableService, 1);
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Reordered by "));
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::reorder);

  // Both flows report the refusal as false, and the picker count stays at the one from the granted
  // call.
  pin->grant = false;
  EXPECT_FALSE(run(functions->changeEmployee(order)));
  EXPECT_FALSE(run(functions->reorderOrder(order, QStringLiteral("Anna"))));
  EXPECT_EQ(view->pickers.size(), 1);
  // Lists the checks in call order. The last two are the refused ones, and all three tip calls
  // appear, including the one that only raised an alert.
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.adjust_tips", "pos.order.adjust_tips", "pos.order.adjust_tips",
                                      "pos.order.change_employee", "pos.order.change_table", "pos.order.reorder",
                                      "pos.order.change_employee", "pos.order.reorder"}));
}

TEST_F(OrderFunctionsTest, TransactionsReadTheOrderAfreshAndSkipAVanishedOne) {
  // The two copies differ in the note alone, so the note tells which of them reached the view. The
  // calls below get just the header and must fetch the rest.
  stored = order;
  stored.dOrder.note = QStringLiteral("server copy");
  DOrder header = order.dOrder;
  run(functions->adjustTipTransactions(header, payment));
  view->amount = 5;
  run(functions->quendaShowRefundDialogTransactions(header, [this] { ++done; }, payment));
  run(functions->quendaShowVoidDialogTransactions(header, [this] { ++done; }, payment));
  ASSERT_EQ(view->tips.size(), 1u);
  EXPECT_EQ(view->tips[0].order.dOrder.note, QStringLiteral("server copy"));
  EXPECT_EQ(view->tips[0].navigateTo, NavigateTo::transactions);
  ASSERT_EQ(view->terminal.size(), 2u);
  for (const TerminalPaymentInfo& sent : view->terminal) {
    EXPECT_EQ(sent.aOrderReference.dOrder.note, QStringLiteral("server copy"));
    EXPECT_EQ(sent.navigateTo, NavigateTo::transactions);
  }
  // The refund and the void call back once each; the tip flow takes no callback.
  EXPECT_EQ(done, 2);

  // The reader knows order 500 only and returns nothing for this id, so the three flows must stop
  // there.
  header.id = QStringLiteral("gone");
  run(functions->adjustTipTransactions(header, payment));
  run(functions->quendaShowRefundDialogTransactions(header, [this] { ++done; }, payment));
  run(functions->quendaShowVoidDialogTransactions(header, [this] { ++done; }, payment));
  EXPECT_EQ(reads.size(), 6);
  EXPECT_EQ(view->terminal.size(), 2u);
  EXPECT_EQ(view->tips.size(), 1u);
  // Six reads but three rights: the order is read before the right is asked, so a vanished order
  // brings up no access check.
  EXPECT_EQ(pin->asked.size(), 3);
}

}  // namespace
