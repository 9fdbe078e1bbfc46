#pragma once

#include <memory>

#include "display/printouts/printouts_bloc.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The print jobs of the venue, with their reprint and their bulk actions;
// the jobs' state machine is kept for the device (it outlives the screen).
void registerPrintoutsScreens(ScreenRoutes& routes, ScreenPorts& ports);

// The device's print jobs' machine as other features drive it through the
// shell (the tables' notifications); none before the print queue screen
// made it.
std::shared_ptr<PrintoutsBloc> keptPrintoutsMachine(ScreenPorts& ports);
