#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"

// The reports, opened from the drawers and the menus.

struct ReportsRouteArgs {
  bool isTableService = false;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "ReportsRoute";
  static constexpr const char* kPath = "/reports";
  static constexpr const char* kRecord = "ReportsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("isTableService", &ReportsRouteArgs::isTableService),
                      field("key", &ReportsRouteArgs::key)};
  }
};

// The dashboard of a restaurant: its sales figures of today.
struct DashboardRouteArgs {
  QString restaurantName;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "DashboardRoute";
  static constexpr const char* kPath = "/dashboard";
  static constexpr const char* kRecord = "DashboardRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("restaurantName", &DashboardRouteArgs::restaurantName, "restaurant_name"),
                      field("key", &DashboardRouteArgs::key)};
  }
};
