#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The happy hours list ("/happy-hour") and form ("/add-happy-hour").
void registerHappyHourScreens(ScreenRoutes& routes, ScreenPorts& ports);
