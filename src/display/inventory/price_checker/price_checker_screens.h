#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The price checker's page ("/price-checker").
void registerPriceCheckerScreen(ScreenRoutes& routes, ScreenPorts& ports);
