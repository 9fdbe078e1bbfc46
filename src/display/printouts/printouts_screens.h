#pragma once

#include <functional>
#include <memory>

#include "domain/navigation/screen_routes.h"

class Navigator;
class PrintoutsBloc;

// What the printouts screen is built from; the shell fills it once.
struct PrintoutsScreenServices {
  Navigator* navigator = nullptr;
  // The print jobs of this device (the state machine outlives the screen).
  std::function<std::shared_ptr<PrintoutsBloc>()> bloc;
};

void registerPrintoutsScreens(ScreenRoutes& routes, PrintoutsScreenServices services);
