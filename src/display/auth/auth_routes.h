#pragma once

// The sign-in's own pages and the pages it leads to; the sign-in itself,
// which other pages return to, is `AuthPage` of the work routes.

#include "domain/navigation/master_wizard_routes.h"
#include "domain/navigation/work_routes.h"

struct SelectWorkplacePage {
  static constexpr const char* kRoute = "SelectWorkplaceRoute";
  static constexpr const char* kPath = "/select-workplace";
};
