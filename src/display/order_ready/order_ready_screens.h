#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

class ChangeStreams;

// The order-ready board, on the route table's row of its page; it follows
// the application's change notices.
void registerOrderReadyScreens(ScreenRoutes& routes, ScreenPorts& ports, ChangeStreams& changes);
