#include "app/router/route_args.h"

#include "app/router/route_args_text.h"
#include "app/router/route_params.h"

QString TablesRouteArgs::toString() const {
  return RouteArgsText("TablesRouteArgs")
      .add("key", key)
      .add("isTransferCheck", isTransferCheck)
      .add("isChangingOrder", isChangingOrder)
      .add("isMergeTables", isMergeTables)
      .add("isMovingTOrders", isMovingTOrders)
      .add("fromPINScreen", fromPINScreen)
      .add("tableForAutoSelect", tableForAutoSelect)
      .add("tableName", tableName)
      .text();
}

TablesRouteArgs TablesRouteArgs::fromPath(const PathParams&) {
  TablesRouteArgs record;
  return record;
}

QString SettingsRouteArgs::toString() const {
  return RouteArgsText("SettingsRouteArgs").add("fromLogin", fromLogin).add("key", key).text();
}

SettingsRouteArgs SettingsRouteArgs::fromPath(const PathParams&) {
  SettingsRouteArgs record;
  return record;
}

QString TerminalRouteArgs::toString() const {
  return RouteArgsText("TerminalRouteArgs")
      .add("paymentData", paymentData)
      .add("reportData", reportData)
      .add("isPayHere", isPayHere)
      .add("paymentDevice", paymentDevice)
      .text();
}

TerminalRouteArgs TerminalRouteArgs::fromPath(const PathParams&) {
  TerminalRouteArgs record;
  return record;
}

QString TransactionsRouteArgs::toString() const {
  return RouteArgsText("TransactionsRouteArgs")
      .add("key", key)
      .add("employeeId", employeeId)
      .add("paymentTypeId", paymentTypeId)
      .add("from", from)
      .add("to", to)
      .add("tipsFilter", tipsFilter)
      .text();
}

TransactionsRouteArgs TransactionsRouteArgs::fromPath(const PathParams&) {
  TransactionsRouteArgs record;
  return record;
}

QString SalesPointsDashboardRouteArgs::toString() const {
  return RouteArgsText("SalesPointsDashboardRouteArgs").add("key", key).add("showDrawer", showDrawer).text();
}

SalesPointsDashboardRouteArgs SalesPointsDashboardRouteArgs::fromPath(const PathParams&) {
  SalesPointsDashboardRouteArgs record;
  return record;
}

QString KioskNewStartRouteArgs::toString() const {
  return RouteArgsText("KioskNewStartRouteArgs").add("startedPressed", startedPressed).add("key", key).text();
}

KioskNewStartRouteArgs KioskNewStartRouteArgs::fromPath(const PathParams&) {
  KioskNewStartRouteArgs record;
  return record;
}

QString KioskNewMenuSelectedRouteArgs::toString() const {
  return RouteArgsText("KioskNewMenuSelectedRouteArgs")
      .add("key", key)
      .add("keyboardText", keyboardText)
      .text();
}

KioskNewMenuSelectedRouteArgs KioskNewMenuSelectedRouteArgs::fromPath(const PathParams&) {
  KioskNewMenuSelectedRouteArgs record;
  return record;
}

QString AddEditModifierGroupRouteArgs::toString() const {
  return RouteArgsText("AddEditModifierGroupRouteArgs")
      .add("key", key)
      .add("showAddToItem", showAddToItem)
      .add("modifier", modifier)
      .add("copiedModifier", copiedModifier)
      .text();
}

AddEditModifierGroupRouteArgs AddEditModifierGroupRouteArgs::fromPath(const PathParams&) {
  AddEditModifierGroupRouteArgs record;
  return record;
}

QString AddItemRouteArgs::toString() const {
  return RouteArgsText("AddItemRouteArgs")
      .add("key", key)
      .add("item", item)
      .add("categoryId", categoryId)
      .text();
}

AddItemRouteArgs AddItemRouteArgs::fromPath(const PathParams&) {
  AddItemRouteArgs record;
  return record;
}

QString AddCategoryRouteArgs::toString() const {
  return RouteArgsText("AddCategoryRouteArgs").add("key", key).add("categoryModel", categoryModel).text();
}

