#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The number of guests a free table asks for before its order opens.
struct TableGuestsRouteArgs {
  QString locationID;  // required
  QString objectID;    // required
  QString tableName;   // required
  std::optional<QString> key;
  std::optional<Json> outsideTOrders;

  static constexpr const char* kRoute = "TableGuestsRoute";
  static constexpr const char* kPath = "/table-guests";
  static constexpr const char* kRecord = "TableGuestsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("locationID", &TableGuestsRouteArgs::locationID),
                      field("objectID", &TableGuestsRouteArgs::objectID),
                      field("tableName", &TableGuestsRouteArgs::tableName),
                      field("key", &TableGuestsRouteArgs::key),
                      field("outsideTOrders", &TableGuestsRouteArgs::outsideTOrders)};
  }
};
