/*
 * Builds the tree of routes that the router searches, with a guard list on the rows that need one.
 * Small helpers make the guards for rights, for duplicates and for the layout, and buildRoutes
 * hangs them on the rows while the router is being constructed. Later placeEntry runs a row's
 * guards in the order listed here, before the page opens. The layout guards are given the getter
 * and not a layout value, so one table serves the router through changes of layout.
 */
#include "app/router/app_router.h"

#include "domain/rights/application_rights.h"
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

// Takes the address of the right and copies nothing, so the argument has to outlive the guard,
// which stays in the route table. Pass a member of ApplicationRights, never a temporary: a
// temporary would bind to the const reference and leave a dangling pointer behind. Each call makes
// a guard of its own, for one right.
GuardPtr rights(const ApplicationRightModel& right) {
  return std::make_shared<AppRouterRightsGuard>(RightRefs{&right});
}

// Needs no data about its row, because the open pages reach a guard with the request: placeEntry
// lists there the names in the draft that the page would join. For the create and invite rows
// below, that draft is the stack inside their parent page, not the root stack.
GuardPtr duplicateGuard() {
  return std::make_shared<DuplicateRouteRestrictGuard>();
}

// The lambda keeps its own copy of the getter and reads the layout for the request at hand, not
// once when the table is built. The flag marks the guard as one that follows the layout, which is
// what hasLayoutGuards looks for: a stack without such a guard is passed over by reevaluate when
// the layout changes.
GuardPtr wideOnly(const LayoutGetter& layout) {
  return std::make_shared<ConditionalRestrictRouteGuard>(
      [layout](const NavigationRequest&) { return isWideLayout(layout()); }, /*dependsOnLayout=*/true);
}

// The caller names ListRoute, while wideRoute is a plain function pointer, so only a function or a
// lambda without captures fits. The guard receives functions and not finished pages, so a page is
// built when it is asked for. The table puts the same redirect on the list page and on the wide
// page of a section, for instance on "types" and "menu" under "/types-of-payments", so that
// reevaluate meets it whichever of the two is open.
template <typename ListRoute>
GuardPtr layoutRedirect(const LayoutGetter& layout, PageRouteInfo (*wideRoute)()) {
  return std::make_shared<LayoutDependRootRouteRedirect>(
      layout, [] { return PageRouteInfo(ListRoute()); }, wideRoute);
}

// The short form for a wide page without arguments: WideRoute is default-constructed. The call's
// shape picks the overload, since layoutRedirect<A, B>(layout) lands here and
// layoutRedirect<A>(layout, function) in the one above. The lambda must stay free of captures, or
// it no longer converts to the function pointer.
template <typename ListRoute, typename WideRoute>
GuardPtr layoutRedirect(const LayoutGetter& layout) {
  return layoutRedirect<ListRoute>(layout, [] { return PageRouteInfo(WideRoute()); });
}

// A named function because the wide page needs an argument, which the two-type form of
// layoutRedirect cannot pass. It must not depend on any state, as it is called through a bare
// pointer.
PageRouteInfo notesForItems() {
  ReasonsAndNotesCategoryItemsRouteArgs args;
  // The path "/reasons-and-notes/item/notesForItems" yields the same text as its categoryName
  // parameter, so a change here also changes which path matches the default page.
  args.categoryName = QStringLiteral("notesForItems");
  return ReasonsAndNotesCategoryItemsRoute(std::move(args));
}

// The wide page of the partner catalogue, handed to layoutRedirect as a function pointer like
// notesForItems.
PageRouteInfo myPartnerPage() {
  PartnerRootRouteArgs args;
  // "me" stands where a partner id would. As a path, "/partner-portal/me" goes through the row
  // with the empty path and then matches ":partnerId" with "me", because no sibling section has
  // that name.
  args.partnerId = QStringLiteral("me");
  return PartnerRootRoute(std::move(args));
}

}  // namespace