AddCategoryRouteArgs AddCategoryRouteArgs::fromPath(const PathParams&) {
  AddCategoryRouteArgs record;
  return record;
}

QString AddMenuRotationRouteArgs::toString() const {
  return RouteArgsText("AddMenuRotationRouteArgs").add("key", key).add("sMenu", sMenu).text();
}

AddMenuRotationRouteArgs AddMenuRotationRouteArgs::fromPath(const PathParams&) {
  AddMenuRotationRouteArgs record;
  return record;
}

QString AddScheduleRouteArgs::toString() const {
  return RouteArgsText("AddScheduleRouteArgs").add("key", key).add("schedule", schedule).text();
}

AddScheduleRouteArgs AddScheduleRouteArgs::fromPath(const PathParams&) {
  AddScheduleRouteArgs record;
  return record;
}

QString AddEditTipsRouteArgs::toString() const {
  return RouteArgsText("AddEditTipsRouteArgs").add("key", key).add("sTip", sTip).text();
}

AddEditTipsRouteArgs AddEditTipsRouteArgs::fromPath(const PathParams&) {
  AddEditTipsRouteArgs record;
  return record;
}

QString AddEditEmployeeRouteArgs::toString() const {
  return RouteArgsText("AddEditEmployeeRouteArgs").add("key", key).add("employeeId", employeeId).text();
}

AddEditEmployeeRouteArgs AddEditEmployeeRouteArgs::fromPath(const PathParams&) {
  AddEditEmployeeRouteArgs record;
  return record;
}

QString AddEditSalesPointRouteArgs::toString() const {
  return RouteArgsText("AddEditSalesPointRouteArgs")
      .add("key", key)
      .add("sAutomatedPoint", sAutomatedPoint)
      .text();
}

AddEditSalesPointRouteArgs AddEditSalesPointRouteArgs::fromPath(const PathParams&) {
  AddEditSalesPointRouteArgs record;
  return record;
}

QString AddEditWorkplaceRouteArgs::toString() const {
  return RouteArgsText("AddEditWorkplaceRouteArgs")
      .add("key", key)
      .add("tWorkplace", tWorkplace)
      .add("sAutomatedPointId", sAutomatedPointId)
      .text();
}

AddEditWorkplaceRouteArgs AddEditWorkplaceRouteArgs::fromPath(const PathParams&) {
  AddEditWorkplaceRouteArgs record;
  return record;
}

QString AddEditRoomRouteArgs::toString() const {
  return RouteArgsText("AddEditRoomRouteArgs")
      .add("key", key)
      .add("room", room)
      .add("sAutomatedPointId", sAutomatedPointId)
      .text();
}

AddEditRoomRouteArgs AddEditRoomRouteArgs::fromPath(const PathParams&) {
  AddEditRoomRouteArgs record;
  return record;
}

QString AddEditTablesRouteArgs::toString() const {
  return RouteArgsText("AddEditTablesRouteArgs")
      .add("key", key)
      .add("table", table)
      .add("sLocationId", sLocationId)
      .text();
}

AddEditTablesRouteArgs AddEditTablesRouteArgs::fromPath(const PathParams&) {
  AddEditTablesRouteArgs record;
  return record;
}

QString TaxesAndFeesAddRouteArgs::toString() const {
  return RouteArgsText("TaxesAndFeesAddRouteArgs").add("ndsType", ndsType).add("key", key).text();
}

TaxesAndFeesAddRouteArgs TaxesAndFeesAddRouteArgs::fromPath(const PathParams&) {
  TaxesAndFeesAddRouteArgs record;
  return record;
}

QString MasterWizardWrapperRouteArgs::toString() const {
  return RouteArgsText("MasterWizardWrapperRouteArgs").add("partnerId", partnerId).add("key", key).text();
}

MasterWizardWrapperRouteArgs MasterWizardWrapperRouteArgs::fromPath(const PathParams&) {
  MasterWizardWrapperRouteArgs record;
  return record;
}

QString DashboardRouteArgs::toString() const {
  return RouteArgsText("DashboardRouteArgs").add("restaurantName", restaurantName).add("key", key).text();
}

PathParams DashboardRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("restaurant_name"), restaurantName);
  return params;
}

