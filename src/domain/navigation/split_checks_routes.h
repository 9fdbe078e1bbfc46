#pragma once

#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"
#include "domain/order/order_states.h"

// The Vantor split page: the order as the engine held it when the options
// menu opened the page. The state travels as it is between C++ parts; the
// shell's table keeps the page's row, which the order feature fills.
struct SplitChecksRouteArgs {
  OrderLoaded state;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "SplitChecksRoute";
  static constexpr const char* kPath = "/split-check";
  static constexpr const char* kRecord = "SplitChecksRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("state", &SplitChecksRouteArgs::state), field("key", &SplitChecksRouteArgs::key)};
  }
};
