#pragma once

#include <memory>

#include "display/order/order_clients_dialogs.h"
#include "display/order/order_screens.h"

class AppRouter;
class CheckoutTerminal;
class ServiceRegistry;

// A closed order's void, refund and tip change, handed to the checkout's
// operations: the void to the terminal payment flow of `terminal`, the
// refund and the tips to their pages on `router`.
ClosedOrderCheckout closedOrderCheckout(AppRouter& router, std::shared_ptr<CheckoutTerminal> terminal);

// What the order page is built from in the terminal: the order engine and
// the menu side of the signed-in employee, the catalogue's use cases, the
// shift's creation and the ways out on `router`; a closed order's payments
// go to the checkout through `terminal`.
OrderFeatureServices orderFeatureServices(ServiceRegistry& registry, AppRouter& router,
                                          std::shared_ptr<CheckoutTerminal> terminal);

// The clients sheet and form as the terminal shows them; `chosen` takes the
// id of the client applied.
OrderClientsViews orderClientsViews(std::function<void(QString clientId)> chosen);
