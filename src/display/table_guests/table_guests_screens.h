#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The guest-count page ("/table-guests") of a new order on a free table.
void registerTableGuestsScreens(ScreenRoutes& routes, ScreenPorts& ports);
