#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

#include "domain/navigation/reports_routes.h"

// The page of one of the dashboard's figures: a page with no screen yet,
// kept by the route table (app_route_table.cpp).

struct DashboardDataRouteArgs {
  QString restaurantName;  // required
  QString dataToLoad;      // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "DashboardDataRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("restaurantName", &DashboardDataRouteArgs::restaurantName, "restaurant_name"),
                      pathField("dataToLoad", &DashboardDataRouteArgs::dataToLoad, "data_to_load"),
                      field("key", &DashboardDataRouteArgs::key)};
  }
};
