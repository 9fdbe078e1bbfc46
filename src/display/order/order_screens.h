#pragma once

#include <functional>

#include "display/order/order_screen_controller.h"
#include "display/order/order_tile_ports.h"
#include "domain/navigation/screen_routes.h"

// What the order page is built from; the shell fills it once.
struct OrderFeatureServices {
  // The page's services of the moment (the engine and the menu side of the
  // signed-in employee), asked for each time the page opens.
  std::function<OrderScreenServices()> screen;
};

// The order page ("/order"): the Velmar edition's screen over the order
// engine. The shell adds the order route's own guard to the row.
void registerOrderScreens(ScreenRoutes& routes, OrderFeatureServices services);
