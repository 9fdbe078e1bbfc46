#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The call-back page ("/call-me"), open before any sign-in.
void registerCallMeScreens(ScreenRoutes& routes, ScreenPorts& ports);
