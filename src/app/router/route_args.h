#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"
#include "core/json/json.h"
#include "domain/navigation/work_routes.h"

// The argument records of the routes, one per route class that takes
// arguments: plain structs whose field list (see route_record.h) gives their
// text, their path parameters, the record built from a path and the map QML
// sees. "required" marks a field that every caller gives. Records of other
// subsystems (orders, items, payment requests, ...) travel in their JSON row
// form.

struct AddEditModifierGroupRouteArgs {
  std::optional<QString> key;
  bool showAddToItem = true;
  std::optional<Json> modifier;
  std::optional<Json> copiedModifier;

  static constexpr const char* kRecord = "AddEditModifierGroupRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditModifierGroupRouteArgs::key),
                      field("showAddToItem", &AddEditModifierGroupRouteArgs::showAddToItem),
                      field("modifier", &AddEditModifierGroupRouteArgs::modifier),
                      field("copiedModifier", &AddEditModifierGroupRouteArgs::copiedModifier)};
  }
};

struct AddItemRouteArgs {
  std::optional<QString> key;
  std::optional<Json> item;
  std::optional<QString> categoryId;

  static constexpr const char* kRecord = "AddItemRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddItemRouteArgs::key), field("item", &AddItemRouteArgs::item),
                      field("categoryId", &AddItemRouteArgs::categoryId)};
  }
};

struct AddCategoryRouteArgs {
  std::optional<QString> key;
  std::optional<Json> categoryModel;

  static constexpr const char* kRecord = "AddCategoryRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddCategoryRouteArgs::key),
                      field("categoryModel", &AddCategoryRouteArgs::categoryModel)};
  }
};

struct AddMenuRotationRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sMenu;

  static constexpr const char* kRecord = "AddMenuRotationRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddMenuRotationRouteArgs::key),
                      field("sMenu", &AddMenuRotationRouteArgs::sMenu)};
  }
};

struct AddScheduleRouteArgs {
  std::optional<QString> key;
  std::optional<Json> schedule;

  static constexpr const char* kRecord = "AddScheduleRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddScheduleRouteArgs::key),
                      field("schedule", &AddScheduleRouteArgs::schedule)};
  }
};

struct AddEditTipsRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sTip;

  static constexpr const char* kRecord = "AddEditTipsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditTipsRouteArgs::key), field("sTip", &AddEditTipsRouteArgs::sTip)};
  }
};

struct AddEditEmployeeRouteArgs {
  std::optional<QString> key;
  std::optional<QString> employeeId;

  static constexpr const char* kRecord = "AddEditEmployeeRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditEmployeeRouteArgs::key),
                      field("employeeId", &AddEditEmployeeRouteArgs::employeeId)};
  }
};

struct AddEditSalesPointRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sAutomatedPoint;

  static constexpr const char* kRecord = "AddEditSalesPointRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditSalesPointRouteArgs::key),
                      field("sAutomatedPoint", &AddEditSalesPointRouteArgs::sAutomatedPoint)};
  }
};

struct AddEditWorkplaceRouteArgs {
  std::optional<QString> key;
  std::optional<Json> tWorkplace;
  std::optional<QString> sAutomatedPointId;

  static constexpr const char* kRecord = "AddEditWorkplaceRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditWorkplaceRouteArgs::key),
                      field("tWorkplace", &AddEditWorkplaceRouteArgs::tWorkplace),
                      field("sAutomatedPointId", &AddEditWorkplaceRouteArgs::sAutomatedPointId)};
  }
};

struct AddEditRoomRouteArgs {
  std::optional<QString> key;
  std::optional<Json> room;
  std::optional<QString> sAutomatedPointId;

  static constexpr const char* kRecord = "AddEditRoomRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditRoomRouteArgs::key), field("room", &AddEditRoomRouteArgs::room),
                      field("sAutomatedPointId", &AddEditRoomRouteArgs::sAutomatedPointId)};
  }
};

struct AddEditTablesRouteArgs {
  std::optional<QString> key;
  std::optional<Json> table;
  std::optional<QString> sLocationId;

  static constexpr const char* kRecord = "AddEditTablesRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &AddEditTablesRouteArgs::key),
                      field("table", &AddEditTablesRouteArgs::table),
                      field("sLocationId", &AddEditTablesRouteArgs::sLocationId)};
  }
};

struct TaxesAndFeesAddRouteArgs {
  std::optional<Json> ndsType;
  std::optional<QString> key;

  static constexpr const char* kRecord = "TaxesAndFeesAddRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("ndsType", &TaxesAndFeesAddRouteArgs::ndsType),
                      field("key", &TaxesAndFeesAddRouteArgs::key)};
  }
};

struct MasterWizardWrapperRouteArgs {
  std::optional<int> partnerId;
  std::optional<QString> key;

  static constexpr const char* kRecord = "MasterWizardWrapperRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("partnerId", &MasterWizardWrapperRouteArgs::partnerId),
                      field("key", &MasterWizardWrapperRouteArgs::key)};
  }
};

struct DashboardRouteArgs {
  QString restaurantName;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "DashboardRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("restaurantName", &DashboardRouteArgs::restaurantName, "restaurant_name"),
                      field("key", &DashboardRouteArgs::key)};
  }
};

struct AccessTypesEditCategoryRouteArgs {
  QString id;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "AccessTypesEditCategoryRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &AccessTypesEditCategoryRouteArgs::id, "id"),
                      field("key", &AccessTypesEditCategoryRouteArgs::key)};
  }
};

struct TaxesAndFeesEditRouteArgs {
  QString id;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "TaxesAndFeesEditRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &TaxesAndFeesEditRouteArgs::id, "id"),
                      field("key", &TaxesAndFeesEditRouteArgs::key)};
  }
};

