#pragma once

#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/menu_rotation_routes.h"

// The pages a stored work mode reopens from the PIN screen that no other
// page description names yet; each names its route and path once.

struct CategoriesDashboardPage {
  static constexpr const char* kRoute = "CategoriesDashboardRoute";
  static constexpr const char* kPath = "/categories-dashboard";
};

