/*
 * Decides what a button on an order list entry does, from the button, the entry's status and its
 * payments. run() is the entry point; its helpers ask for rights where needed and then open a
 * screen, raise the void dialog, show an alert or hand over to OrderFunctions. Screens opened from
 * here go through openThenReload(), which reloads the list once they have closed, since the order
 * may have changed there. Refunds and tips on an entry without exactly one payment lead to the
 * closed order screen.
 */
#include "display/order_list/order_list_actions.h"

#include "core/l10n/app_localizations.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "display/order_list/order_functions.h"

namespace {

QString orderListActionText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// Counts the entry's own payments, not the order's payment rows; an entry with no payments is not
// single either.
bool orderListActionSingle(const SOrderList& entry) { return entry.payments.size() == 1; }

std::optional<TOrderPriceType> orderListActionFirstRow(const AOrder& order) {
  if (order.tOrderPriceTypes.empty()) return std::nullopt;
  return order.tOrderPriceTypes.front();
}

}  // namespace

OrderRouteArgs OrderListActions::orderScreen(const AOrder& order, bool closed) {
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::orderList;
  args.dOrderType = order.dOrder.order_type;
  DOrder header = order.dOrder;
  args.dOrder = header.toJson();
  args.objectId = order.dOrder.objectid;
  // For an order that is not closed the argument is left at its default rather than set to false.
  if (closed) args.isClosed = true;
  return args;
}

OrderCheckoutRouteArgs OrderListActions::checkout(const AOrder& order) {
  OrderCheckoutRouteArgs args;
  const QString idout = order.dOrder.idout.value_or(QString());
  // A missing and an empty idout both become "0".
  args.idout = idout.isEmpty() ? QStringLiteral("0") : idout;
  args.orderId = order.dOrder.id;
  args.navigateTo = NavigateTo::orderList;
  args.dOrderType = order.dOrder.order_type;
  return args;
}

QCoro::Task<bool> OrderListActions::allowed(RightRefs rights) {
  const bool granted = co_await s_.accessPin->showAccessToFeatureDialog(std::move(rights));
  co_return granted;
}

QCoro::Task<> OrderListActions::openThenReload(PageRouteInfo route, QString name) {
  // Navigator and sender are copied before the first wait, so the reload does not depend on this
  // object while the screen is open.
  Navigator* navigator = s_.navigator;
  const std::function<void(OrderListEvent)> send = s_.send;
  const bool opened = co_await navigator->open(std::move(route));
  // A route that did not open cannot have changed the order, so there is neither a closing to wait
  // for nor a reload.
  if (!opened) co_return;
  co_await navigator->closed(std::move(name));
  send(OrderListLoad{});
}

QCoro::Task<> OrderListActions::closedView(const AOrder& order) {
  PageRouteInfo route(routeTo(orderScreen(order, true)));
  co_await openThenReload(std::move(route), QString::fromLatin1(OrderRouteArgs::kRoute));
}

