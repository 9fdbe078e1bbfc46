#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The card terminal's test transactions, behind the interface settings' right.
void registerPosLinkTestScreens(ScreenRoutes& routes, ScreenPorts& ports);
