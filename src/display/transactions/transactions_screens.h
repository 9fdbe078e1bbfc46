#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The transactions page ("/transactions-history"): its list machine, made
// anew for each opening over the payments search and the local reference
// data, in the layout of the shown edition.
void registerTransactionsScreens(ScreenRoutes& routes, ScreenPorts& ports);