DashboardRouteArgs DashboardRouteArgs::fromPath(const PathParams& params) {
  DashboardRouteArgs record;
  record.restaurantName =
      RouteParams::text(params, QStringLiteral("restaurant_name"), QStringLiteral("DashboardRoute"));
  return record;
}

QString AccessTypesEditCategoryRouteArgs::toString() const {
  return RouteArgsText("AccessTypesEditCategoryRouteArgs").add("id", id).add("key", key).text();
}

PathParams AccessTypesEditCategoryRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("id"), id);
  return params;
}

AccessTypesEditCategoryRouteArgs AccessTypesEditCategoryRouteArgs::fromPath(const PathParams& params) {
  AccessTypesEditCategoryRouteArgs record;
  record.id = RouteParams::text(params, QStringLiteral("id"), QStringLiteral("AccessTypesEditCategoryRoute"));
  return record;
}

QString TaxesAndFeesEditRouteArgs::toString() const {
  return RouteArgsText("TaxesAndFeesEditRouteArgs").add("id", id).add("key", key).text();
}

PathParams TaxesAndFeesEditRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("id"), id);
  return params;
}

TaxesAndFeesEditRouteArgs TaxesAndFeesEditRouteArgs::fromPath(const PathParams& params) {
  TaxesAndFeesEditRouteArgs record;
  record.id = RouteParams::text(params, QStringLiteral("id"), QStringLiteral("TaxesAndFeesEditRoute"));
  return record;
}

QString TypesOfPaymentsAddEditRouteArgs::toString() const {
  return RouteArgsText("TypesOfPaymentsAddEditRouteArgs")
      .add("paymentTypeId", paymentTypeId)
      .add("name", name)
      .add("key", key)
      .text();
}

PathParams TypesOfPaymentsAddEditRouteArgs::pathParams() const {
  PathParams params;
  if (paymentTypeId) params.insert(QStringLiteral("paymentTypeId"), *paymentTypeId);
  return params;
}

TypesOfPaymentsAddEditRouteArgs TypesOfPaymentsAddEditRouteArgs::fromPath(const PathParams& params) {
  TypesOfPaymentsAddEditRouteArgs record;
  record.paymentTypeId = RouteParams::optText(params, QStringLiteral("paymentTypeId"));
  return record;
}

QString ReasonsAndNotesCategoryItemsRouteArgs::toString() const {
  return RouteArgsText("ReasonsAndNotesCategoryItemsRouteArgs")
      .add("categoryName", categoryName)
      .add("key", key)
      .text();
}

PathParams ReasonsAndNotesCategoryItemsRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("categoryName"), categoryName);
  return params;
}

ReasonsAndNotesCategoryItemsRouteArgs ReasonsAndNotesCategoryItemsRouteArgs::fromPath(
    const PathParams& params) {
  ReasonsAndNotesCategoryItemsRouteArgs record;
  record.categoryName = RouteParams::text(params, QStringLiteral("categoryName"),
                                          QStringLiteral("ReasonsAndNotesCategoryItemsRoute"));
  return record;
}

QString ReasonsAndNotesEditRouteArgs::toString() const {
  return RouteArgsText("ReasonsAndNotesEditRouteArgs").add("sNoteId", sNoteId).add("key", key).text();
}

PathParams ReasonsAndNotesEditRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("sNoteId"), sNoteId);
  return params;
}

ReasonsAndNotesEditRouteArgs ReasonsAndNotesEditRouteArgs::fromPath(const PathParams& params) {
  ReasonsAndNotesEditRouteArgs record;
  record.sNoteId =
      RouteParams::text(params, QStringLiteral("sNoteId"), QStringLiteral("ReasonsAndNotesEditRoute"));
  return record;
}

QString ReasonsAndNotesAddRouteArgs::toString() const {
  return RouteArgsText("ReasonsAndNotesAddRouteArgs")
      .add("clonedNoteItemId", clonedNoteItemId)
      .add("key", key)
      .text();
}

PathParams ReasonsAndNotesAddRouteArgs::pathParams() const {
  PathParams params;
  if (clonedNoteItemId) params.insert(QStringLiteral("sNoteId"), *clonedNoteItemId);
  return params;
}

