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

struct AddUpdateModifierRouteArgs {
  Json modifierGroup;  // required
  std::optional<QString> key;
  std::optional<Json> modifier;

  static constexpr const char* kRecord = "AddUpdateModifierRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("modifierGroup", &AddUpdateModifierRouteArgs::modifierGroup),
                      field("key", &AddUpdateModifierRouteArgs::key),
                      field("modifier", &AddUpdateModifierRouteArgs::modifier)};
  }
};

struct AddNewModifiersGroupIntoRouteArgs {
  std::optional<QString> key;

  static constexpr const char* kRecord = "AddNewModifiersGroupIntoRouteArgs";
  static constexpr auto fields() { return std::tuple{field("key", &AddNewModifiersGroupIntoRouteArgs::key)}; }
};

struct AddNewModifiersIntoRouteArgs {
  std::function<void(const Json&)> onAddNew;   // required
  std::function<void(const Json&)> onEditNew;  // required
  std::optional<QString> key;
  std::optional<Json> newSItem;

  static constexpr const char* kRecord = "AddNewModifiersIntoRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("onAddNew", &AddNewModifiersIntoRouteArgs::onAddNew),
                      field("onEditNew", &AddNewModifiersIntoRouteArgs::onEditNew),
                      field("key", &AddNewModifiersIntoRouteArgs::key),
                      field("newSItem", &AddNewModifiersIntoRouteArgs::newSItem)};
  }
};

