#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "app/router/page_route_info.h"
#include "app/router/route_record.h"
#include "app/router/route_types.h"
#include "core/json/json.h"

// The argument records of the routes, one per route class that takes
// arguments. Fields keep their declaration order; "required" marks a field
// that every caller gives. Records of other subsystems (orders, items,
// payment requests, ...) travel in their JSON row form. A record with a
// fallback has `fromPath`, which the page builder uses when the route was
// reached without a record (by path); `toString` is for diagnostics.

struct TablesRouteArgs {
  std::optional<QString> key;
  bool isTransferCheck = false;
  bool isChangingOrder = false;
  bool isMergeTables = false;
  bool isMovingTOrders = false;
  bool fromPINScreen = false;
  std::optional<Json> tableForAutoSelect;
  std::optional<QString> tableName;

  QString toString() const;
  static TablesRouteArgs fromPath(const PathParams& params);
};

struct SettingsRouteArgs {
  bool fromLogin = false;
  std::optional<QString> key;

  QString toString() const;
  static SettingsRouteArgs fromPath(const PathParams& params);
};

struct TerminalRouteArgs {
  std::optional<Json> paymentData;
  std::optional<Json> reportData;
  bool isPayHere = false;
  std::optional<Json> paymentDevice;

  QString toString() const;
  static TerminalRouteArgs fromPath(const PathParams& params);
};

struct TransactionsRouteArgs {
  std::optional<QString> key;
  std::optional<QString> employeeId;
  std::optional<QString> paymentTypeId;
  std::optional<QString> from;
  std::optional<QString> to;
  TipsFilterType tipsFilter = TipsFilterType::all;

  QString toString() const;
  static TransactionsRouteArgs fromPath(const PathParams& params);
};

struct SalesPointsDashboardRouteArgs {
  std::optional<QString> key;
  bool showDrawer = true;

  QString toString() const;
  static SalesPointsDashboardRouteArgs fromPath(const PathParams& params);
};

struct KioskNewStartRouteArgs {
  std::optional<bool> startedPressed;
  std::optional<QString> key;

  QString toString() const;
  static KioskNewStartRouteArgs fromPath(const PathParams& params);
};

struct KioskNewMenuSelectedRouteArgs {
  std::optional<QString> key;
  QString keyboardText;

  QString toString() const;
  static KioskNewMenuSelectedRouteArgs fromPath(const PathParams& params);
};

struct AddEditModifierGroupRouteArgs {
  std::optional<QString> key;
  bool showAddToItem = true;
  std::optional<Json> modifier;
  std::optional<Json> copiedModifier;

  QString toString() const;
  static AddEditModifierGroupRouteArgs fromPath(const PathParams& params);
};

struct AddItemRouteArgs {
  std::optional<QString> key;
  std::optional<Json> item;
  std::optional<QString> categoryId;

  QString toString() const;
  static AddItemRouteArgs fromPath(const PathParams& params);
};

struct AddCategoryRouteArgs {
  std::optional<QString> key;
  std::optional<Json> categoryModel;

  QString toString() const;
  static AddCategoryRouteArgs fromPath(const PathParams& params);
};

struct AddMenuRotationRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sMenu;

  QString toString() const;
  static AddMenuRotationRouteArgs fromPath(const PathParams& params);
};

struct AddScheduleRouteArgs {
  std::optional<QString> key;
  std::optional<Json> schedule;

  QString toString() const;
  static AddScheduleRouteArgs fromPath(const PathParams& params);
};

struct AddEditTipsRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sTip;

  QString toString() const;
  static AddEditTipsRouteArgs fromPath(const PathParams& params);
};

struct AddEditEmployeeRouteArgs {
  std::optional<QString> key;
  std::optional<QString> employeeId;

  QString toString() const;
  static AddEditEmployeeRouteArgs fromPath(const PathParams& params);
};

struct AddEditSalesPointRouteArgs {
  std::optional<QString> key;
  std::optional<Json> sAutomatedPoint;

  QString toString() const;
  static AddEditSalesPointRouteArgs fromPath(const PathParams& params);
};

struct AddEditWorkplaceRouteArgs {
  std::optional<QString> key;
  std::optional<Json> tWorkplace;
  std::optional<QString> sAutomatedPointId;

  QString toString() const;
  static AddEditWorkplaceRouteArgs fromPath(const PathParams& params);
};

struct AddEditRoomRouteArgs {
  std::optional<QString> key;
  std::optional<Json> room;
  std::optional<QString> sAutomatedPointId;

  QString toString() const;
  static AddEditRoomRouteArgs fromPath(const PathParams& params);
};

struct AddEditTablesRouteArgs {
  std::optional<QString> key;
  std::optional<Json> table;
  std::optional<QString> sLocationId;

