#pragma once

// The guest-count page ("/table-guests") of a new order on a free table.
#include <functional>

#include "display/table_guests/table_guests_controller.h"
#include "domain/navigation/screen_routes.h"

// What the guest-count page is built from; the shell fills it.
struct TableGuestsScreenServices {
  std::function<TableGuestsController::Services()> screen;
};

void registerTableGuestsScreens(ScreenRoutes& routes, TableGuestsScreenServices services);
