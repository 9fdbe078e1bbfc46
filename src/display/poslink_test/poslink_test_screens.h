#pragma once

#include <functional>
#include <memory>

#include "domain/navigation/screen_routes.h"

class PosLinkTestOperations;

// What the card terminal's test transactions are built from.
struct PosLinkTestScreenServices {
  std::function<std::shared_ptr<PosLinkTestOperations>()> operations;
};

void registerPosLinkTestScreens(ScreenRoutes& routes, PosLinkTestScreenServices services);