  QString toString() const;
  static AddEditTablesRouteArgs fromPath(const PathParams& params);
};

struct TaxesAndFeesAddRouteArgs {
  std::optional<Json> ndsType;
  std::optional<QString> key;

  QString toString() const;
  static TaxesAndFeesAddRouteArgs fromPath(const PathParams& params);
};

struct MasterWizardWrapperRouteArgs {
  std::optional<int> partnerId;
  std::optional<QString> key;

  QString toString() const;
  static MasterWizardWrapperRouteArgs fromPath(const PathParams& params);
};

struct DashboardRouteArgs {
  QString restaurantName;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static DashboardRouteArgs fromPath(const PathParams& params);
};

struct AccessTypesEditCategoryRouteArgs {
  QString id;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static AccessTypesEditCategoryRouteArgs fromPath(const PathParams& params);
};

struct TaxesAndFeesEditRouteArgs {
  QString id;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static TaxesAndFeesEditRouteArgs fromPath(const PathParams& params);
};

struct TypesOfPaymentsAddEditRouteArgs {
  std::optional<QString> paymentTypeId;
  std::optional<QString> name;
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static TypesOfPaymentsAddEditRouteArgs fromPath(const PathParams& params);
};

struct ReasonsAndNotesCategoryItemsRouteArgs {
  QString categoryName;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static ReasonsAndNotesCategoryItemsRouteArgs fromPath(const PathParams& params);
};

struct ReasonsAndNotesEditRouteArgs {
  QString sNoteId;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static ReasonsAndNotesEditRouteArgs fromPath(const PathParams& params);
};

struct ReasonsAndNotesAddRouteArgs {
  std::optional<QString> clonedNoteItemId;
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static ReasonsAndNotesAddRouteArgs fromPath(const PathParams& params);
};

struct PartnerRootRouteArgs {
  QString partnerId;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static PartnerRootRouteArgs fromPath(const PathParams& params);
};

struct EditMerchantRouteArgs {
  int merchantId = 0;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static EditMerchantRouteArgs fromPath(const PathParams& params);
};

struct PartnerAccessTypeRootRouteArgs {
  int accessTypeId = 0;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static PartnerAccessTypeRootRouteArgs fromPath(const PathParams& params);
};

struct PartnerEmployeeRouteArgs {
  int id = 0;  // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static PartnerEmployeeRouteArgs fromPath(const PathParams& params);
};

struct AddNewModifiersGroupIntoRouteArgs {
  std::optional<QString> key;

  QString toString() const;
  static AddNewModifiersGroupIntoRouteArgs fromPath(const PathParams& params);
};

struct YirvPortraitPreviewRouteArgs {
  std::optional<QString> key;

  QString toString() const;
  static YirvPortraitPreviewRouteArgs fromPath(const PathParams& params);
};

struct DashboardDataRouteArgs {
  QString restaurantName;  // required
  QString dataToLoad;      // required
  std::optional<QString> key;

  QString toString() const;
  PathParams pathParams() const;
  static DashboardDataRouteArgs fromPath(const PathParams& params);
};

struct OrderRouteArgs {
  NavigateTo navigateTo{};  // required
  std::optional<bool> isClosed;
  std::optional<QString> key;
  int numberOfGuests = 0;
  QString locationID;
  std::optional<Json> dOrder;
  std::optional<QString> objectId;
  std::optional<QString> deliveryID;
  DOrderType dOrderType = DOrderType::tableService;
  std::optional<DOrderType> initialOrderType;
  std::optional<QString> note;
  std::optional<Json> localTOrders;
  std::optional<bool> createNewQuickOrder;

  QString toString() const;
};

struct OrderCheckoutRouteArgs {
  QString idout;            // required
  QString orderId;          // required
  NavigateTo navigateTo{};  // required
  DOrderType dOrderType{};  // required
  std::optional<QString> tableName;
  double showChange = 0;
  std::optional<QString> key;

  QString toString() const;
};

struct OrderTipsRouteArgs {
  Json order;                          // required
  bool last = false;                   // required
  QString tOrderPriceTypeId;           // required
  bool isAdjust = false;               // required
  NavigateTo navigateTo{};             // required
  bool needToShelterPrinting = false;  // required
  std::optional<QString> key;
  bool isFromTransactions = false;

  QString toString() const;
};

struct RecieptOptionsRouteArgs {
  Json orderNew;                 // required
  bool last = false;             // required
  NavigateTo navigateTo{};       // required
  bool autoPrint = false;        // required
  bool isFiscalization = false;  // required
  QString paymentId;             // required
  std::optional<QString> key;
  bool isCash = false;
  std::optional<QString> label;

