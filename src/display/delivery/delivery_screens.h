#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The delivery board ("/delivery"), behind "pos.interface.delivery".
void registerDeliveryScreens(ScreenRoutes& routes, ScreenPorts& ports);
