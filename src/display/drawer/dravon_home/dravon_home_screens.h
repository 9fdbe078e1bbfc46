#pragma once

#include <functional>

#include "display/drawer/dravon_home/dravon_home_controller.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// What the Yorv home's page is built from; the shell fills it once.
struct DravonHomeScreenServices {
  // Read each time the page opens.
  std::function<DravonHomeController::Facts()> facts;
  std::function<DravonHomeController::Services()> services;
};

// The home's services that the ports give: the navigator, the access PIN,
// the dialogs, the tile order and clock-time machines, the installed apps,
// the prices, the PIN reset and the close-batch request. The shell adds the
// figures, the last screen and the lock.
DravonHomeController::Services dravonHomePorts(ScreenPorts& ports);
// The day's figures from the sales overview of this terminal's server.
std::shared_ptr<DravonHomeFigures> dravonReportFigures(ScreenPorts& ports);
// The device's tile order machine, made at its first read.
std::shared_ptr<DravonButtonBloc> dravonButtonMachine(ScreenPorts& ports);

void registerDravonHomeScreens(ScreenRoutes& routes, DravonHomeScreenServices services);
