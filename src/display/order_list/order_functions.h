#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/layout/edition/edition.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_location.h"
#include "domain/order/order_navigation.h"
#include "domain/payment/terminal_payment_info.h"

class AccessPinPort;
class OrderReasonsWriter;
class TransactionPaymentFlows;
class TransferOrderBloc;

// What an order action opens or asks: dialogs, routes and the terminal flow.
// The screens provide it; the tests record it.
class OrderFunctionsView {
 public:
  virtual ~OrderFunctionsView() = default;

  // The reason picker of kind voided; none when it was closed without one.
  virtual QCoro::Task<std::optional<QString>> pickVoidReason() = 0;
  // The refund amount calculator; none when it was dismissed.
  virtual QCoro::Task<std::optional<double>> enterRefundAmount() = 0;
  // An alert with one button that closes it.
  virtual QCoro::Task<> alert(QString title, QString text, QString button) = 0;
  // True when `accept` was chosen.
  virtual QCoro::Task<bool> confirm(QString title, QString text, QString dismiss, QString accept) = 0;
  // The terminal payment flow; completes when it returns.
  virtual QCoro::Task<> startTerminal(TerminalPaymentInfo info) = 0;

  struct TipsRoute {
    AOrder order;
    QString paymentId;
    NavigateTo navigateTo = NavigateTo::orderList;
    bool isFromTransactions = false;
  };
  virtual QCoro::Task<> openTips(TipsRoute route) = 0;
  // The order screen on a closed order, or for a new order with the lines.
  struct OrderRoute {
    DOrder dOrder;
    NavigateTo navigateTo = NavigateTo::orderList;
    bool isClosed = false;
    bool createNewQuickOrder = false;
    std::vector<TOrder> localTOrders;
  };
  virtual QCoro::Task<> openOrder(OrderRoute route) = 0;
  // The waiter picker for the order; completes when it closes.
  virtual QCoro::Task<> pickEmployee(DOrder header) = 0;
  // The tables screen choosing the target of a transfer; completes when left.
  virtual QCoro::Task<> openTransferTables() = 0;
  // Back to the table-service screen, its tables reloaded.
  virtual void pushToTableService() = 0;
};

// The guarded actions on an order or one of its payments. Each passes the
// access check of its own right first and does nothing when it is refused;
// a PIN accepted there counts as the right for that one action.
class OrderFunctions {
 public:
  struct Services {
    std::shared_ptr<AccessPinPort> accessPin;
    std::shared_ptr<OrderFunctionsView> view;
    std::shared_ptr<OrderReasonsWriter> reasons;
    TransferOrderBloc* transfer = nullptr;
    // The sales point's cash ("cashid") and card ("slipid") payment types.
    std::function<QString()> cashTypeId;
    std::function<QString()> cardTypeId;
    EditionLookup edition;
    // The stored order by id, none when the server has no such order;
    // throws when the read got no answer.
    std::function<QCoro::Task<std::optional<AOrder>>(QString orderId)> readOrder;
  };

  explicit OrderFunctions(Services services) : s_(std::move(services)) {}

  QCoro::Task<> adjustTip(AOrder order, TOrderPriceType payment, bool tipsInUse, bool isSingle = true,
                          NavigateTo navigateTo = NavigateTo::orderList);
  QCoro::Task<> quendaShowVoidDialog(AOrder order, NavigateTo navigateTo, std::function<void()> done,
                                     TOrderPriceType payment);
  // The amount may not exceed what is left of the payment and its tip after
  // the refunds already made of it.
  QCoro::Task<> quendaShowRefundDialog(AOrder order, NavigateTo navigateTo, std::function<void()> done,
                                       TOrderPriceType payment);
  QCoro::Task<bool> changeEmployee(AOrder order);
  QCoro::Task<> transferOrder(AOrder order, std::optional<SObjectWithOrderId> table);
  QCoro::Task<bool> reorderOrder(AOrder order, QString employeeName);

  // The transactions screens' entry points: each reads the payment's order
  // afresh by the header's id and runs its action on it, back to the
  // screen `back` names after; an order the server no longer has does nothing.
  QCoro::Task<> adjustTipTransactions(DOrder header, TOrderPriceType payment,
                                      NavigateTo back = NavigateTo::transactions);
  QCoro::Task<> quendaShowRefundDialogTransactions(DOrder header, std::function<void()> done,
                                                   TOrderPriceType payment,
                                                   NavigateTo back = NavigateTo::transactions);
  QCoro::Task<> quendaShowVoidDialogTransactions(DOrder header, std::function<void()> done, TOrderPriceType payment,
                                                 NavigateTo back = NavigateTo::transactions);

  // The payment and its tip less the refunds that name the payment as their
  // parent, rounded to the money digits.
  static double refundLimit(const AOrder& order, const TOrderPriceType& payment);

 private:
  Services s_;
};

// The transactions screens' tip, refund and void flows over the order
// functions that `functions` makes afresh for each flow, back to the
// screen `back` names after (the transactions screen or the end of day).
std::shared_ptr<TransactionPaymentFlows> orderFunctionsPaymentFlows(
    std::function<std::shared_ptr<OrderFunctions>()> functions, NavigateTo back = NavigateTo::transactions);
