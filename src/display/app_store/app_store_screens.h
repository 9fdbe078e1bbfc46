#pragma once

#include "display/app_store/app_store_controller.h"
#include "domain/navigation/screen_routes.h"

struct AppStoreScreens {
  std::function<AppStoreScreenServices()> services;
};

// The store ("/app-store") and one application's details
// ("/app-store/details"), both behind "pos.interface.appstore".
void registerAppStoreScreens(ScreenRoutes& routes, AppStoreScreens screens);
