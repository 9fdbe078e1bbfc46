#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The tables page, which the order, the order list, the PIN screen and the
// payment's ways out open: for a new order, a transfer, a merge or a pick.
struct TablesRouteArgs {
  std::optional<QString> key;
  bool isTransferCheck = false;
  bool isChangingOrder = false;
  bool isMergeTables = false;
  bool isMovingTOrders = false;
  bool fromPINScreen = false;
  std::optional<Json> tableForAutoSelect;
  std::optional<QString> tableName;

  static constexpr const char* kRoute = "TablesRoute";
  static constexpr const char* kPath = "/table-service";
  static constexpr const char* kRecord = "TablesRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &TablesRouteArgs::key),
                      field("isTransferCheck", &TablesRouteArgs::isTransferCheck),
                      field("isChangingOrder", &TablesRouteArgs::isChangingOrder),
                      field("isMergeTables", &TablesRouteArgs::isMergeTables),
                      field("isMovingTOrders", &TablesRouteArgs::isMovingTOrders),
                      field("fromPINScreen", &TablesRouteArgs::fromPINScreen),
                      field("tableForAutoSelect", &TablesRouteArgs::tableForAutoSelect),
                      field("tableName", &TablesRouteArgs::tableName)};
  }
};
