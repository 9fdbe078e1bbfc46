/*
 * Runs the actions on an order or payment as coroutines: a right check, then questions put to the
 * view, then a screen, the terminal flow or a transfer event. A refusal or a dismissed question
 * ends the action quietly, while a broken rule shows an alert first. The transactions variants
 * read the stored order by id and then run the same actions on it. An adapter at the end offers
 * those variants through the TransactionPaymentFlows interface.
 */
#include "display/order_list/order_functions.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order_list/order_list_logging.h"
#include "display/transaction_payment_flows.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/transfer_order_bloc.h"
#include "domain/payment/payment_requests.h"
#include "domain/rights/access_pin_port.h"

namespace {

QString orderFunctionsText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// The address of `right` goes into the RightRefs, so it must outlive the dialog; the callers pass
// members of ApplicationRights, not temporaries.
QCoro::Task<bool> orderFunctionsAllowed(const std::shared_ptr<AccessPinPort>& pin, const ApplicationRightModel& right) {
  co_return co_await pin->showAccessToFeatureDialog(RightRefs{&right});
}

}  // namespace

// A payment of 50 with a tip of 5 starts at 55; a row naming it as parent with sum -20 and tip -2
// takes off 22, leaving 33. The absolute values make refund rows count the same whichever sign
// they are stored with. A payment without an id can have no such rows matched to it, so its full
// amount remains.
double OrderFunctions::refundLimit(const AOrder& order, const TOrderPriceType& payment) {
  double limit = payment.sum.value_or(0) + payment.tip_amount.value_or(0);
  if (payment.id) {
    for (const TOrderPriceType& row : order.tOrderPriceTypes) {
      if (row.parentid && *row.parentid == *payment.id) {
        limit -= std::abs(row.sum.value_or(0)) + std::abs(row.tip_amount.value_or(0));
      }
    }
  }
  // Without rounding, the caller's comparison could fail on binary fractions: 0.3 - 0.1 gives
  // slightly less than 0.2, and a refund of exactly 0.2 would be refused.
  return DecimalExtension::correct(limit);
}

QCoro::Task<> OrderFunctions::adjustTip(AOrder order, TOrderPriceType payment, bool tipsInUse, bool isSingle,
                                        NavigateTo navigateTo) {
  // The services are copied into the coroutine before its first wait, so the later steps do not
  // read s_ through `this`. The other actions begin the same way.
  const Services s = s_;
  if (!co_await orderFunctionsAllowed(s.accessPin, ApplicationRights::posOrderAdjustTips)) co_return;
  // Decided before the tips setting is looked at: an order that is not single gets its closed
  // order screen, and `payment` plays no part.
  if (!isSingle) {
    OrderFunctionsView::OrderRoute route;
    route.dOrder = order.dOrder;
    route.navigateTo = NavigateTo::orderList;
    route.isClosed = true;
    co_await s.view->openOrder(std::move(route));
    co_return;
  }
  if (!tipsInUse) {
    co_await s.view->alert(orderFunctionsText(u"orderListDialogTipUseTitle"),
                           orderFunctionsText(u"orderListDialogTipUseContent"),
                           orderFunctionsText(u"dialogButtonDeny"));
    co_return;
  }
  OrderFunctionsView::TipsRoute route;
  route.order = std::move(order);
  route.paymentId = payment.id.value_or(QString());
  route.navigateTo = navigateTo;
  // An unset edition lookup counts as not being in transactions.
  route.isFromTransactions = s.edition && s.edition().orderList.inTransactions;
  co_await s.view->openTips(std::move(route));
}

QCoro::Task<> OrderFunctions::quendaShowVoidDialog(AOrder order, NavigateTo navigateTo, std::function<void()> done,
                                                   TOrderPriceType payment) {
  const Services s = s_;
  if (!co_await orderFunctionsAllowed(s.accessPin, ApplicationRights::posOrderVoidPayment)) co_return;
  const std::optional<QString> reason = co_await s.view->pickVoidReason();
  // A picker closed without a reason ends the void before anything reaches the terminal.
  if (!reason) co_return;
  PaymentRequests::For target{std::move(order), std::nullopt, navigateTo, true};
  TerminalPaymentInfo info =
      PaymentRequests::voidPayment(std::move(target), payment, PaymentTypeChoice{s.cashTypeId()}, reason);
  co_await s.view->startTerminal(std::move(info));
  // startTerminal() reports no outcome, so `done` runs whenever the flow returns, whether or not
  // the void went through; it is skipped only if the flow throws.
  if (done) done();
}

