#pragma once

#include "display/order/order_actions_flows.h"

class AppRouter;
class Navigator;
class ServiceRegistry;

// Registers the machines of the order actions for BlocUtils to make, each
// once for the device: the move of lines and orders between tables (whose
// finished move loads the destination's order into the order engine) and
// the waiter picker.
void registerOrderActionMachines(ServiceRegistry& registry);

// What the order actions' dialogs reach in the running terminal.
OrderActionsFlows::Ports orderActionsPorts(ServiceRegistry& registry, AppRouter& router);

// Opens the tables to pick a table, for moving lines or for a change of the
// order's table; `picked` runs only when a table was picked, and is dropped
// when the tables are left without one.
void openTablePick(Navigator& navigator, bool movingLines, std::function<void(const SObjectWithOrderId&)> picked);
