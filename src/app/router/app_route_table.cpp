#include "app/router/app_router.h"

#include "domain/rights/application_rights.h"
#include "app/router/app_router_order_route_guard.h"
#include "app/router/app_router_rights_guard.h"
#include "app/router/app_routes.h"
#include "app/router/conditional_restrict_route_guard.h"
#include "app/router/duplicate_route_restrict_guard.h"
#include "app/router/layout_depend_root_route_redirect.h"

// The route table. Besides the rights that the screens themselves require, the
// routes of the back-office editors, the server settings, the order deletion tools and
// the refunds check the right that their screens' actions are checked by, so
// that no one reaches them by a bare navigation.

namespace {

using GuardPtr = std::shared_ptr<RouteGuard>;
using LayoutGetter = AppRouter::LayoutGetter;

GuardPtr rights(const ApplicationRightModel& right) {
  return std::make_shared<AppRouterRightsGuard>(RightRefs{&right});
}

GuardPtr orderGuard() {
  return std::make_shared<AppRouterOrderRouteGuard>();
}

GuardPtr duplicateGuard() {
  return std::make_shared<DuplicateRouteRestrictGuard>();
}

GuardPtr wideOnly(const LayoutGetter& layout) {
  return std::make_shared<ConditionalRestrictRouteGuard>(
      [layout](const NavigationRequest&) { return isWideLayout(layout()); }, /*dependsOnLayout=*/true);
}

template <typename ListRoute>
GuardPtr layoutRedirect(const LayoutGetter& layout, PageRouteInfo (*wideRoute)()) {
  return std::make_shared<LayoutDependRootRouteRedirect>(
      layout, [] { return PageRouteInfo(ListRoute()); }, wideRoute);
}

template <typename ListRoute, typename WideRoute>
GuardPtr layoutRedirect(const LayoutGetter& layout) {
  return layoutRedirect<ListRoute>(layout, [] { return PageRouteInfo(WideRoute()); });
}

PageRouteInfo notesForItems() {
  ReasonsAndNotesCategoryItemsRouteArgs args;
  args.categoryName = QStringLiteral("notesForItems");
  return ReasonsAndNotesCategoryItemsRoute(std::move(args));
}

PageRouteInfo myPartnerPage() {
  PartnerRootRouteArgs args;
  args.partnerId = QStringLiteral("me");
  return PartnerRootRoute(std::move(args));
}

}  // namespace