QCoro::Task<> OrderFunctions::quendaShowRefundDialog(AOrder order, NavigateTo navigateTo, std::function<void()> done,
                                                     TOrderPriceType payment) {
  const Services s = s_;
  if (!co_await orderFunctionsAllowed(s.accessPin, ApplicationRights::posOrderRefundPayment)) co_return;
  const std::optional<double> amount = co_await s.view->enterRefundAmount();
  if (!amount) co_return;
  const QString error = orderFunctionsText(u"orderFunctionsError");
  const QString accept = orderFunctionsText(u"dialogButtonAccept");
  // Zero and negative amounts share one message, and this test comes first so that the limit below
  // is compared with a positive amount.
  if (*amount <= 0) {
    co_await s.view->alert(error, orderFunctionsText(u"orderFunctionsRefundNotZero"), accept);
    co_return;
  }
  // The limit itself is allowed: with 33 left, 33 passes and 33.01 is refused. This has to run
  // before `order` is moved into the target further down.
  if (*amount > refundLimit(order, payment)) {
    co_await s.view->alert(error, orderFunctionsText(u"orderFunctionsRefundOverLimit"), accept);
    co_return;
  }
  // A refund must reach the device that took the payment: without the
  // sales point's card type there is no telling a card payment from cash.
  const QString card = s.cardTypeId();
  if (card.isEmpty()) {
    qCWarning(lcDisplayOrderList) << "refund refused: the sales point has no card payment type";
    co_await s.view->alert(error, orderFunctionsText(u"orderFunctionsRefundNoCardType"), accept);
    co_return;
  }
  const bool confirmed = co_await s.view->confirm(orderFunctionsText(u"orderFunctionsWarning"),
                                                  orderFunctionsText(u"orderFunctionsRefundConfirm"),
                                                  orderFunctionsText(u"orderListHintsCancel"),
                                                  orderFunctionsText(u"orderListButtonsOk"));
  if (!confirmed || !payment.sum) co_return;
  PaymentRequests::For target{std::move(order), std::nullopt, navigateTo};
  PaymentRequests::Refund refund;
  // The entered amount travels apart from the payment's own sum, which is what makes a partial
  // refund possible.
  refund.amount = *amount;
  TerminalPaymentInfo info =
      PaymentRequests::refund(std::move(target), payment, PaymentTypeChoice{s.cashTypeId()}, refund);
  co_await s.view->startTerminal(std::move(info));
  if (done) done();
}

// True means that access was granted and the picker has closed, not that another employee was
// chosen.
QCoro::Task<bool> OrderFunctions::changeEmployee(AOrder order) {
  const Services s = s_;
  if (!co_await orderFunctionsAllowed(s.accessPin, ApplicationRights::posOrderChangeEmployee)) co_return false;
  co_await s.view->pickEmployee(order.dOrder);
  co_return true;
}

QCoro::Task<> OrderFunctions::transferOrder(AOrder order, std::optional<SObjectWithOrderId> table) {
  const Services s = s_;
  if (!co_await orderFunctionsAllowed(s.accessPin, ApplicationRights::posOrderChangeTable)) co_return;
  const bool yes = co_await s.view->confirm(orderFunctionsText(u"orderListLabelsTransferOrderRequest"), QString(),
                                            orderFunctionsText(u"kioskButtonsNo"),
                                            orderFunctionsText(u"orderListButtonsYes"));
  if (!yes) co_return;
  // The id "0" stands for no table, so the transfer source is built as for an order without one.
  if (table && table->id == u"0") table.reset();
  if (s.transfer) {
    // The bloc is told the source before the tables screen opens, since openTransferTables()
    // itself carries neither the order nor the table.
    s.transfer->add(TransferOrderTableFromPicked{TransferOrderRules::orderListSource(order.dOrder.id, table), true});
  }
  co_await s.view->openTransferTables();
}