  QString toString() const;
};

struct OrderRefundRouteArgs {
  double sum = 0;           // required
  Json tOrderPriceType;     // required
  bool isCard = false;      // required
  Json order;               // required
  NavigateTo navigateTo{};  // required
  std::optional<Json> splitGuestModel;
  std::optional<QString> key;

  QString toString() const;
};

struct OrderParticuallyRefundRouteArgs {
  Json order;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct OrderSplitRouteArgs {
  Json orderItems;                // required
  Json tabTexts = Json::array();  // required
  Json dOrder;                    // required
  QString objectID;               // required
  std::optional<QString> key;

  QString toString() const;
};

struct SplitChecksRouteArgs {
  Json state;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct TableGuestsRouteArgs {
  QString locationID;  // required
  QString objectID;    // required
  QString tableName;   // required
  std::optional<QString> key;
  std::optional<Json> outsideTOrders;

  QString toString() const;
};

struct OrderListRouteArgs {
  bool isTableService = false;  // required
  std::optional<QString> key;
  std::optional<OrderListType> typeFiter;
  std::optional<QString> employeeId;

  QString toString() const;
};

struct ReportsRouteArgs {
  bool isTableService = false;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct ClockTimeRouteArgs {
  bool fromPinScreen = false;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct CustomStatusRouteArgs {
  CustomStatusType status{};  // required
  std::optional<QString> key;
  std::optional<QString> data;

  QString toString() const;
};

struct DetailsRouteArgs {
  QString text;     // required
  QString details;  // required
  QString stackTrace;
  std::optional<QString> key;

  static constexpr const char* kRecord = "DetailsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("text", &DetailsRouteArgs::text), field("details", &DetailsRouteArgs::details),
                      field("stackTrace", &DetailsRouteArgs::stackTrace), field("key", &DetailsRouteArgs::key)};
  }
  QString toString() const { return RouteRecord::text(*this); }
};

struct MiniAppRouteArgs {
  QString title;  // required
  std::optional<QString> url;
  std::optional<QString> applicationId;

  QString toString() const;
};

struct AppStoreDetailsRouteArgs {
  QString applicationId;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct VantorMenuEmployeeRouteArgs {
  Json header;             // required
  Json server;             // required
  bool fromLogin = false;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct VantorOrderCheckoutPartialRouteArgs {
  double total = 0;      // required
  double tendered = 0;   // required
  double remaining = 0;  // required
  Json aorder;           // required
  std::optional<QString> key;

  QString toString() const;
};

struct VantorOrderCheckoutPartialDoneRouteArgs {
  double total = 0;      // required
  double tendered = 0;   // required
  double remaining = 0;  // required
  Json dOrder;           // required
  Json aOrder;           // required
  std::optional<QString> key;

  QString toString() const;
};

struct YirvReceiptRouteArgs {
  NavigateTo navigateTo{};  // required
  Json order;               // required
  std::optional<QString> key;
  QString splitLabel;  // required
  bool isVoided = false;
  bool isRefunded = false;

  QString toString() const;
};

struct YirvDetailOrderRouteArgs {
  Json tOrderList = Json::array();  // required
  QString dateTime;                 // required
  Json orderList;                   // required
  std::optional<QString> key;

  QString toString() const;
};

struct SimpleBarcodeScannerRouteArgs {
  std::function<void(const QString&)> onScan;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct ItemSelectionRouteArgs {
  QString appBarTitle;                       // required
  std::function<void(const Json&)> onApply;  // required
  Json selectedItems = Json::array();        // required
  std::optional<QString> key;
  std::optional<QString> selectedCategoryId;

  QString toString() const;
};

struct CategoriesSelectionRouteArgs {
  QString appBarTitle;                       // required
  std::function<void(const Json&)> onApply;  // required
  Json selectedCategories = Json::array();   // required
  std::optional<QString> key;

  QString toString() const;
};

struct ModifiersGroupSelectionRouteArgs {
  QString appBarTitle;                       // required
  Json selectedModifier = Json::array();     // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct ScheduleSelectionRouteArgs {
  Json selectedSchedules = Json::array();    // required
  std::function<void(const Json&)> onApply;  // required
  std::optional<QString> key;

  QString toString() const;
};

struct AddUpdateModifierRouteArgs {
  Json modifierGroup;  // required
  std::optional<QString> key;
  std::optional<Json> modifier;

  QString toString() const;
};

struct AddNewModifiersIntoRouteArgs {
  std::function<void(const Json&)> onAddNew;   // required
  std::function<void(const Json&)> onEditNew;  // required
  std::optional<QString> key;
  std::optional<Json> newSItem;

  QString toString() const;
};
