#pragma once

#include "display/order_list/dravon/dravon_order_detail.h"

// What the shell makes of the order list: its page ("/order-list") and the
// pages of its deletion menu ("/order-list/remove", "/order-list/delete").
#include <functional>

#include "core/values/reason_type.h"
#include "display/order_list/order_list_deletion_screens.h"
#include "display/order_list/order_list_screen_controller.h"
#include "display/screen_ports.h"

class CheckoutTerminal;
#include "domain/navigation/screen_routes.h"
#include "domain/order/order_navigation.h"

// What the order list's pages are built from; the shell fills it once.
struct OrderListScreensServices {
  // The list page's services of the moment, asked for each time it opens.
  std::function<OrderListScreenServices()> listScreen;
  std::function<OrderListDeletionServices()> deletion;
  // The Dravon order detail's services, asked for each time it opens.
  std::function<DravonOrderDetailServices()> detail;
  // Where a covered list page's machine waits; none: one of the pages' own.
  std::shared_ptr<OrderListKeptMachine> kept;
};

void registerOrderListScreens(ScreenRoutes& routes, OrderListScreensServices services);

// What the order list reaches of the shell beyond its ports: the route
// table's stack (the list's place in it, and its changes while the tables
// pick a transfer's target), the Vantor list's switch of user (the delivery
// list's timer stops, the stack goes back to the PIN), the waiter
// picker and the second edition's reason picker (the order page's dialogs),
// the package's version and the application's coming to the foreground.
struct OrderListShellLinks {
  std::function<QStringList()> stackNames;
  std::function<QCoro::Task<>()> stackChanged;
  std::function<void()> stopDeliveryTimer;
  std::function<QCoro::Task<>()> popToPin;
  std::function<QCoro::Task<bool>(DOrder header)> pickEmployee;
  std::function<QCoro::Task<std::optional<QString>>(ReasonType type)> pickReason;
  std::function<QString()> appVersion;
  // The application's coming to the foreground (VantorOrderListServices::onForeground).
  std::function<QMetaObject::Connection(QObject* context, std::function<void()> cameForward)> onForeground;
  // Where the covered list page's machine waits, shared with the checkout
  // opened over it; none: the pages keep one of their own.
  std::shared_ptr<OrderListKeptMachine> covered;
};

// The machine of the list page right under the top-most checkout page of
// `stack` (the route names, bottom first), when that page was opened from
// the list; none otherwise.
std::shared_ptr<OrderListBloc> orderListUnderCheckout(const OrderListKeptMachine& covered, const QStringList& stack);

// The order list's repository over the registered use cases: one for each
// list screen (and for the closed list of the mark screen).
std::shared_ptr<OrderListRepository> makeOrderListRepository(ScreenPorts& ports);
// A list machine over such a repository; a reopened order opens on
// `navigator` (none: nowhere). The tables' Vantor details drive one too.
std::shared_ptr<OrderListBloc> makeOrderListBloc(ScreenPorts& ports, Navigator* navigator);

// The order list's pages in the terminal, filled from the shell's `ports`;
// the payments they void go through `terminal`.
OrderListScreensServices orderListScreensServices(ScreenPorts& ports,
                                                  std::shared_ptr<CheckoutTerminal> terminal,
                                                  OrderListShellLinks links);
void registerOrderListScreens(ScreenRoutes& routes, ScreenPorts& ports,
                              std::shared_ptr<CheckoutTerminal> terminal, OrderListShellLinks links);

class TransactionPaymentFlows;
// The order list's guarded tip, refund and void flows for the transactions
// screens, in the second edition's dialogs, over the same terminal; each
// flow ends on the screen `back` names (the end of day takes them too).
std::shared_ptr<TransactionPaymentFlows> makeTransactionPaymentFlows(ScreenPorts& ports,
                                                                     std::shared_ptr<CheckoutTerminal> terminal,
                                                                     OrderListShellLinks links,
                                                                     NavigateTo back = NavigateTo::transactions);
