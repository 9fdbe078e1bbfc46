#pragma once

#include <QString>

#include <memory>

#include "core/bloc/bloc.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"

class ScreenPorts;
class ScreenRoutes;

// The Vantor split page on the row the route table holds for it. `backToOrder` is set while it
// leaves, so that the order page below keeps the order the engine holds.
void registerVantorSplitScreens(ScreenRoutes& routes, ScreenPorts& ports, std::shared_ptr<bool> backToOrder);

// Hands the checkout engine a split of the stored order `orderId`. The
// engine may hold no order, or an older form of it, while the order page
// works: it loads the order first and splits what it loaded.
void vantorHandSplit(Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>& engine, const QString& orderId,
                     NewOrderCheckoutEvent split);