QCoro::Task<bool> OrderFunctions::reorderOrder(AOrder order, QString employeeName) {
  const Services s = s_;
  if (!co_await orderFunctionsAllowed(s.accessPin, ApplicationRights::posOrderReorder)) co_return false;
  // Comes before the order route so that the order screen opens over table service.
  s.view->pushToTableService();
  OrderFunctionsView::OrderRoute route;
  route.dOrder = order.dOrder;
  route.navigateTo = NavigateTo::tables;
  route.createNewQuickOrder = true;
  // The old order's lines go along as local lines of the new quick order.
  route.localTOrders = order.tOrders;
  // Not awaited: the order screen stays open while the audit row is written.
  spawnGuarded([view = s.view, route = std::move(route)]() -> QCoro::Task<> { co_await view->openOrder(route); },
               lcDisplayOrderList(), QStringLiteral("OrderFunctions"), QStringLiteral("reorderOrder"));
  OrderReasonCreateRTableDetail detail;
  detail.type = RTableDetailType::reorder;
  detail.rowId = order.dOrder.id;
  detail.reason = QStringLiteral("Reordered by ") + employeeName;
  postRTableRecord(s.reasons, std::move(detail));
  // Returned once the screen and the audit row are under way; it does not tell that either has
  // finished.
  co_return true;
}

QCoro::Task<> OrderFunctions::adjustTipTransactions(DOrder header, TOrderPriceType payment, NavigateTo back) {
  const std::optional<AOrder> order = co_await s_.readOrder(header.id);
  if (!order) co_return;
  // Both flags are passed as true, so after the right check adjustTip() goes straight to the tips
  // screen, past its alert and its closed order branch.
  co_await adjustTip(*order, std::move(payment), true, true, back);
}

// The limit is worked out from the order as just read, so refunds stored since the transactions
// screen loaded its data are counted too.
QCoro::Task<> OrderFunctions::quendaShowRefundDialogTransactions(DOrder header, std::function<void()> done,
                                                                 TOrderPriceType payment, NavigateTo back) {
  const std::optional<AOrder> order = co_await s_.readOrder(header.id);
  if (!order) co_return;
  co_await quendaShowRefundDialog(*order, back, std::move(done), std::move(payment));
}

QCoro::Task<> OrderFunctions::quendaShowVoidDialogTransactions(DOrder header, std::function<void()> done,
                                                               TOrderPriceType payment, NavigateTo back) {
  const std::optional<AOrder> order = co_await s_.readOrder(header.id);
  if (!order) co_return;
  co_await quendaShowVoidDialog(*order, back, std::move(done), std::move(payment));
}

namespace {

// Lets the transactions screens start these flows without knowing OrderFunctions; the screen to
// return to is fixed when the adapter is made.
class OrderFunctionsTransactionFlows : public TransactionPaymentFlows {
 public:
  OrderFunctionsTransactionFlows(std::function<std::shared_ptr<OrderFunctions>()> functions, NavigateTo back)
      : functions_(std::move(functions)), back_(back) {}

  QCoro::Task<> adjustTip(DOrder header, TOrderPriceType payment) override {
    // The local shared pointer keeps the OrderFunctions alive across the wait, which the called
    // method needs because it goes on using its own object after reading the order.
    std::shared_ptr<OrderFunctions> f = functions_();
    co_await f->adjustTipTransactions(std::move(header), std::move(payment), back_);
  }
  QCoro::Task<> refund(DOrder header, std::function<void()> done, TOrderPriceType payment) override {
    std::shared_ptr<OrderFunctions> f = functions_();
    co_await f->quendaShowRefundDialogTransactions(std::move(header), std::move(done), std::move(payment), back_);
  }
  QCoro::Task<> voidPayment(DOrder header, std::function<void()> done, TOrderPriceType payment) override {
    std::shared_ptr<OrderFunctions> f = functions_();
    co_await f->quendaShowVoidDialogTransactions(std::move(header), std::move(done), std::move(payment), back_);
  }

 private:
  std::function<std::shared_ptr<OrderFunctions>()> functions_;
  NavigateTo back_;
};

}  // namespace

// `functions` is called when a flow starts, not here, and must not return null then.
std::shared_ptr<TransactionPaymentFlows> orderFunctionsPaymentFlows(
    std::function<std::shared_ptr<OrderFunctions>()> functions, NavigateTo back) {
  return std::make_shared<OrderFunctionsTransactionFlows>(std::move(functions), back);
}
