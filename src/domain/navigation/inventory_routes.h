#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The catalogue's item and modifier group pages, which the PIN screen, the
// drawers, the Dravon tabs and the catalogue's editors open.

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

struct CategoriesDashboardPage {
  static constexpr const char* kRoute = "CategoriesDashboardRoute";
  static constexpr const char* kPath = "/categories-dashboard";
};

// The modifier group editor: `modifier` is the stored group to edit;
// otherwise `copiedModifier` prefills a new group's name, counts and price;
// neither opens an empty new group. `showAddToItem` shows the items and
// categories the group is offered on.
struct AddEditModifierGroupRouteArgs {
  std::optional<QString> key;
  bool showAddToItem = true;
  std::optional<Json> modifier;
  std::optional<Json> copiedModifier;

  static constexpr const char* kRoute = "AddEditModifierGroupRoute";
  static constexpr const char* kPath = "/add-edit-modifier-group";
  static constexpr const char* kRecord = "AddEditModifierGroupRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditModifierGroupRouteArgs::key),
                      field("showAddToItem", &AddEditModifierGroupRouteArgs::showAddToItem),
                      field("modifier", &AddEditModifierGroupRouteArgs::modifier),
                      field("copiedModifier", &AddEditModifierGroupRouteArgs::copiedModifier)};
  }
};

// The modifier group picker: `selectedModifier` (a list of `s_modifier`
// group rows) starts ticked; Apply hands the ticked list to `onApply`.
struct ModifiersGroupSelectionRouteArgs {
  QString appBarTitle;                       // required
  Json selectedModifier = Json::array();     // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "ModifiersGroupSelectionRoute";
  static constexpr const char* kPath = "/modifier-group-selection";
  static constexpr const char* kRecord = "ModifiersGroupSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("appBarTitle", &ModifiersGroupSelectionRouteArgs::appBarTitle),
                      field("selectedModifier", &ModifiersGroupSelectionRouteArgs::selectedModifier),
                      field("onApply", &ModifiersGroupSelectionRouteArgs::onApply),
                      field("key", &ModifiersGroupSelectionRouteArgs::key)};
  }
};

// The category editor: `categoryModel` is the category to edit as
// {"category": its s_items row, "items": the rows filed under it}; none for
// a new category.
struct AddCategoryRouteArgs {
  std::optional<QString> key;
  std::optional<Json> categoryModel;

  static constexpr const char* kRoute = "AddCategoryRoute";
  static constexpr const char* kPath = "/add-category";
  static constexpr const char* kRecord = "AddCategoryRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddCategoryRouteArgs::key),
                      field("categoryModel", &AddCategoryRouteArgs::categoryModel)};
  }
};

// The category picker: `onApply` gets the chosen categories as the
// category editor takes them ({"category", "items"}).
struct CategoriesSelectionRouteArgs {
  QString appBarTitle;                       // required
  std::function<void(const Json&)> onApply;  // required
  Json selectedCategories = Json::array();   // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "CategoriesSelectionRoute";
  static constexpr const char* kPath = "/categories-selection";
  static constexpr const char* kRecord = "CategoriesSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("appBarTitle", &CategoriesSelectionRouteArgs::appBarTitle),
                      field("onApply", &CategoriesSelectionRouteArgs::onApply),
                      field("selectedCategories", &CategoriesSelectionRouteArgs::selectedCategories),
                      field("key", &CategoriesSelectionRouteArgs::key)};
  }
};

// The single-modifier editor: `modifier` is the stored modifier to edit,
// none for a new one in `modifierGroup`.
struct AddUpdateModifierRouteArgs {
  Json modifierGroup;  // required
  std::optional<QString> key;
  std::optional<Json> modifier;

  static constexpr const char* kRoute = "AddUpdateModifierRoute";
  static constexpr const char* kPath = "/add-update-modifier";
  static constexpr const char* kRecord = "AddUpdateModifierRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("modifierGroup", &AddUpdateModifierRouteArgs::modifierGroup),
                      field("key", &AddUpdateModifierRouteArgs::key),
                      field("modifier", &AddUpdateModifierRouteArgs::modifier)};
  }
};

// The page of a modifier for a group not stored yet ({"name", "mincount",
// "maxcount", "price"}): `newSItem` to edit, handed back through
// `onEditNew`; without it the new entry goes to `onAddNew`.
struct AddNewModifiersIntoRouteArgs {
  std::function<void(const Json&)> onAddNew;   // required
  std::function<void(const Json&)> onEditNew;  // required
  std::optional<QString> key;
  std::optional<Json> newSItem;

  static constexpr const char* kRoute = "AddNewModifiersIntoRoute";
  static constexpr const char* kPath = "/add-new-modifier-into";
  static constexpr const char* kRecord = "AddNewModifiersIntoRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("onAddNew", &AddNewModifiersIntoRouteArgs::onAddNew),
                      field("onEditNew", &AddNewModifiersIntoRouteArgs::onEditNew),
                      field("key", &AddNewModifiersIntoRouteArgs::key),
                      field("newSItem", &AddNewModifiersIntoRouteArgs::newSItem)};
  }
};

struct ModifiersDashboardPage {
  static constexpr const char* kRoute = "ModifiersDashboardRoute";
  static constexpr const char* kPath = "/modifiers-dashboard";
};

// The price checker, which the drawer, the Vantor menu and a stored work
// mode of the PIN screen open.
struct PriceCheckerPage {
  static constexpr const char* kRoute = "PriceCheckerRoute";
  static constexpr const char* kPath = "/price-checker";
};