ReasonsAndNotesAddRouteArgs ReasonsAndNotesAddRouteArgs::fromPath(const PathParams& params) {
  ReasonsAndNotesAddRouteArgs record;
  record.clonedNoteItemId = RouteParams::optText(params, QStringLiteral("sNoteId"));
  return record;
}

QString PartnerRootRouteArgs::toString() const {
  return RouteArgsText("PartnerRootRouteArgs").add("partnerId", partnerId).add("key", key).text();
}

PathParams PartnerRootRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("partnerId"), partnerId);
  return params;
}

PartnerRootRouteArgs PartnerRootRouteArgs::fromPath(const PathParams& params) {
  PartnerRootRouteArgs record;
  record.partnerId = RouteParams::optText(params, QStringLiteral("partnerId")).value_or(QString());
  return record;
}

QString EditMerchantRouteArgs::toString() const {
  return RouteArgsText("EditMerchantRouteArgs").add("merchantId", merchantId).add("key", key).text();
}

PathParams EditMerchantRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("merchantId"), QString::number(merchantId));
  return params;
}

EditMerchantRouteArgs EditMerchantRouteArgs::fromPath(const PathParams& params) {
  EditMerchantRouteArgs record;
  record.merchantId =
      RouteParams::integer(params, QStringLiteral("merchantId"), QStringLiteral("EditMerchantRoute"));
  return record;
}

QString PartnerAccessTypeRootRouteArgs::toString() const {
  return RouteArgsText("PartnerAccessTypeRootRouteArgs")
      .add("accessTypeId", accessTypeId)
      .add("key", key)
      .text();
}

PathParams PartnerAccessTypeRootRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("accessTypeId"), QString::number(accessTypeId));
  return params;
}

PartnerAccessTypeRootRouteArgs PartnerAccessTypeRootRouteArgs::fromPath(const PathParams& params) {
  PartnerAccessTypeRootRouteArgs record;
  record.accessTypeId = RouteParams::integer(params, QStringLiteral("accessTypeId"),
                                             QStringLiteral("PartnerAccessTypeRootRoute"));
  return record;
}

QString PartnerEmployeeRouteArgs::toString() const {
  return RouteArgsText("PartnerEmployeeRouteArgs").add("id", id).add("key", key).text();
}

PathParams PartnerEmployeeRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("employeeId"), QString::number(id));
  return params;
}

PartnerEmployeeRouteArgs PartnerEmployeeRouteArgs::fromPath(const PathParams& params) {
  PartnerEmployeeRouteArgs record;
  record.id =
      RouteParams::integer(params, QStringLiteral("employeeId"), QStringLiteral("PartnerEmployeeRoute"));
  return record;
}

QString AddNewModifiersGroupIntoRouteArgs::toString() const {
  return RouteArgsText("AddNewModifiersGroupIntoRouteArgs").add("key", key).text();
}

AddNewModifiersGroupIntoRouteArgs AddNewModifiersGroupIntoRouteArgs::fromPath(const PathParams&) {
  AddNewModifiersGroupIntoRouteArgs record;
  return record;
}

QString YirvPortraitPreviewRouteArgs::toString() const {
  return RouteArgsText("YirvPortraitPreviewRouteArgs").add("key", key).text();
}

YirvPortraitPreviewRouteArgs YirvPortraitPreviewRouteArgs::fromPath(const PathParams&) {
  YirvPortraitPreviewRouteArgs record;
  return record;
}

QString DashboardDataRouteArgs::toString() const {
  return RouteArgsText("DashboardDataRouteArgs")
      .add("restaurantName", restaurantName)
      .add("dataToLoad", dataToLoad)
      .add("key", key)
      .text();
}

PathParams DashboardDataRouteArgs::pathParams() const {
  PathParams params;
  params.insert(QStringLiteral("restaurant_name"), restaurantName);
  params.insert(QStringLiteral("data_to_load"), dataToLoad);
  return params;
}