struct TypesOfPaymentsAddEditRouteArgs {
  std::optional<QString> paymentTypeId;
  std::optional<QString> name;
  std::optional<QString> key;

  static constexpr const char* kRecord = "TypesOfPaymentsAddEditRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("paymentTypeId", &TypesOfPaymentsAddEditRouteArgs::paymentTypeId,
                                "paymentTypeId", PathParam::ifPresent),
                      field("name", &TypesOfPaymentsAddEditRouteArgs::name),
                      field("key", &TypesOfPaymentsAddEditRouteArgs::key)};
  }
};

struct ReasonsAndNotesCategoryItemsRouteArgs {
  QString categoryName;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ReasonsAndNotesCategoryItemsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{
        pathField("categoryName", &ReasonsAndNotesCategoryItemsRouteArgs::categoryName, "categoryName"),
        field("key", &ReasonsAndNotesCategoryItemsRouteArgs::key)};
  }
};

struct ReasonsAndNotesEditRouteArgs {
  QString sNoteId;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ReasonsAndNotesEditRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("sNoteId", &ReasonsAndNotesEditRouteArgs::sNoteId, "sNoteId"),
                      field("key", &ReasonsAndNotesEditRouteArgs::key)};
  }
};

struct ReasonsAndNotesAddRouteArgs {
  std::optional<QString> clonedNoteItemId;
  std::optional<QString> key;

  static constexpr const char* kRecord = "ReasonsAndNotesAddRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("clonedNoteItemId", &ReasonsAndNotesAddRouteArgs::clonedNoteItemId, "sNoteId",
                                PathParam::ifPresent),
                      field("key", &ReasonsAndNotesAddRouteArgs::key)};
  }
};

struct PartnerRootRouteArgs {
  QString partnerId;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "PartnerRootRouteArgs";
  static constexpr auto fields() {
    return std::tuple{
        pathField("partnerId", &PartnerRootRouteArgs::partnerId, "partnerId", PathParam::ifPresent),
        field("key", &PartnerRootRouteArgs::key)};
  }
};

struct EditMerchantRouteArgs {
  int merchantId = 0;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "EditMerchantRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("merchantId", &EditMerchantRouteArgs::merchantId, "merchantId"),
                      field("key", &EditMerchantRouteArgs::key)};
  }
};

struct PartnerAccessTypeRootRouteArgs {
  int accessTypeId = 0;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "PartnerAccessTypeRootRouteArgs";
  static constexpr auto fields() {
    return std::tuple{
        pathField("accessTypeId", &PartnerAccessTypeRootRouteArgs::accessTypeId, "accessTypeId"),
        field("key", &PartnerAccessTypeRootRouteArgs::key)};
  }
};

struct PartnerEmployeeRouteArgs {
  int id = 0;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "PartnerEmployeeRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("id", &PartnerEmployeeRouteArgs::id, "employeeId"),
                      field("key", &PartnerEmployeeRouteArgs::key)};
  }
};

struct AddNewModifiersGroupIntoRouteArgs {
  std::optional<QString> key;

  static constexpr const char* kRecord = "AddNewModifiersGroupIntoRouteArgs";
  static constexpr auto fields() { return std::tuple{field("key", &AddNewModifiersGroupIntoRouteArgs::key)}; }
};

struct YorvPortraitPreviewRouteArgs {
  std::optional<QString> key;

  static constexpr const char* kRecord = "YorvPortraitPreviewRouteArgs";
  static constexpr auto fields() { return std::tuple{field("key", &YorvPortraitPreviewRouteArgs::key)}; }
};

struct DashboardDataRouteArgs {
  QString restaurantName;  // required
  QString dataToLoad;      // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "DashboardDataRouteArgs";
  static constexpr auto fields() {
    return std::tuple{pathField("restaurantName", &DashboardDataRouteArgs::restaurantName, "restaurant_name"),
                      pathField("dataToLoad", &DashboardDataRouteArgs::dataToLoad, "data_to_load"),
                      field("key", &DashboardDataRouteArgs::key)};
  }
};

struct ItemSelectionRouteArgs {
  QString appBarTitle;                       // required
  std::function<void(const Json&)> onApply;  // required
  Json selectedItems = Json::array();        // required
  std::optional<QString> key;
  std::optional<QString> selectedCategoryId;

  static constexpr const char* kRecord = "ItemSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("appBarTitle", &ItemSelectionRouteArgs::appBarTitle),
                      field("onApply", &ItemSelectionRouteArgs::onApply),
                      field("selectedItems", &ItemSelectionRouteArgs::selectedItems),
                      field("key", &ItemSelectionRouteArgs::key),
                      field("selectedCategoryId", &ItemSelectionRouteArgs::selectedCategoryId)};
  }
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

struct ModifiersGroupSelectionRouteArgs {
  QString appBarTitle;                       // required
  Json selectedModifier = Json::array();     // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ModifiersGroupSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("appBarTitle", &ModifiersGroupSelectionRouteArgs::appBarTitle),
                      field("selectedModifier", &ModifiersGroupSelectionRouteArgs::selectedModifier),
                      field("onApply", &ModifiersGroupSelectionRouteArgs::onApply),
                      field("key", &ModifiersGroupSelectionRouteArgs::key)};
  }
};

struct ScheduleSelectionRouteArgs {
  Json selectedSchedules = Json::array();    // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  static constexpr const char* kRecord = "ScheduleSelectionRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("selectedSchedules", &ScheduleSelectionRouteArgs::selectedSchedules),
                      field("onApply", &ScheduleSelectionRouteArgs::onApply),
                      field("key", &ScheduleSelectionRouteArgs::key)};
  }
};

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