// Route names have to be unique in the whole tree, not just among siblings: chainTo stops at the
// first row of a name, depth first, so a second one could not be reached by name. Top-level paths
// begin with a slash, child paths do not. A right on a wrapper is checked when the wrapper itself
// is placed; a push into a wrapper that is already on top runs only the guards of the rows below
// it.
std::vector<RouteEntry> AppRouter::buildRoutes() {
  // This local ends with the function while the guards live on, so a guard has to keep a copy of
  // the getter, as the capture in wideOnly does, and never a reference to it.
  const LayoutGetter layout = layout_;
  // A guard list is an order: where layoutRedirect stands before wideOnly, a redirect that refuses
  // ends the list, and with the two swapped a refusal by wideOnly would keep the redirect from
  // running. A path that stops at a parent opens its default child: "/access-types" opens
  // "categories", since asInitial beats the empty path of the placeholder, and "/partner-portal"
  // has no initial row and opens the one with the empty path. A row with parameters needs all its
  // segments: "/dashboard-data/cafe/tips" matches the last row, "/dashboard-data/cafe" matches
  // none.
  return {
      page<ReasonsAndNotesWrapperRoute>("/reasons-and-notes")
          .withChildren(
              {page<ReasonsAndNotesCategoriesRoute>("")
                   .guardedBy({layoutRedirect<ReasonsAndNotesCategoriesRoute>(layout, notesForItems)})
                   .asInitial(),
               page<ReasonsAndNotesCategoryItemsRoute>("item/:categoryName", RecordRule::fromPath)
                   .guardedBy({layoutRedirect<ReasonsAndNotesCategoriesRoute>(layout, notesForItems)}),
               page<ReasonsAndNotesAddRoute>("create/:sNoteId", RecordRule::fromPath),
               page<ReasonsAndNotesEditRoute>("change/:sNoteId", RecordRule::fromPath)}),
      page<TaxesAndFeesWrapperRoute>("/tax-and-fees")
          .guardedBy({rights(ApplicationRights::sNdsType)})
          .withChildren({page<TaxesAndFeesListRoute>("")
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)})
                             .asInitial(),
                         page<TaxesAndFeesRoute>("item").guardedBy(
                             {layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)}),
                         page<TaxesAndFeesAddRoute>("create", RecordRule::fromPath)
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)}),
                         page<TaxesAndFeesEditRoute>("change/:id", RecordRule::fromPath)
                             .guardedBy({layoutRedirect<TaxesAndFeesListRoute, TaxesAndFeesRoute>(layout)})}),
      page<TypesOfPaymentsWrapperRoute>("/types-of-payments")
          .guardedBy({rights(ApplicationRights::sTypesOfPayment)})
          .withChildren(
              {page<TypesOfPaymentsRoute>("types")
                   .guardedBy({layoutRedirect<TypesOfPaymentsRoute, TypesOfPaymentsPlaceholderRoute>(layout)})
                   .asInitial(),
               page<TypesOfPaymentsPlaceholderRoute>("menu").guardedBy(
                   {layoutRedirect<TypesOfPaymentsRoute, TypesOfPaymentsPlaceholderRoute>(layout),
                    wideOnly(layout)}),
               page<TypesOfPaymentsAddEditRoute>("edit/:paymentTypeId", RecordRule::fromPath)}),
      page<AccessTypesWrapperRoute>("/access-types")
          .guardedBy({rights(ApplicationRights::sRole)})
          .withChildren(
              {page<AccessTypesCategoriesRoute>("categories")
                   .guardedBy(
                       {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout)})
                   .asInitial(),
               page<AccessTypesPlaceholderRoute>("").guardedBy(
                   {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout),
                    wideOnly(layout)}),
               page<AccessTypesAddCategoryRoute>("create").guardedBy(
                   {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout)}),
               page<AccessTypesEditCategoryRoute>("change/:id", RecordRule::fromPath)
                   .guardedBy(
                       {layoutRedirect<AccessTypesCategoriesRoute, AccessTypesPlaceholderRoute>(layout)})}),
      page<MasterWizardWrapperRoute>("/master-wizard", RecordRule::fromPath)
          .withChildren({page<MasterWizardPreregistrationRoute>("preregistration").asInitial(),
                         page<MasterWizardCredentialsRoute>("credentials"),
                         page<MasterWizardCreateBusinessRoute>("create-buisness"),
                         page<MasterWizardCreateBusinessDetailsRoute>("create-buisness-details"),
                         page<MasterWizardCreateEmployeeRoute>("create-employee")}),
      page<OrderReadyRoute>(OrderReadyPage::kPath)
          .guardedBy({rights(ApplicationRights::posInterfaceOrderReadyScreen)}),
      page<ReportsRoute>(ReportsRouteArgs::kPath, RecordRule::required)
          .guardedBy({rights(ApplicationRights::posInterfaceReports)}),
      page<QuendaEODRoute>(QuendaEodPage::kPath),
      page<PriceCheckerRoute>("/price-checker"),
      // The figures are those of the reports.
      page<DashboardRoute>(DashboardRouteArgs::kPath, RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::posInterfaceReports)}),
      page<CustomItemRoute>("/yorv-custom-item"),
      page<YorvPortraitPreviewRoute>("/yorv-detail-preview-order", RecordRule::fromPath),
      page<CustomerRoute>(CustomerScreenPage::kPath),
      page<SplitChecksRoute>("/split-check", RecordRule::required),
      page<ItemsDashboardRoute>("/items-dashboard").guardedBy({rights(ApplicationRights::sItems)}),
      page<CategoriesDashboardRoute>("/categories-dashboard").guardedBy({rights(ApplicationRights::sItems)}),
      page<MenuRotationDashboardRoute>("/menu-rotation-dashboard")
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page<ModifiersDashboardRoute>("/modifiers-dashboard").guardedBy({rights(ApplicationRights::sModifier)}),
      page<TipsDashboardRoute>("/tips-dashboard").guardedBy({rights(ApplicationRights::sTips)}),
      page<ItemSelectionRoute>("/item-selection", RecordRule::required),
      page<ScheduleSelectionRoute>("/schedule-selection", RecordRule::required)
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page<AddItemRoute>("/add-item", RecordRule::fromPath).guardedBy({rights(ApplicationRights::sItems)}),
      page<AddEditTipsRoute>("/add-edit-tips-dashboard", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sTips)}),
      page<AddScheduleRoute>("/add-schedule", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page<AddCategoryRoute>("/add-category", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sItems)}),
      page<AddMenuRotationRoute>("/add-menu-rotation", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sMenu)}),
      page<HappyHourRoute>("/happy-hour"),
      page<AddHappyHourRoute>("/add-happy-hour"),
      page<AddEditModifierGroupRoute>("/add-edit-modifier-group", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sModifier)}),
      page<AddUpdateModifierRoute>("/add-update-modifier", RecordRule::required)
          .guardedBy({rights(ApplicationRights::sModifier)}),
      page<CategoriesSelectionRoute>("/categories-selection", RecordRule::required),
      page<ModifiersGroupSelectionRoute>("/modifier-group-selection", RecordRule::required),
      page<AddNewModifiersGroupIntoRoute>("/add-new-modifiers-group-into", RecordRule::fromPath),
      page<AddNewModifiersIntoRoute>("/add-new-modifier-into", RecordRule::required),
      page<YorvMainMenuRoute>(YorvMainMenuPage::kPath),
      page<YorvReceiptRoute>(YorvReceiptRouteArgs::kPath, RecordRule::required),
      page<SalesPointsDashboardRoute>("/sales-points", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page<AddEditSalesPointRoute>("/add-edit-sales-points", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page<AddEditWorkplaceRoute>("/add-edit-workplace", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page<AddEditRoomRoute>("/add-edit-room", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page<AddEditTablesRoute>("/add-edit-table", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sAutomatedPoint)}),
      page<EmployeesDashboardRoute>("/employees").guardedBy({rights(ApplicationRights::sEmployee)}),
      page<EmployeeRestoreRoute>("/employee-restore").guardedBy({rights(ApplicationRights::sEmployee)}),
      page<AddEditEmployeeRoute>("/add-employees", RecordRule::fromPath)
          .guardedBy({rights(ApplicationRights::sEmployee)}),
      page<InventoryImportRoute>(InventoryImportPage::kPath).guardedBy({rights(ApplicationRights::sItems)}),
      page<DravonInventoryRoute>("/dravon-inventory")
          .guardedBy({rights(ApplicationRights::sItems)})
          .withChildren({page<DravonInventoryItemsRoute>("items").asInitial().withChildren(
                             {page<InventoryItemsCatalogRoute>("")}),
                         page<DravonCategoriesRoute>("categories")
                             .withChildren({page<DravonCategoriesCatalogRoute>("")}),
                         page<DravonModifiersRoute>("modifiers")
                             .withChildren({page<InventoryModifiersCatalogRoute>("")}),
                         // It writes the catalogue: asked on its own, as "/inventory-import" is.
                         page<DravonImportInventoryTabRoute>("import").guardedBy(
                             {rights(ApplicationRights::sItems)})}),
      page<PartnerPortalRootRoute>("/partner-portal")
          .withChildren(
              {page<PartnerProfileRoute>("profile"),
               page<PartnersFlowRoute>("").withChildren(
                   {page<PartnerCatalogRoute>("").guardedBy(
                        {layoutRedirect<PartnerCatalogRoute>(layout, myPartnerPage)}),
                    page<PartnerRootRoute>(":partnerId", RecordRule::fromPath)
                        .guardedBy({layoutRedirect<PartnerCatalogRoute>(layout, myPartnerPage)})
                        .asCustomPage()
                        .withChildren({page<MerchantRootRoute>("merchants")
                                           .asInitial()
                                           .asCustomPage()
                                           .withChildren({page<MerchantCatalogRoute>(""),
                                                          page<EditMerchantRoute>(":merchantId",
                                                                                  RecordRule::fromPath)}),
                                       page<EditPartnerRoute>("edit"),
                                       page<CreatePartnerRoute>("create").guardedBy({duplicateGuard()})})}),
               page<PartnerAccessTypesFlowRoute>("access_types")
                   .withChildren({page<PartnerAccessTypesCatalogRoute>("").asInitial(),
                                  page<PartnerAccessTypeRootRoute>(":accessTypeId", RecordRule::fromPath)
                                      .asCustomPage()
                                      .withChildren({page<PartnerEditAccessTypeRoute>(""),
                                                     page<PartnerCopyAccessTypeRoute>("copy")}),
                                  page<PartnerCreateAccessTypeRoute>("create")
                                      .guardedBy({duplicateGuard()})
                                      .asCustomPage()}),
               page<PartnerEmployeesFlowRoute>("employees")
                   .withChildren(
                       {page<PartnerEmployeesCatalogRoute>("").asInitial(),
                        page<PartnerEmployeeRoute>(":employeeId", RecordRule::fromPath).asCustomPage(),
                        page<InvitePartnerEmployeeRoute>("invite")
                            .guardedBy({duplicateGuard()})
                            .asCustomPage()})}),
      page<DashboardDataRoute>("/dashboard-data/:restaurant_name/:data_to_load", RecordRule::fromPath)};
}