std::vector<RouteEntry> AppRouter::buildRoutes() {
  const LayoutGetter layout = layout_;
  return {
      page("/", AuthRoute::kName, RoutePages::none()),
      page("/app-store", AppStoreRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceAppstore)})
          .withChildren({page("", AppStoreListRoute::kName, RoutePages::none()),
                         page("details", AppStoreDetailsRoute::kName,
                              RoutePages::required<AppStoreDetailsRouteArgs>())}),
      page("/call-me", CallMeRoute::kName, RoutePages::none()),
      page("/reasons-and-notes", ReasonsAndNotesWrapperRoute::kName, RoutePages::none())
          .withChildren(
              {page("", ReasonsAndNotesCategoriesRoute::kName, RoutePages::none())
                   .guardedBy({layoutRedirect<ReasonsAndNotesCategoriesRoute>(layout, notesForItems)})
                   .asInitial(),
               page("item/:categoryName", ReasonsAndNotesCategoryItemsRoute::kName,
                    RoutePages::withFallback<ReasonsAndNotesCategoryItemsRouteArgs>())
                   .guardedBy({layoutRedirect<ReasonsAndNotesCategoriesRoute>(layout, notesForItems)}),
               page("create/:sNoteId", ReasonsAndNotesAddRoute::kName,
                    RoutePages::withFallback<ReasonsAndNotesAddRouteArgs>()),
               page("change/:sNoteId", ReasonsAndNotesEditRoute::kName,
                    RoutePages::withFallback<ReasonsAndNotesEditRouteArgs>())}),
      page("/tax-and-fees", TaxesAndFeesWrapperRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sNdsType)})
          .withChildren({page("", TaxesAndFeesListRoute::kName, RoutePages::none())
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)})
                             .asInitial(),
                         page("item", TaxesAndFeesRoute::kName, RoutePages::none())
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)}),
                         page("create", TaxesAndFeesAddRoute::kName,
                              RoutePages::withFallback<TaxesAndFeesAddRouteArgs>())
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)}),
                         page("change/:id", TaxesAndFeesEditRoute::kName,
                              RoutePages::withFallback<TaxesAndFeesEditRouteArgs>())
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)})}),
      page("/types-of-payments", TypesOfPaymentsWrapperRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sTypesOfPayment)})
          .withChildren(
              {page("types", TypesOfPaymentsRoute::kName, RoutePages::none())
                   .guardedBy({layoutRedirect<TypesOfPaymentsRoute, TypesOfPaymentsPlaceholderRoute>(layout)})
                   .asInitial(),
               page("menu", TypesOfPaymentsPlaceholderRoute::kName, RoutePages::none())
                   .guardedBy({layoutRedirect<TypesOfPaymentsRoute, TypesOfPaymentsPlaceholderRoute>(layout),
                               wideOnly(layout)}),
               page("edit/:paymentTypeId", TypesOfPaymentsAddEditRoute::kName,
                    RoutePages::withFallback<TypesOfPaymentsAddEditRouteArgs>())}),
      page("/access-types", AccessTypesWrapperRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sRole)})
          .withChildren(
              {page("categories", AccessTypesCategoriesRoute::kName, RoutePages::none())
                   .guardedBy(
                       {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout)})
                   .asInitial(),
               page("", AccessTypesPlaceholderRoute::kName, RoutePages::none())
                   .guardedBy(
                       {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout),
                        wideOnly(layout)}),
               page("create", AccessTypesAddCategoryRoute::kName, RoutePages::none())
                   .guardedBy(
                       {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout)}),
               page("change/:id", AccessTypesEditCategoryRoute::kName,
                    RoutePages::withFallback<AccessTypesEditCategoryRouteArgs>())
                   .guardedBy(
                       {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout)})}),
      page("/master-wizard", MasterWizardWrapperRoute::kName,
           RoutePages::withFallback<MasterWizardWrapperRouteArgs>())
          .withChildren(
              {page("preregistration", MasterWizardPreregistrationRoute::kName, RoutePages::none())
                   .asInitial(),
               page("credentials", MasterWizardCredentialsRoute::kName, RoutePages::none()),
               page("create-buisness", MasterWizardCreateBusinessRoute::kName, RoutePages::none()),
               page("create-buisness-details", MasterWizardCreateBusinessDetailsRoute::kName,
                    RoutePages::none()),
               page("create-employee", MasterWizardCreateEmployeeRoute::kName, RoutePages::none())}),
      page("/pin", AuthPinRoute::kName, RoutePages::none()),
      page("/server", ServerSettingsRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceServerSettings)}),
      page("/server-client", ServerClientSettingsRoute::kName, RoutePages::none()),
      page("/status", CustomStatusRoute::kName, RoutePages::required<CustomStatusRouteArgs>()),
      page("/order-checkout", OrderCheckoutRoute::kName, RoutePages::required<OrderCheckoutRouteArgs>()),
      page("/order-tips", OrderTipsRoute::kName, RoutePages::required<OrderTipsRouteArgs>()),
      page("/checkout-shelter-receipt", RecieptOptionsRoute::kName,
           RoutePages::required<RecieptOptionsRouteArgs>()),
      page("/table-guests", TableGuestsRoute::kName, RoutePages::required<TableGuestsRouteArgs>()),
      page("/select-workplace", SelectWorkplaceRoute::kName, RoutePages::none()),
      page("/terminal", TerminalRoute::kName, RoutePages::withFallback<TerminalRouteArgs>()),
      page("/delivery", DeliveryRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceDelivery)}),
      page("/kds", KitchenRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceKds)}),
      page("/order-ready", OrderReadyRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceOrderReadyScreen)}),
      page("/mini-apps", MiniAppRoute::kName, RoutePages::required<MiniAppRouteArgs>()),
      page("/reports", ReportsRoute::kName, RoutePages::required<ReportsRouteArgs>())
          .guardedBy({rights(ApplicationRights::posInterfaceReports)}),
      page("/eod", QuendaEODRoute::kName, RoutePages::none()),
      page("/price-checker", PriceCheckerRoute::kName, RoutePages::none()),
      page("/dashboard", DashboardRoute::kName, RoutePages::withFallback<DashboardRouteArgs>()),
      page("/table-service", TablesRoute::kName, RoutePages::withFallback<TablesRouteArgs>()),
      page("/order", OrderRoute::kName, RoutePages::required<OrderRouteArgs>()).guardedBy({orderGuard()}),
      page("/order-split", OrderSplitRoute::kName, RoutePages::required<OrderSplitRouteArgs>()),
      page("/clock-time", ClockTimeRoute::kName, RoutePages::required<ClockTimeRouteArgs>()),
      page("/order-list", OrderListRoute::kName, RoutePages::required<OrderListRouteArgs>())
          .guardedBy({rights(ApplicationRights::posInterfaceOrderList)}),
      page("/settings", SettingsRoute::kName, RoutePages::withFallback<SettingsRouteArgs>())
          .guardedBy({rights(ApplicationRights::posInterfaceSettings)}),
      page("/yorv-custom-item", CustomItemRoute::kName, RoutePages::none()),
      page("/transactions-history", TransactionsRoute::kName,
           RoutePages::withFallback<TransactionsRouteArgs>()),
      page("/kAreaConstructor", IAreaConstructorRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceAreaConstruction)}),
      page("/order-checkout-calculator", OrderRefundRoute::kName,
           RoutePages::required<OrderRefundRouteArgs>())
          .guardedBy({rights(ApplicationRights::posOrderRefundPayment)}),
      page("/order-part-refund", OrderParticuallyRefundRoute::kName,
           RoutePages::required<OrderParticuallyRefundRouteArgs>())
          .guardedBy({rights(ApplicationRights::posOrderRefundPayment)}),
      page("/yorv-detail-order", YirvDetailOrderRoute::kName,
           RoutePages::required<YirvDetailOrderRouteArgs>()),
      page("/yorv-help", YirvHelpRoute::kName, RoutePages::none()),
      page("/yorv-detail-preview-order", YirvPortraitPreviewRoute::kName,
           RoutePages::withFallback<YirvPortraitPreviewRouteArgs>()),
      page("/kioskNewStart", KioskNewStartRoute::kName, RoutePages::withFallback<KioskNewStartRouteArgs>()),
      page("/customer_screen", CustomerRoute::kName, RoutePages::none()),
      page("/kioskNewMenuSelected", KioskNewMenuSelectedRoute::kName,
           RoutePages::withFallback<KioskNewMenuSelectedRouteArgs>()),
      page("/transaction", TransactionRoute::kName, RoutePages::none()),
      page("/printout", PrintoutRoute::kName, RoutePages::none()),
      page("/clock-time/time-cards", TimeCardsRoute::kName, RoutePages::none()),
      page("/settings/hardware-logs", HardwareSettingsLogsRoute::kName, RoutePages::none()),
      page("/logs", LogsRoute::kName, RoutePages::none())
          .showing("qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml"),
      page("/details", DetailsRoute::kName, RoutePages::required<DetailsRouteArgs>())
          .showing("qrc:/qt/qml/Velmar/Display/Logs/DetailsScreen.qml"),
      page("/diagnostics-screen", DiagnosticsRoute::kName, RoutePages::none()),
      page("/checkout-partial", VantorOrderCheckoutPartialRoute::kName,
           RoutePages::required<VantorOrderCheckoutPartialRouteArgs>()),
      page("/checkout-partial-done", VantorOrderCheckoutPartialDoneRoute::kName,
           RoutePages::required<VantorOrderCheckoutPartialDoneRouteArgs>()),
      page("/tovel-menu", VantorMenuEmployeeRoute::kName,
           RoutePages::required<VantorMenuEmployeeRouteArgs>()),
      page("/split-check", SplitChecksRoute::kName, RoutePages::required<SplitChecksRouteArgs>()),
      page("/items-dashboard", ItemsDashboardRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sItems)}),
      page("/categories-dashboard", CategoriesDashboardRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sItems)}),
      page("/menu-rotation-dashboard", MenuRotationDashboardRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page("/modifiers-dashboard", ModifiersDashboardRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sModifier)}),
      page("/tips-dashboard", TipsDashboardRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sTips)}),
      page("/item-selection", ItemSelectionRoute::kName, RoutePages::required<ItemSelectionRouteArgs>()),
      page("/schedule-selection", ScheduleSelectionRoute::kName,
           RoutePages::required<ScheduleSelectionRouteArgs>()),
      page("/add-item", AddItemRoute::kName, RoutePages::withFallback<AddItemRouteArgs>())
          .guardedBy({rights(ApplicationRights::sItems)}),
      page("/add-edit-tips-dashboard", AddEditTipsRoute::kName,
           RoutePages::withFallback<AddEditTipsRouteArgs>())
          .guardedBy({rights(ApplicationRights::sTips)}),
      page("/add-schedule", AddScheduleRoute::kName, RoutePages::withFallback<AddScheduleRouteArgs>())
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page("/add-category", AddCategoryRoute::kName, RoutePages::withFallback<AddCategoryRouteArgs>())
          .guardedBy({rights(ApplicationRights::sItems)}),
      page("/add-menu-rotation", AddMenuRotationRoute::kName,
           RoutePages::withFallback<AddMenuRotationRouteArgs>())
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page("/happy-hour", HappyHourRoute::kName, RoutePages::none()),
      page("/add-happy-hour", AddHappyHourRoute::kName, RoutePages::none()),
      page("/simple-barcode-scanner", SimpleBarcodeScannerRoute::kName,
           RoutePages::required<SimpleBarcodeScannerRouteArgs>()),
      page("/add-edit-modifier-group", AddEditModifierGroupRoute::kName,
           RoutePages::withFallback<AddEditModifierGroupRouteArgs>())
          .guardedBy({rights(ApplicationRights::sModifier)}),
      page("/add-update-modifier", AddUpdateModifierRoute::kName,
           RoutePages::required<AddUpdateModifierRouteArgs>())
          .guardedBy({rights(ApplicationRights::sModifier)}),
      page("/categories-selection", CategoriesSelectionRoute::kName,
           RoutePages::required<CategoriesSelectionRouteArgs>()),
      page("/modifier-group-selection", ModifiersGroupSelectionRoute::kName,
           RoutePages::required<ModifiersGroupSelectionRouteArgs>()),
      page("/add-new-modifiers-group-into", AddNewModifiersGroupIntoRoute::kName,
           RoutePages::withFallback<AddNewModifiersGroupIntoRouteArgs>()),
      page("/add-new-modifier-into", AddNewModifiersIntoRoute::kName,
           RoutePages::required<AddNewModifiersIntoRouteArgs>()),
      page("/yorv-main-menu", YirvMainMenuRoute::kName, RoutePages::none()),
      page("/yorv-receipt-route", YirvReceiptRoute::kName, RoutePages::required<YirvReceiptRouteArgs>()),
      page("/tovel-display-options", TovelDisplayOptionsRoute::kName, RoutePages::none()),
      page("/sales-points", SalesPointsDashboardRoute::kName,
           RoutePages::withFallback<SalesPointsDashboardRouteArgs>())
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page("/add-edit-sales-points", AddEditSalesPointRoute::kName,
           RoutePages::withFallback<AddEditSalesPointRouteArgs>())
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page("/add-edit-workplace", AddEditWorkplaceRoute::kName,
           RoutePages::withFallback<AddEditWorkplaceRouteArgs>())
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page("/add-edit-room", AddEditRoomRoute::kName, RoutePages::withFallback<AddEditRoomRouteArgs>())
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page("/add-edit-table", AddEditTablesRoute::kName, RoutePages::withFallback<AddEditTablesRouteArgs>())
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page("/employees", EmployeesDashboardRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sEmployee)}),
      page("/employee-restore", EmployeeRestoreRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::sEmployee)}),
      page("/add-employees", AddEditEmployeeRoute::kName,
           RoutePages::withFallback<AddEditEmployeeRouteArgs>())
          .guardedBy({rights(ApplicationRights::sEmployee)}),
      page("/ai-chat", AiChatRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posInterfaceAiAssistant)}),
      page("/inventory-import", InventoryImportRoute::kName, RoutePages::none()),
      page("/order-list/remove", OrderListMarkOrdersDeletedRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posOrdersAllowClearMarkDeletedOrders)}),
      page("/order-list/delete", OrderListDeleteOrdersRoute::kName, RoutePages::none())
          .guardedBy({rights(ApplicationRights::posOrdersAllowClearMarkDeletedOrders)}),
      page("/dravon-inventory", DravonInventoryRoute::kName, RoutePages::none())
          .withChildren(
              {page("items", DravonInventoryItemsRoute::kName, RoutePages::none())
                   .asInitial()
                   .withChildren({page("", InventoryItemsCatalogRoute::kName, RoutePages::none())}),
               page("categories", DravonCategoriesRoute::kName, RoutePages::none())
                   .withChildren({page("", DravonCategoriesCatalogRoute::kName, RoutePages::none())}),
               page("modifiers", DravonModifiersRoute::kName, RoutePages::none())
                   .withChildren({page("", InventoryModifiersCatalogRoute::kName, RoutePages::none())}),
               page("import", DravonImportInventoryTabRoute::kName, RoutePages::none())}),
      page("/partner-portal", PartnerPortalRootRoute::kName, RoutePages::none())
          .withChildren(
              {page("profile", PartnerProfileRoute::kName, RoutePages::none()),
               page("", PartnersFlowRoute::kName, RoutePages::none())
                   .withChildren(
                       {page("", PartnerCatalogRoute::kName, RoutePages::none())
                            .guardedBy({layoutRedirect<PartnerCatalogRoute>(layout, myPartnerPage)}),
                        page(":partnerId", PartnerRootRoute::kName,
                             RoutePages::withFallback<PartnerRootRouteArgs>())
                            .guardedBy({layoutRedirect<PartnerCatalogRoute>(layout, myPartnerPage)})
                            .asCustomPage()
                            .withChildren(
                                {page("merchants", MerchantRootRoute::kName, RoutePages::none())
                                     .asInitial()
                                     .asCustomPage()
                                     .withChildren({page("", MerchantCatalogRoute::kName, RoutePages::none()),
                                                    page(":merchantId", EditMerchantRoute::kName,
                                                         RoutePages::withFallback<EditMerchantRouteArgs>())}),
                                 page("edit", EditPartnerRoute::kName, RoutePages::none()),
                                 page("create", CreatePartnerRoute::kName, RoutePages::none())
                                     .guardedBy({duplicateGuard()})})}),
               page("access_types", PartnerAccessTypesFlowRoute::kName, RoutePages::none())
                   .withChildren(
                       {page("", PartnerAccessTypesCatalogRoute::kName, RoutePages::none()).asInitial(),
                        page(":accessTypeId", PartnerAccessTypeRootRoute::kName,
                             RoutePages::withFallback<PartnerAccessTypeRootRouteArgs>())
                            .asCustomPage()
                            .withChildren(
                                {page("", PartnerEditAccessTypeRoute::kName, RoutePages::none()),
                                 page("copy", PartnerCopyAccessTypeRoute::kName, RoutePages::none())}),
                        page("create", PartnerCreateAccessTypeRoute::kName, RoutePages::none())
                            .guardedBy({duplicateGuard()})
                            .asCustomPage()}),
               page("employees", PartnerEmployeesFlowRoute::kName, RoutePages::none())
                   .withChildren(
                       {page("", PartnerEmployeesCatalogRoute::kName, RoutePages::none()).asInitial(),
                        page(":employeeId", PartnerEmployeeRoute::kName,
                             RoutePages::withFallback<PartnerEmployeeRouteArgs>())
                            .asCustomPage(),
                        page("invite", InvitePartnerEmployeeRoute::kName, RoutePages::none())
                            .guardedBy({duplicateGuard()})
                            .asCustomPage()})}),
      page("/dashboard-data/:restaurant_name/:data_to_load", DashboardDataRoute::kName,
           RoutePages::withFallback<DashboardDataRouteArgs>())};
}
