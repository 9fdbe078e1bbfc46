#pragma once

#include "display/order/vantor/vantor_order_screen_controller.h"

class ScreenPorts;
struct OrderShellLinks;

// The Vantor layout's page over the engine, the menu side of the signed-in
// employee and the view state kept for the device, with its panels.
VantorOrderServices vantorOrderServices(ScreenPorts& ports, const OrderShellLinks& links);
