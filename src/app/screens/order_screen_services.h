#pragma once

#include "display/order/order_clients_dialogs.h"
#include "display/order/order_screens.h"

class AppRouter;
class ServiceRegistry;

// What the order page is built from in the terminal: the order engine and
// the menu side of the signed-in employee, the catalogue's use cases, the
// shift's creation and the ways out on `router`.
OrderFeatureServices orderFeatureServices(ServiceRegistry& registry, AppRouter& router);

// The clients sheet and form as the terminal shows them; `chosen` takes the
// id of the client applied.
OrderClientsViews orderClientsViews(std::function<void(QString clientId)> chosen);