// The entry is taken by value and lives in this coroutine's frame. The helpers receive references
// into it, so each of them must be awaited here and not merely started.
QCoro::Task<> OrderListActions::run(OrderListButton button, SOrderList entry) {
  const AOrder& order = entry.aOrder;
  switch (button) {
    case OrderListButton::info: {
      if (entry.status == OrderStatusType::open) {
        PageRouteInfo route(routeTo(orderScreen(order, false)));
        co_await openThenReload(std::move(route), QString::fromLatin1(OrderRouteArgs::kRoute));
      } else {
        co_await closedView(order);
      }
      co_return;
    }
    case OrderListButton::pay:
      co_await pay(entry);
      co_return;
    case OrderListButton::removeAll:
      co_await removeAll(entry);
      co_return;
    case OrderListButton::reprint:
      co_await s_.reprint(order.dOrder.id);
      co_return;
    case OrderListButton::reopen: {
      const bool granted = co_await allowed(RightRefs{&ApplicationRights::posOrderReopen});
      if (!granted) co_return;
      s_.send(OrdersReopen{order});
      co_return;
    }
    case OrderListButton::reorder: {
      const OrderListState state = s_.state();
      // Stays empty when nobody is current or the current id is not among the employees.
      QString name;
      if (state.currentEmployee) {
        for (const SEmployee& employee : state.employees) {
          if (employee.id == state.currentEmployee->id) name = employee.fio;
        }
      }
      co_await s_.functions->reorderOrder(order, name);
      co_return;
    }
    case OrderListButton::partRefund:
    // Both buttons open the same screen, and the arguments do not say which one was tapped.
    case OrderListButton::partVoid: {
      OrderPartiallyRefundRouteArgs args;
      args.order = CheckoutOrderJson::write(order);
      PageRouteInfo route(routeTo(std::move(args)));
      co_await openThenReload(std::move(route), QString::fromLatin1(OrderPartiallyRefundRouteArgs::kRoute));
      co_return;
    }
    case OrderListButton::refund:
      // Only a closed entry counts as coming from the closed bar; any other status skips the batch
      // check and leaves the tip out of the refund.
      co_await refund(entry, entry.status == OrderStatusType::closed);
      co_return;
    case OrderListButton::voidPayment:
      co_await voidPayment(entry);
      co_return;
    case OrderListButton::adjustTips:
    case OrderListButton::changeTips:
      if (entry.status == OrderStatusType::pendingTips) {
        const std::optional<TOrderPriceType> first = orderListActionFirstRow(order);
        const std::function<void(OrderListEvent)> send = s_.send;
        // adjustTip() makes its own right check, so none is made here. Without a payment row it
        // gets a default payment, whose missing id becomes an empty text. The reload follows even
        // when the tip was refused or left alone.
        co_await s_.functions->adjustTip(order, first.value_or(TOrderPriceType{}), s_.tipsInUse(),
                                         orderListActionSingle(entry));
        send(OrderListLoad{});
      } else {
        co_await closedTips(entry);
      }
      co_return;
  }
}

QCoro::Task<> OrderListActions::pay(const SOrderList& entry) {
  const AOrder& order = entry.aOrder;
  // The employee's own orders need no extra right; only somebody else's do.
  if (order.dOrder.employeeid != s_.signedInEmployeeId()) {
    const bool granted = co_await allowed(RightRefs{&ApplicationRights::posOrdersAllowEditOtherEmployeesOrders});
    if (!granted) co_return;
  }
  PageRouteInfo route(routeTo(checkout(order)));
  co_await openThenReload(std::move(route), QString::fromLatin1(OrderCheckoutRouteArgs::kRoute));
}

QCoro::Task<> OrderListActions::removeAll(const SOrderList& entry) {
  const AOrder& order = entry.aOrder;
  const bool granted = co_await allowed(RightRefs{&ApplicationRights::posOrderAllowRemoveAllItemsWithoutPay});
  if (!granted) co_return;
  // The rows are summed with their signs and a missing sum counts as 0. Rows of 20 and -5 leave 15
  // paid, so the order goes to checkout; 20 and -20 leave nothing, and the void dialog is raised
  // instead.
  double paid = 0;
  for (const TOrderPriceType& row : order.tOrderPriceTypes) paid += row.sum.value_or(0);
  if (paid > 0) {
    PageRouteInfo route(routeTo(checkout(order)));
    co_await openThenReload(std::move(route), QString::fromLatin1(OrderCheckoutRouteArgs::kRoute));
    co_return;
  }
  s_.voidDialog(order, OrderListType::open, false);
}

