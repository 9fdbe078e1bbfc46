#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The catalogue's item pages, which the PIN screen, the drawers and the
// Dravon tabs open.

// The item editor: `item` is the stored `s_items` row to edit, none for a new
// item; `categoryId` preselects and fixes the category of a new one.
struct AddItemRouteArgs {
  std::optional<QString> key;
  std::optional<Json> item;
  std::optional<QString> categoryId;

  static constexpr const char* kRoute = "AddItemRoute";
  static constexpr const char* kPath = "/add-item";
  static constexpr const char* kRecord = "AddItemRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddItemRouteArgs::key), field("item", &AddItemRouteArgs::item),
                      field("categoryId", &AddItemRouteArgs::categoryId)};
  }
};

struct ItemSelectionRouteArgs {
  QString appBarTitle;                       // required
  std::function<void(const Json&)> onApply;  // required
  Json selectedItems = Json::array();        // required
  std::optional<QString> key;
  std::optional<QString> selectedCategoryId;

  static constexpr const char* kRoute = "ItemSelectionRoute";
  static constexpr const char* kPath = "/item-selection";
  static constexpr const char* kRecord = "ItemSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("appBarTitle", &ItemSelectionRouteArgs::appBarTitle),
                      field("onApply", &ItemSelectionRouteArgs::onApply),
                      field("selectedItems", &ItemSelectionRouteArgs::selectedItems),
                      field("key", &ItemSelectionRouteArgs::key),
                      field("selectedCategoryId", &ItemSelectionRouteArgs::selectedCategoryId)};
  }
};

struct ItemsDashboardPage {
  static constexpr const char* kRoute = "ItemsDashboardRoute";
  static constexpr const char* kPath = "/items-dashboard";
};
