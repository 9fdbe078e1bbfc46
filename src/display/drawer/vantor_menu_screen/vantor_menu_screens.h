#pragma once

#include <functional>

#include "display/drawer/vantor_menu_screen/vantor_menu_controller.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/work_routes.h"

// What the Vantor menu's page is built from; the shell fills it once.
struct VantorMenuScreenServices {
  // Read each time the page shows, with the flag its caller gave the header.
  std::function<VantorMenuController::Facts(bool headerFlag)> facts;
  std::function<VantorMenuController::Services()> services;
};

// The header and work-mode components' flags as a caller of "/tovel-menu"
// gives them.
bool vantorMenuHeaderFlag(const VantorMenuEmployeeRouteArgs& args);
bool vantorMenuServerFlag(const VantorMenuEmployeeRouteArgs& args);

void registerVantorMenuScreens(ScreenRoutes& routes, VantorMenuScreenServices services);