QCoro::Task<> OrderListActions::refund(const SOrderList& entry, bool fromClosedBar) {
  const AOrder& order = entry.aOrder;
  // A manager's access PIN grants the refund to an employee without the
  // right of her own, as it does every other sensitive operation.
  const bool granted = co_await allowed(RightRefs{&ApplicationRights::posOrderRefundPayment});
  if (!granted) co_return;
  if (!orderListActionSingle(entry)) {
    co_await closedView(order);
    co_return;
  }
  const std::optional<TOrderPriceType> first = orderListActionFirstRow(order);
  if (!first) co_return;
  const double sum = first->sum.value_or(0);
  // A negative first row cannot be refunded and ends here without a message; a sum of 0 goes on.
  if (sum < 0) co_return;
  const bool isCard = first->pricetypeid.value_or(QString()) == s_.cardTypeId();
  if (fromClosedBar) {
    // A closed entry is refundable only once the payment's batch is no longer open; until then the
    // alert is all that happens.
    const bool open = co_await s_.batchOpen(*first);
    if (open) {
      s_.alert(QString(), orderListActionText(u"terminalScreenHintsRefundNotCloseShift"),
               orderListActionText(u"buttonCancel"));
      co_return;
    }
  }
  OrderRefundRouteArgs args;
  // With a sum of 50 and a tip of 5, a closed entry offers 55 and any other 50.
  args.sum = fromClosedBar ? sum + first->tip_amount.value_or(0) : sum;
  args.tOrderPriceType = first->toJson();
  args.isCard = isCard;
  args.order = CheckoutOrderJson::write(order);
  args.navigateTo = NavigateTo::orderList;
  PageRouteInfo route(routeTo(std::move(args)));
  co_await openThenReload(std::move(route), QString::fromLatin1(OrderRefundRouteArgs::kRoute));
}

QCoro::Task<> OrderListActions::voidPayment(const SOrderList& entry) {
  const AOrder& order = entry.aOrder;
  const bool granted = co_await allowed(RightRefs{&ApplicationRights::posOrderVoidPayment});
  if (!granted) co_return;
  // Goes by the order's payment rows, unlike the refund: none or one leads to the void dialog, two
  // or more to the closed order screen.
  if (order.tOrderPriceTypes.size() <= 1) {
    const OrderListType from =
        entry.status == OrderStatusType::pendingTips ? OrderListType::pendingTips : OrderListType::closed;
    // Without a payment row there is nothing to void on a terminal: the order
    // itself is voided with the typed reason.
    s_.voidDialog(order, from, !order.tOrderPriceTypes.empty());
    co_return;
  }
  co_await closedView(order);
}

QCoro::Task<> OrderListActions::closedTips(const SOrderList& entry) {
  const AOrder& order = entry.aOrder;
  // Changing tips already given by card takes both rights, other entries only the first. An
  // employee who may adjust but not change tips passes for an entry without card tips; with card
  // tips the dialog below asks, naming both rights.
  const bool own = ApplicationRights::posOrderAdjustTips.edit &&
                   (!entry.hasCardTips || ApplicationRights::posOrderAllowChangeTips.edit);
  if (!own) {
    const bool granted =
        co_await allowed(RightRefs{&ApplicationRights::posOrderAdjustTips, &ApplicationRights::posOrderAllowChangeTips});
    if (!granted) co_return;
  }
  if (!orderListActionSingle(entry)) {
    co_await closedView(order);
    co_return;
  }
  // Looked at only for a single payment, in the same order as in OrderFunctions::adjustTip().
  if (!s_.tipsInUse()) {
    s_.alert(orderListActionText(u"orderListDialogTipUseTitle"), orderListActionText(u"orderListDialogTipUseContent"),
             orderListActionText(u"dialogButtonDeny"));
    co_return;
  }
  const std::optional<TOrderPriceType> first = orderListActionFirstRow(order);
  OrderTipsRouteArgs args;
  args.order = CheckoutOrderJson::write(order);
  args.last = true;
  args.tOrderPriceTypeId = first ? first->id.value_or(QString()) : QString();
  args.isAdjust = true;
  args.navigateTo = NavigateTo::orderList;
  args.needToShelterPrinting = false;
  PageRouteInfo route(routeTo(std::move(args)));
  co_await openThenReload(std::move(route), QString::fromLatin1(OrderTipsRouteArgs::kRoute));
}