DashboardDataRouteArgs DashboardDataRouteArgs::fromPath(const PathParams& params) {
  DashboardDataRouteArgs record;
  record.restaurantName =
      RouteParams::text(params, QStringLiteral("restaurant_name"), QStringLiteral("DashboardDataRoute"));
  record.dataToLoad =
      RouteParams::text(params, QStringLiteral("data_to_load"), QStringLiteral("DashboardDataRoute"));
  return record;
}

QString OrderRouteArgs::toString() const {
  return RouteArgsText("OrderRouteArgs")
      .add("navigateTo", navigateTo)
      .add("isClosed", isClosed)
      .add("key", key)
      .add("numberOfGuests", numberOfGuests)
      .add("locationID", locationID)
      .add("dOrder", dOrder)
      .add("objectId", objectId)
      .add("deliveryID", deliveryID)
      .add("dOrderType", dOrderType)
      .add("initialOrderType", initialOrderType)
      .add("note", note)
      .add("localTOrders", localTOrders)
      .add("createNewQuickOrder", createNewQuickOrder)
      .text();
}

QString OrderCheckoutRouteArgs::toString() const {
  return RouteArgsText("OrderCheckoutRouteArgs")
      .add("idout", idout)
      .add("orderId", orderId)
      .add("navigateTo", navigateTo)
      .add("dOrderType", dOrderType)
      .add("tableName", tableName)
      .add("showChange", showChange)
      .add("key", key)
      .text();
}

QString OrderTipsRouteArgs::toString() const {
  return RouteArgsText("OrderTipsRouteArgs")
      .add("order", order)
      .add("last", last)
      .add("tOrderPriceTypeId", tOrderPriceTypeId)
      .add("isAdjust", isAdjust)
      .add("navigateTo", navigateTo)
      .add("needToShelterPrinting", needToShelterPrinting)
      .add("key", key)
      .add("isFromTransactions", isFromTransactions)
      .text();
}

QString RecieptOptionsRouteArgs::toString() const {
  return RouteArgsText("RecieptOptionsRouteArgs")
      .add("orderNew", orderNew)
      .add("last", last)
      .add("navigateTo", navigateTo)
      .add("autoPrint", autoPrint)
      .add("isFiscalization", isFiscalization)
      .add("paymentId", paymentId)
      .add("key", key)
      .add("isCash", isCash)
      .add("label", label)
      .text();
}

QString OrderRefundRouteArgs::toString() const {
  return RouteArgsText("OrderRefundRouteArgs")
      .add("sum", sum)
      .add("tOrderPriceType", tOrderPriceType)
      .add("isCard", isCard)
      .add("order", order)
      .add("navigateTo", navigateTo)
      .add("splitGuestModel", splitGuestModel)
      .add("key", key)
      .text();
}

QString OrderParticuallyRefundRouteArgs::toString() const {
  return RouteArgsText("OrderParticuallyRefundRouteArgs").add("order", order).add("key", key).text();
}

QString OrderSplitRouteArgs::toString() const {
  return RouteArgsText("OrderSplitRouteArgs")
      .add("orderItems", orderItems)
      .add("tabTexts", tabTexts)
      .add("dOrder", dOrder)
      .add("objectID", objectID)
      .add("key", key)
      .text();
}

QString SplitChecksRouteArgs::toString() const {
  return RouteArgsText("SplitChecksRouteArgs").add("state", state).add("key", key).text();
}

QString TableGuestsRouteArgs::toString() const {
  return RouteArgsText("TableGuestsRouteArgs")
      .add("locationID", locationID)
      .add("objectID", objectID)
      .add("tableName", tableName)
      .add("key", key)
      .add("outsideTOrders", outsideTOrders)
      .text();
}

QString OrderListRouteArgs::toString() const {
  return RouteArgsText("OrderListRouteArgs")
      .add("isTableService", isTableService)
      .add("key", key)
      .add("typeFiter", typeFiter)
      .add("employeeId", employeeId)
      .text();
}

QString ReportsRouteArgs::toString() const {
  return RouteArgsText("ReportsRouteArgs").add("isTableService", isTableService).add("key", key).text();
}

QString ClockTimeRouteArgs::toString() const {
  return RouteArgsText("ClockTimeRouteArgs").add("fromPinScreen", fromPinScreen).add("key", key).text();
}

