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

struct AddCategoryRouteArgs {
  std::optional<QString> key;
  std::optional<Json> categoryModel;

  static constexpr const char* kRecord = "AddCategoryRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddCategoryRouteArgs::key),
                      field("categoryModel", &AddCategoryRouteArgs::categoryModel)};
  }
};

struct AddNewModifiersGroupIntoRouteArgs {
  std::optional<QString> key;

  static constexpr const char* kRecord = "AddNewModifiersGroupIntoRouteArgs";
  static constexpr auto fields() { return std::tuple{field("key", &AddNewModifiersGroupIntoRouteArgs::key)}; }
};

struct CategoriesSelectionRouteArgs {
  QString appBarTitle;                       // required
  std::function<void(const Json&)> onApply;  // required
  Json selectedCategories = Json::array();   // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "CategoriesSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("appBarTitle", &CategoriesSelectionRouteArgs::appBarTitle),
                      field("onApply", &CategoriesSelectionRouteArgs::onApply),
                      field("selectedCategories", &CategoriesSelectionRouteArgs::selectedCategories),
                      field("key", &CategoriesSelectionRouteArgs::key)};
  }
};
