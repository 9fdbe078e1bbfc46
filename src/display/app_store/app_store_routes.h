#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"

// The store's pages. Only the store opens its details page; the drawer
// names the store by its route class.
struct AppStorePage {
  static constexpr const char* kRoute = "AppStoreRoute";
  static constexpr const char* kPath = "/app-store";
};

struct AppStoreDetailsRouteArgs {
  QString applicationId;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "AppStoreDetailsRoute";
  static constexpr const char* kPath = "/app-store/details";
  static constexpr const char* kRecord = "AppStoreDetailsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("applicationId", &AppStoreDetailsRouteArgs::applicationId),
                      field("key", &AppStoreDetailsRouteArgs::key)};
  }
};
