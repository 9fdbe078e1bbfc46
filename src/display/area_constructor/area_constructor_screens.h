#pragma once

#include <functional>

#include "display/area_constructor/area_constructor_controller.h"
#include "domain/navigation/screen_routes.h"

// What the floor-plan editor's page is built from; the shell fills it once.
struct AreaConstructorScreens {
  // The page's services of the moment, asked for each time it opens.
  std::function<AreaConstructorScreenServices()> editor;
};

// The floor-plan editor ("/kAreaConstructor"), behind the right
// "pos.interface.area_construction".
void registerAreaConstructorScreens(ScreenRoutes& routes, AreaConstructorScreens screens);
