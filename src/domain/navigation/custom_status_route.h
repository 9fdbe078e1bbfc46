#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The full-screen status page (in progress, warning, failure) that the order
// and checkout screens open; the page itself is the kit's.

struct CustomStatusRouteArgs {
  CustomStatusType status{};  // required
  std::optional<QString> key;
  std::optional<QString> data;

  static constexpr const char* kRoute = "CustomStatusRoute";
  static constexpr const char* kPath = "/status";
  static constexpr const char* kRecord = "CustomStatusRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("status", &CustomStatusRouteArgs::status),
                      field("key", &CustomStatusRouteArgs::key), field("data", &CustomStatusRouteArgs::data)};
  }
};
