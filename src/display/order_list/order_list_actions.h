#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/order_list/order_list_bloc.h"
#include "display/order_list/order_list_cards.h"
#include "domain/navigation/page_route_info.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"

class AccessPinPort;
class Navigator;
class OrderFunctions;

// What the tool bars' buttons do with their order: each flow passes its own
// access check first and does nothing further when it is refused; a flow
// that opens a page reloads the list once that page has gone.
class OrderListActions {
 public:
  struct Services {
    std::shared_ptr<AccessPinPort> accessPin;
    Navigator* navigator = nullptr;
    std::shared_ptr<OrderFunctions> functions;
    // The screen's list machine.
    std::function<void(OrderListEvent)> send;
    std::function<OrderListState()> state;
    std::function<QString()> signedInEmployeeId;
    // The sales point's card payment type ("slipid", "1" when unset).
    std::function<QString()> cardTypeId;
    // Whether tips are in use, read when a button is pressed.
    std::function<bool()> tipsInUse;
    // Whether the payment's card batch is still open.
    std::function<QCoro::Task<bool>(TOrderPriceType payment)> batchOpen;
    // Prints the payment receipts of the order again, as copies.
    std::function<QCoro::Task<>(QString orderId)> reprint;
    std::function<void(QString title, QString text, QString button)> alert;
    std::function<void(QString text)> snack;
    // The void dialog for the order: from `listType`, voiding its first
    // payment with `paymentMode`, else the whole order.
    std::function<void(AOrder order, OrderListType listType, bool paymentMode)> voidDialog;
  };

  explicit OrderListActions(Services services) : s_(std::move(services)) {}

  // Runs `button` of the card of `entry`.
  QCoro::Task<> run(OrderListButton button, SOrderList entry);

  // The order screen on the order, read-only when `closed`.
  static OrderRouteArgs orderScreen(const AOrder& order, bool closed);
  static OrderCheckoutRouteArgs checkout(const AOrder& order);

 private:
  QCoro::Task<bool> allowed(RightRefs rights);
  // Opens `route`, then reloads once it has closed.
  QCoro::Task<> openThenReload(PageRouteInfo route, QString name);
  QCoro::Task<> closedView(const AOrder& order);
  QCoro::Task<> pay(const SOrderList& entry);
  QCoro::Task<> removeAll(const SOrderList& entry);
  QCoro::Task<> refund(const SOrderList& entry, bool fromClosedBar);
  QCoro::Task<> voidPayment(const SOrderList& entry);
  QCoro::Task<> closedTips(const SOrderList& entry);

  Services s_;
};
