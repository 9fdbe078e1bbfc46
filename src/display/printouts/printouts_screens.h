#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The print jobs of the venue, with their reprint and their bulk actions;
// the jobs' state machine is kept for the device (it outlives the screen).
void registerPrintoutsScreens(ScreenRoutes& routes, ScreenPorts& ports);
