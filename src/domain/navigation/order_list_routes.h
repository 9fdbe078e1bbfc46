#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The order list, opened from the drawers, the menus and a finished payment.

struct OrderListRouteArgs {
  bool isTableService = false;  // required
  std::optional<QString> key;
  std::optional<OrderListType> typeFiter;
  std::optional<QString> employeeId;

  static constexpr const char* kRoute = "OrderListRoute";
  static constexpr const char* kPath = "/order-list";
  static constexpr const char* kRecord = "OrderListRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("isTableService", &OrderListRouteArgs::isTableService),
                      field("key", &OrderListRouteArgs::key),
                      field("typeFiter", &OrderListRouteArgs::typeFiter),
                      field("employeeId", &OrderListRouteArgs::employeeId)};
  }
};
