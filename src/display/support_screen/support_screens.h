#pragma once

#include <functional>
#include <memory>

#include "display/support_screen/support_contacts_controller.h"
#include "domain/navigation/screen_routes.h"

// The Yorv help screen ("/yorv-help") and the way to the Velmar support
// dialog, made of the services of the moment.
struct SupportScreens {
  std::function<SupportScreenServices()> services;
};

void registerSupportScreens(ScreenRoutes& routes, SupportScreens screens);
// Raises the Velmar support dialog; false without a window.
bool showVelmarSupportDialog(const SupportScreenServices& services);
