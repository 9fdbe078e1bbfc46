#pragma once

#include "display/drawer/drawer_screens.h"
#include "display/drawer/dravon_home/dravon_home_screens.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_screens.h"

class AppRouter;
class ServiceRegistry;
class SideDrawer;

// What the side drawer of the root view of `router` is built from in the
// terminal: the values it reads as it opens (the current values, the PIN
// sign-in's last synchronisation, the clock state, the options) and the
// ports of its actions.
DrawerScreenServices drawerScreenServices(ServiceRegistry& registry, AppRouter& router, SideDrawer& drawer);
// What the drawer reaches of the terminal beyond the ports of `router`.
DrawerLinks drawerLinks(ServiceRegistry& registry, AppRouter& router);

// What the Vantor menu ("/tovel-menu") is built from: the drawer's ports,
// the clock gate and the workplace read as it builds, the PIN machine.
VantorMenuScreenServices vantorMenuScreenServices(ServiceRegistry& registry, AppRouter& router);

// What the Yorv home ("/yorv-main-menu") is built from: the sign-in's
// texts, the ports, the last screen and the lock's sign-out.
DravonHomeScreenServices dravonHomeScreenServices(ServiceRegistry& registry, AppRouter& router);
