#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The mini app page ("/mini-apps"), behind "pos.interface.appstore", the
// right by which the drawer lists the installed applications; the
// application's address comes from the store repository of the whole run.
void registerMiniAppScreens(ScreenRoutes& routes, ScreenPorts& ports);
