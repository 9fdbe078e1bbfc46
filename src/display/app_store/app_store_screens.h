#pragma once

#include "display/app_store/app_store_controller.h"
#include "domain/navigation/screen_routes.h"

struct AppStoreScreens {
  std::function<AppStoreScreenServices()> services;
};

// The store ("/app-store"), behind "pos.interface.appstore" as the table has it.
void registerAppStoreScreens(ScreenRoutes& routes, AppStoreScreens screens);
