#pragma once

#include "display/screen_ports.h"
#include "display/support_screen/support_contacts_controller.h"
#include "domain/navigation/screen_routes.h"

// The Yorv help screen ("/yorv-help").
void registerSupportScreens(ScreenRoutes& routes, ScreenPorts& ports);

// The support contacts' services of the moment: the back office's contacts
// with the signed-in account's names, the platform's opener behind the
// link rule, and the shell's dialog host.
SupportScreenServices supportScreenServices(ScreenPorts& ports);

// Raises the Velmar support dialog; false without a window.
bool showVelmarSupportDialog(const SupportScreenServices& services);
