#pragma once

#include <functional>
#include <memory>

#include "display/settings/local_server/local_server_controllers.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/work_routes.h"

// What the local-role screens are built from; the shell fills it once, and
// each function is asked when its page opens.
struct LocalServerFeatureServices {
  std::function<ServerClientSettingsController::Services()> client;
  std::function<ServerSettingsController::Services()> server;
};

// The client settings ("/server-client", ServerClientSettingsPage) and the
// server settings ("/server", ServerSettingsPage, behind the right
// "pos.interface.server_settings" as the route table had it).
void registerLocalServerScreens(ScreenRoutes& routes, LocalServerFeatureServices services);