QString CustomStatusRouteArgs::toString() const {
  return RouteArgsText("CustomStatusRouteArgs")
      .add("status", status)
      .add("key", key)
      .add("data", data)
      .text();
}

QString MiniAppRouteArgs::toString() const {
  return RouteArgsText("MiniAppRouteArgs")
      .add("title", title)
      .add("url", url)
      .add("applicationId", applicationId)
      .text();
}

QString AppStoreDetailsRouteArgs::toString() const {
  return RouteArgsText("AppStoreDetailsRouteArgs").add("applicationId", applicationId).add("key", key).text();
}

QString VantorMenuEmployeeRouteArgs::toString() const {
  return RouteArgsText("VantorMenuEmployeeRouteArgs")
      .add("header", header)
      .add("server", server)
      .add("fromLogin", fromLogin)
      .add("key", key)
      .text();
}

QString VantorOrderCheckoutPartialRouteArgs::toString() const {
  return RouteArgsText("VantorOrderCheckoutPartialRouteArgs")
      .add("total", total)
      .add("tendered", tendered)
      .add("remaining", remaining)
      .add("aorder", aorder)
      .add("key", key)
      .text();
}

QString VantorOrderCheckoutPartialDoneRouteArgs::toString() const {
  return RouteArgsText("VantorOrderCheckoutPartialDoneRouteArgs")
      .add("total", total)
      .add("tendered", tendered)
      .add("remaining", remaining)
      .add("dOrder", dOrder)
      .add("aOrder", aOrder)
      .add("key", key)
      .text();
}

QString YirvReceiptRouteArgs::toString() const {
  return RouteArgsText("YirvReceiptRouteArgs")
      .add("navigateTo", navigateTo)
      .add("order", order)
      .add("key", key)
      .add("splitLabel", splitLabel)
      .add("isVoided", isVoided)
      .add("isRefunded", isRefunded)
      .text();
}

QString YirvDetailOrderRouteArgs::toString() const {
  return RouteArgsText("YirvDetailOrderRouteArgs")
      .add("tOrderList", tOrderList)
      .add("dateTime", dateTime)
      .add("orderList", orderList)
      .add("key", key)
      .text();
}

QString SimpleBarcodeScannerRouteArgs::toString() const {
  return RouteArgsText("SimpleBarcodeScannerRouteArgs").add("onScan", onScan).add("key", key).text();
}

QString ItemSelectionRouteArgs::toString() const {
  return RouteArgsText("ItemSelectionRouteArgs")
      .add("appBarTitle", appBarTitle)
      .add("onApply", onApply)
      .add("selectedItems", selectedItems)
      .add("key", key)
      .add("selectedCategoryId", selectedCategoryId)
      .text();
}

QString CategoriesSelectionRouteArgs::toString() const {
  return RouteArgsText("CategoriesSelectionRouteArgs")
      .add("appBarTitle", appBarTitle)
      .add("onApply", onApply)
      .add("selectedCategories", selectedCategories)
      .add("key", key)
      .text();
}

QString ModifiersGroupSelectionRouteArgs::toString() const {
  return RouteArgsText("ModifiersGroupSelectionRouteArgs")
      .add("appBarTitle", appBarTitle)
      .add("selectedModifier", selectedModifier)
      .add("onApply", onApply)
      .add("key", key)
      .text();
}

QString ScheduleSelectionRouteArgs::toString() const {
  return RouteArgsText("ScheduleSelectionRouteArgs")
      .add("selectedSchedules", selectedSchedules)
      .add("onApply", onApply)
      .add("key", key)
      .text();
}

QString AddUpdateModifierRouteArgs::toString() const {
  return RouteArgsText("AddUpdateModifierRouteArgs")
      .add("modifierGroup", modifierGroup)
      .add("key", key)
      .add("modifier", modifier)
      .text();
}

QString AddNewModifiersIntoRouteArgs::toString() const {
  return RouteArgsText("AddNewModifiersIntoRouteArgs")
      .add("onAddNew", onAddNew)
      .add("onEditNew", onEditNew)
      .add("key", key)
      .add("newSItem", newSItem)
      .text();
}
