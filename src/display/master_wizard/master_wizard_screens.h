#pragma once

#include "display/master_wizard/master_wizard_bloc.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The business setup wizard, opened from the sign-in's "Sign up" and from
// the partner portal. Each wizard gets services of its own from the ports.
MasterWizardServices masterWizardServices(ScreenPorts& ports);
// The wizard's page, shown for "/master-wizard" and its steps.
void registerMasterWizardScreens(ScreenRoutes& routes, ScreenPorts& ports);
