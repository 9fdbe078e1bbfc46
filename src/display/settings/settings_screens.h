#pragma once

#include <functional>

#include "display/settings/diagnostics/diagnostics_controller.h"
#include "display/settings/diagnostics/diagnostics_routes.h"
#include "display/settings/settings_screen_controller.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/work_routes.h"

// What the settings frame is built from; the shell fills it once and asks
// for the services of the moment each time the page opens.
struct SettingsFeatureServices {
  std::function<SettingsScreenServices(const SettingsRouteArgs&)> frame;
  std::function<DiagnosticsScreenServices()> diagnostics;
};

// The settings frame ("/settings", typed SettingsRouteArgs), behind the right
// "pos.interface.settings"; the diagnostics screen ("/diagnostics-screen").
void registerSettingsScreens(ScreenRoutes& routes, SettingsFeatureServices services);
