#pragma once

#include "display/drawer/drawer_screens.h"

class AppRouter;
class ServiceRegistry;
class SideDrawer;

// What the side drawer of the root view of `router` is built from in the
// terminal: the values it reads as it opens (the current values, the PIN
// sign-in's last synchronisation, the clock state, the options) and the
// ports of its actions.
DrawerScreenServices drawerScreenServices(ServiceRegistry& registry, AppRouter& router, SideDrawer& drawer);
