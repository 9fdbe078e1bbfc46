#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/menu_rotation_routes.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/venue_routes.h"

// The venue's editors (the access types):
// pages with no screen yet, kept by the route table (app_route_table.cpp).

struct AccessTypesEditCategoryRouteArgs {
  QString id;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "AccessTypesEditCategoryRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &AccessTypesEditCategoryRouteArgs::id, "id"),
                      field("key", &AccessTypesEditCategoryRouteArgs::key)};
  }
};
