#pragma once

#include <memory>

#include "display/order_list/order_list_screens.h"

class AppRouter;
class CheckoutTerminal;
class Navigator;
class ServiceRegistry;

// The order list's repository over the registered use cases: one for each
// list screen (and for the closed list of the mark screen).
std::shared_ptr<OrderListRepository> makeOrderListRepository(ServiceRegistry& registry);
// A list machine over such a repository; a reopened order opens on
// `navigator` (none: nowhere).
std::shared_ptr<OrderListBloc> makeOrderListBloc(ServiceRegistry& registry, Navigator* navigator);

// What the order list's pages are built from in the terminal; the payments
// they void go through `terminal`.
OrderListScreensServices orderListScreensServices(ServiceRegistry& registry, AppRouter& router,
                                                  std::shared_ptr<CheckoutTerminal> terminal);
