#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/route_record.h"

// The catalogue's editors and pickers (items, categories, modifier groups
// and modifiers, and the pickers that choose them for another record):
// pages with no screen yet, kept by the route table (app_route_table.cpp).

struct AddNewModifiersGroupIntoRouteArgs {
  std::optional<QString> key;

  static constexpr const char* kRecord = "AddNewModifiersGroupIntoRouteArgs";
  static constexpr auto fields() { return std::tuple{field("key", &AddNewModifiersGroupIntoRouteArgs::key)}; }
};

