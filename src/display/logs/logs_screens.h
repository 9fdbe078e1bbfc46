#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The list of stored errors and one error's details.
void registerLogsScreens(ScreenRoutes& routes, ScreenPorts& ports);
