#pragma once

#include <functional>

#include "display/order/order_screen_controller.h"
#include "display/order/order_split_state.h"
#include "display/order/order_tile_ports.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// What the order page is built from; the shell fills it once.
struct OrderFeatureServices {
  // The page's services of the moment (the engine and the menu side of the
  // signed-in employee), asked for each time the page opens.
  std::function<OrderScreenServices()> screen;
  // The split page's hand-over to the engine and its way back.
  std::function<OrderSplitScreenController::Services()> split;
};

// The order page ("/order"): the Velmar edition's screen over the order
// engine, and the split page it opens ("/order-split"). The shell adds the
// order route's own guard to the order's row.
void registerOrderScreens(ScreenRoutes& routes, OrderFeatureServices services);

// The menu side of the signed-in employee reloads its items, when it is
// made (the stop list changed), and the order recalculates.
void reloadOrderMenu(ScreenPorts& ports);
