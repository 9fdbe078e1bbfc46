#pragma once

#include <functional>

#include "display/master_wizard/master_wizard_bloc.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The business setup wizard, opened from the sign-in's "Sign up" and from
// the partner portal. Each wizard gets services of its own from the ports.
MasterWizardServices masterWizardServices(ScreenPorts& ports);
// What the wizard reaches of the shell at its end, when it was opened from
// the sign-in: the PIN screen forgets its employee, and the sign-in checks
// the new account's stored sign-in as a first launch.
struct MasterWizardShellLinks {
  std::function<void()> forgetPinEmployee;
  std::function<void()> verifyFirstLaunch;
};
// The wizard's page, shown for "/master-wizard" and its steps.
void registerMasterWizardScreens(ScreenRoutes& routes, ScreenPorts& ports, MasterWizardShellLinks links = {});
