#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The store ("/app-store") and one application's details
// ("/app-store/details"), both behind "pos.interface.appstore", over the
// store repository of the whole run.
void registerAppStoreScreens(ScreenRoutes& routes, ScreenPorts& ports);
