#pragma once

#include "display/mini_app/mini_app_controller.h"
#include "domain/navigation/screen_routes.h"

struct MiniAppScreens {
  std::function<MiniAppScreenServices()> services;
};

// The mini app page ("/mini-apps"), behind "pos.interface.appstore", the
// right by which the drawer lists the installed applications.
void registerMiniAppScreens(ScreenRoutes& routes, MiniAppScreens screens);
