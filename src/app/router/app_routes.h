#pragma once

#include <utility>
#include <vector>

#include "app/router/page_route_info.h"
#include "app/router/route_args.h"

// The route classes: one per page of the route table, named after the page.
// Build one and hand it to the router, e.g.
//   router.push(OrderRoute({.navigateTo = NavigateTo::tables, .objectId = tableId}));

// "/"
struct AuthRoute : PageRouteInfo {
  static constexpr const char* kName = "AuthRoute";
  explicit AuthRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/app-store"
struct AppStoreRoute : PageRouteInfo {
  static constexpr const char* kName = "AppStoreRoute";
  explicit AppStoreRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/app-store"
struct AppStoreListRoute : PageRouteInfo {
  static constexpr const char* kName = "AppStoreListRoute";
  explicit AppStoreListRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/app-store/details"
struct AppStoreDetailsRoute : PageRouteInfo {
  static constexpr const char* kName = "AppStoreDetailsRoute";
  explicit AppStoreDetailsRoute(AppStoreDetailsRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/call-me"
struct CallMeRoute : PageRouteInfo {
  static constexpr const char* kName = "CallMeRoute";
  explicit CallMeRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/reasons-and-notes"
struct ReasonsAndNotesWrapperRoute : PageRouteInfo {
  static constexpr const char* kName = "ReasonsAndNotesWrapperRoute";
  explicit ReasonsAndNotesWrapperRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/reasons-and-notes"
struct ReasonsAndNotesCategoriesRoute : PageRouteInfo {
  static constexpr const char* kName = "ReasonsAndNotesCategoriesRoute";
  explicit ReasonsAndNotesCategoriesRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/reasons-and-notes/item/:categoryName"
struct ReasonsAndNotesCategoryItemsRoute : PageRouteInfo {
  static constexpr const char* kName = "ReasonsAndNotesCategoryItemsRoute";
  explicit ReasonsAndNotesCategoryItemsRoute(ReasonsAndNotesCategoryItemsRouteArgs args,
                                             std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/reasons-and-notes/create/:sNoteId"
struct ReasonsAndNotesAddRoute : PageRouteInfo {
  static constexpr const char* kName = "ReasonsAndNotesAddRoute";
  explicit ReasonsAndNotesAddRoute(ReasonsAndNotesAddRouteArgs args = {},
                                   std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/reasons-and-notes/change/:sNoteId"
struct ReasonsAndNotesEditRoute : PageRouteInfo {
  static constexpr const char* kName = "ReasonsAndNotesEditRoute";
  explicit ReasonsAndNotesEditRoute(ReasonsAndNotesEditRouteArgs args,
                                    std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/tax-and-fees"
struct TaxesAndFeesWrapperRoute : PageRouteInfo {
  static constexpr const char* kName = "TaxesAndFeesWrapperRoute";
  explicit TaxesAndFeesWrapperRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/tax-and-fees"
struct TaxesAndFeesListRoute : PageRouteInfo {
  static constexpr const char* kName = "TaxesAndFeesListRoute";
  explicit TaxesAndFeesListRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/tax-and-fees/item"
struct TaxesAndFeesRoute : PageRouteInfo {
  static constexpr const char* kName = "TaxesAndFeesRoute";
  explicit TaxesAndFeesRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/tax-and-fees/create"
struct TaxesAndFeesAddRoute : PageRouteInfo {
  static constexpr const char* kName = "TaxesAndFeesAddRoute";
  explicit TaxesAndFeesAddRoute(TaxesAndFeesAddRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/tax-and-fees/change/:id"
struct TaxesAndFeesEditRoute : PageRouteInfo {
  static constexpr const char* kName = "TaxesAndFeesEditRoute";
  explicit TaxesAndFeesEditRoute(TaxesAndFeesEditRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/types-of-payments"
struct TypesOfPaymentsWrapperRoute : PageRouteInfo {
  static constexpr const char* kName = "TypesOfPaymentsWrapperRoute";
  explicit TypesOfPaymentsWrapperRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/types-of-payments/types"
struct TypesOfPaymentsRoute : PageRouteInfo {
  static constexpr const char* kName = "TypesOfPaymentsRoute";
  explicit TypesOfPaymentsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/types-of-payments/menu"
struct TypesOfPaymentsPlaceholderRoute : PageRouteInfo {
  static constexpr const char* kName = "TypesOfPaymentsPlaceholderRoute";
  explicit TypesOfPaymentsPlaceholderRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/types-of-payments/edit/:paymentTypeId"
struct TypesOfPaymentsAddEditRoute : PageRouteInfo {
  static constexpr const char* kName = "TypesOfPaymentsAddEditRoute";
  explicit TypesOfPaymentsAddEditRoute(TypesOfPaymentsAddEditRouteArgs args = {},
                                       std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/access-types"
struct AccessTypesWrapperRoute : PageRouteInfo {
  static constexpr const char* kName = "AccessTypesWrapperRoute";
  explicit AccessTypesWrapperRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/access-types/categories"
struct AccessTypesCategoriesRoute : PageRouteInfo {
  static constexpr const char* kName = "AccessTypesCategoriesRoute";
  explicit AccessTypesCategoriesRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/access-types"
struct AccessTypesPlaceholderRoute : PageRouteInfo {
  static constexpr const char* kName = "AccessTypesPlaceholderRoute";
  explicit AccessTypesPlaceholderRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/access-types/create"
struct AccessTypesAddCategoryRoute : PageRouteInfo {
  static constexpr const char* kName = "AccessTypesAddCategoryRoute";
  explicit AccessTypesAddCategoryRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/access-types/change/:id"
struct AccessTypesEditCategoryRoute : PageRouteInfo {
  static constexpr const char* kName = "AccessTypesEditCategoryRoute";
  explicit AccessTypesEditCategoryRoute(AccessTypesEditCategoryRouteArgs args,
                                        std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/master-wizard"
struct MasterWizardWrapperRoute : PageRouteInfo {
  static constexpr const char* kName = "MasterWizardWrapperRoute";
  explicit MasterWizardWrapperRoute(MasterWizardWrapperRouteArgs args = {},
                                    std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/master-wizard/preregistration"
struct MasterWizardPreregistrationRoute : PageRouteInfo {
  static constexpr const char* kName = "MasterWizardPreregistrationRoute";
  explicit MasterWizardPreregistrationRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/master-wizard/credentials"
struct MasterWizardCredentialsRoute : PageRouteInfo {
  static constexpr const char* kName = "MasterWizardCredentialsRoute";
  explicit MasterWizardCredentialsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/master-wizard/create-buisness"
struct MasterWizardCreateBusinessRoute : PageRouteInfo {
  static constexpr const char* kName = "MasterWizardCreateBusinessRoute";
  explicit MasterWizardCreateBusinessRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/master-wizard/create-buisness-details"
struct MasterWizardCreateBusinessDetailsRoute : PageRouteInfo {
  static constexpr const char* kName = "MasterWizardCreateBusinessDetailsRoute";
  explicit MasterWizardCreateBusinessDetailsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/master-wizard/create-employee"
struct MasterWizardCreateEmployeeRoute : PageRouteInfo {
  static constexpr const char* kName = "MasterWizardCreateEmployeeRoute";
  explicit MasterWizardCreateEmployeeRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/pin"
struct AuthPinRoute : PageRouteInfo {
  static constexpr const char* kName = "AuthPinRoute";
  explicit AuthPinRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/server"
struct ServerSettingsRoute : PageRouteInfo {
  static constexpr const char* kName = "ServerSettingsRoute";
  explicit ServerSettingsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/server-client"
struct ServerClientSettingsRoute : PageRouteInfo {
  static constexpr const char* kName = "ServerClientSettingsRoute";
  explicit ServerClientSettingsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/status"
struct CustomStatusRoute : PageRouteInfo {
  static constexpr const char* kName = "CustomStatusRoute";
  explicit CustomStatusRoute(CustomStatusRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/order-checkout"
struct OrderCheckoutRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderCheckoutRoute";
  explicit OrderCheckoutRoute(OrderCheckoutRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/order-tips"
struct OrderTipsRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderTipsRoute";
  explicit OrderTipsRoute(OrderTipsRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/checkout-shelter-receipt"
struct RecieptOptionsRoute : PageRouteInfo {
  static constexpr const char* kName = "RecieptOptionsRoute";
  explicit RecieptOptionsRoute(RecieptOptionsRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/table-guests"
struct TableGuestsRoute : PageRouteInfo {
  static constexpr const char* kName = "TableGuestsRoute";
  explicit TableGuestsRoute(TableGuestsRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/select-workplace"
struct SelectWorkplaceRoute : PageRouteInfo {
  static constexpr const char* kName = "SelectWorkplaceRoute";
  explicit SelectWorkplaceRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/terminal"
struct TerminalRoute : PageRouteInfo {
  static constexpr const char* kName = "TerminalRoute";
  explicit TerminalRoute(TerminalRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/delivery"
struct DeliveryRoute : PageRouteInfo {
  static constexpr const char* kName = "DeliveryRoute";
  explicit DeliveryRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/kds"
struct KitchenRoute : PageRouteInfo {
  static constexpr const char* kName = "KitchenRoute";
  explicit KitchenRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/order-ready"
struct OrderReadyRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderReadyRoute";
  explicit OrderReadyRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/mini-apps"
struct MiniAppRoute : PageRouteInfo {
  static constexpr const char* kName = "MiniAppRoute";
  explicit MiniAppRoute(MiniAppRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/reports"
struct ReportsRoute : PageRouteInfo {
  static constexpr const char* kName = "ReportsRoute";
  explicit ReportsRoute(ReportsRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/eod"
struct QuendaEODRoute : PageRouteInfo {
  static constexpr const char* kName = "QuendaEODRoute";
  explicit QuendaEODRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/price-checker"
struct PriceCheckerRoute : PageRouteInfo {
  static constexpr const char* kName = "PriceCheckerRoute";
  explicit PriceCheckerRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dashboard"
struct DashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "DashboardRoute";
  explicit DashboardRoute(DashboardRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/table-service"
struct TablesRoute : PageRouteInfo {
  static constexpr const char* kName = "TablesRoute";
  explicit TablesRoute(TablesRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/order"
struct OrderRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderRoute";
  explicit OrderRoute(OrderRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/order-split"
struct OrderSplitRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderSplitRoute";
  explicit OrderSplitRoute(OrderSplitRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/clock-time"
struct ClockTimeRoute : PageRouteInfo {
  static constexpr const char* kName = "ClockTimeRoute";
  explicit ClockTimeRoute(ClockTimeRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/order-list"
struct OrderListRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderListRoute";
  explicit OrderListRoute(OrderListRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/settings"
struct SettingsRoute : PageRouteInfo {
  static constexpr const char* kName = "SettingsRoute";
  explicit SettingsRoute(SettingsRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/yorv-custom-item"
struct CustomItemRoute : PageRouteInfo {
  static constexpr const char* kName = "CustomItemRoute";
  explicit CustomItemRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/transactions-history"
struct TransactionsRoute : PageRouteInfo {
  static constexpr const char* kName = "TransactionsRoute";
  explicit TransactionsRoute(TransactionsRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/kAreaConstructor"
struct IAreaConstructorRoute : PageRouteInfo {
  static constexpr const char* kName = "IAreaConstructorRoute";
  explicit IAreaConstructorRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/order-checkout-calculator"
struct OrderRefundRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderRefundRoute";
  explicit OrderRefundRoute(OrderRefundRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/order-part-refund"
struct OrderParticuallyRefundRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderParticuallyRefundRoute";
  explicit OrderParticuallyRefundRoute(OrderParticuallyRefundRouteArgs args,
                                       std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/yorv-detail-order"
struct YirvDetailOrderRoute : PageRouteInfo {
  static constexpr const char* kName = "YirvDetailOrderRoute";
  explicit YirvDetailOrderRoute(YirvDetailOrderRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/yorv-help"
struct YirvHelpRoute : PageRouteInfo {
  static constexpr const char* kName = "YirvHelpRoute";
  explicit YirvHelpRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/yorv-detail-preview-order"
struct YirvPortraitPreviewRoute : PageRouteInfo {
  static constexpr const char* kName = "YirvPortraitPreviewRoute";
  explicit YirvPortraitPreviewRoute(YirvPortraitPreviewRouteArgs args = {},
                                    std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/kioskNewStart"
struct KioskNewStartRoute : PageRouteInfo {
  static constexpr const char* kName = "KioskNewStartRoute";
  explicit KioskNewStartRoute(KioskNewStartRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/customer_screen"
struct CustomerRoute : PageRouteInfo {
  static constexpr const char* kName = "CustomerRoute";
  explicit CustomerRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/kioskNewMenuSelected"
struct KioskNewMenuSelectedRoute : PageRouteInfo {
  static constexpr const char* kName = "KioskNewMenuSelectedRoute";
  explicit KioskNewMenuSelectedRoute(KioskNewMenuSelectedRouteArgs args = {},
                                     std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/transaction"
struct TransactionRoute : PageRouteInfo {
  static constexpr const char* kName = "TransactionRoute";
  explicit TransactionRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/printout"
struct PrintoutRoute : PageRouteInfo {
  static constexpr const char* kName = "PrintoutRoute";
  explicit PrintoutRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/clock-time/time-cards"
struct TimeCardsRoute : PageRouteInfo {
  static constexpr const char* kName = "TimeCardsRoute";
  explicit TimeCardsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/settings/hardware-logs"
struct HardwareSettingsLogsRoute : PageRouteInfo {
  static constexpr const char* kName = "HardwareSettingsLogsRoute";
  explicit HardwareSettingsLogsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/logs"
struct LogsRoute : PageRouteInfo {
  static constexpr const char* kName = "LogsRoute";
  explicit LogsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/details"
struct DetailsRoute : PageRouteInfo {
  static constexpr const char* kName = "DetailsRoute";
  explicit DetailsRoute(DetailsRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/diagnostics-screen"
struct DiagnosticsRoute : PageRouteInfo {
  static constexpr const char* kName = "DiagnosticsRoute";
  explicit DiagnosticsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/checkout-partial"
struct VantorOrderCheckoutPartialRoute : PageRouteInfo {
  static constexpr const char* kName = "VantorOrderCheckoutPartialRoute";
  explicit VantorOrderCheckoutPartialRoute(VantorOrderCheckoutPartialRouteArgs args,
                                           std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/checkout-partial-done"
struct VantorOrderCheckoutPartialDoneRoute : PageRouteInfo {
  static constexpr const char* kName = "VantorOrderCheckoutPartialDoneRoute";
  explicit VantorOrderCheckoutPartialDoneRoute(VantorOrderCheckoutPartialDoneRouteArgs args,
                                               std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/tovel-menu"
struct VantorMenuEmployeeRoute : PageRouteInfo {
  static constexpr const char* kName = "VantorMenuEmployeeRoute";
  explicit VantorMenuEmployeeRoute(VantorMenuEmployeeRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/split-check"
struct SplitChecksRoute : PageRouteInfo {
  static constexpr const char* kName = "SplitChecksRoute";
  explicit SplitChecksRoute(SplitChecksRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/items-dashboard"
struct ItemsDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "ItemsDashboardRoute";
  explicit ItemsDashboardRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/categories-dashboard"
struct CategoriesDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "CategoriesDashboardRoute";
  explicit CategoriesDashboardRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/menu-rotation-dashboard"
struct MenuRotationDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "MenuRotationDashboardRoute";
  explicit MenuRotationDashboardRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/modifiers-dashboard"
struct ModifiersDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "ModifiersDashboardRoute";
  explicit ModifiersDashboardRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/tips-dashboard"
struct TipsDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "TipsDashboardRoute";
  explicit TipsDashboardRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/item-selection"
struct ItemSelectionRoute : PageRouteInfo {
  static constexpr const char* kName = "ItemSelectionRoute";
  explicit ItemSelectionRoute(ItemSelectionRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/schedule-selection"
struct ScheduleSelectionRoute : PageRouteInfo {
  static constexpr const char* kName = "ScheduleSelectionRoute";
  explicit ScheduleSelectionRoute(ScheduleSelectionRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-item"
struct AddItemRoute : PageRouteInfo {
  static constexpr const char* kName = "AddItemRoute";
  explicit AddItemRoute(AddItemRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-edit-tips-dashboard"
struct AddEditTipsRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditTipsRoute";
  explicit AddEditTipsRoute(AddEditTipsRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-schedule"
struct AddScheduleRoute : PageRouteInfo {
  static constexpr const char* kName = "AddScheduleRoute";
  explicit AddScheduleRoute(AddScheduleRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-category"
struct AddCategoryRoute : PageRouteInfo {
  static constexpr const char* kName = "AddCategoryRoute";
  explicit AddCategoryRoute(AddCategoryRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-menu-rotation"
struct AddMenuRotationRoute : PageRouteInfo {
  static constexpr const char* kName = "AddMenuRotationRoute";
  explicit AddMenuRotationRoute(AddMenuRotationRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/happy-hour"
struct HappyHourRoute : PageRouteInfo {
  static constexpr const char* kName = "HappyHourRoute";
  explicit HappyHourRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/add-happy-hour"
struct AddHappyHourRoute : PageRouteInfo {
  static constexpr const char* kName = "AddHappyHourRoute";
  explicit AddHappyHourRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/simple-barcode-scanner"
struct SimpleBarcodeScannerRoute : PageRouteInfo {
  static constexpr const char* kName = "SimpleBarcodeScannerRoute";
  explicit SimpleBarcodeScannerRoute(SimpleBarcodeScannerRouteArgs args,
                                     std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-edit-modifier-group"
struct AddEditModifierGroupRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditModifierGroupRoute";
  explicit AddEditModifierGroupRoute(AddEditModifierGroupRouteArgs args = {},
                                     std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-update-modifier"
struct AddUpdateModifierRoute : PageRouteInfo {
  static constexpr const char* kName = "AddUpdateModifierRoute";
  explicit AddUpdateModifierRoute(AddUpdateModifierRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/categories-selection"
struct CategoriesSelectionRoute : PageRouteInfo {
  static constexpr const char* kName = "CategoriesSelectionRoute";
  explicit CategoriesSelectionRoute(CategoriesSelectionRouteArgs args,
                                    std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/modifier-group-selection"
struct ModifiersGroupSelectionRoute : PageRouteInfo {
  static constexpr const char* kName = "ModifiersGroupSelectionRoute";
  explicit ModifiersGroupSelectionRoute(ModifiersGroupSelectionRouteArgs args,
                                        std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-new-modifiers-group-into"
struct AddNewModifiersGroupIntoRoute : PageRouteInfo {
  static constexpr const char* kName = "AddNewModifiersGroupIntoRoute";
  explicit AddNewModifiersGroupIntoRoute(AddNewModifiersGroupIntoRouteArgs args = {},
                                         std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-new-modifier-into"
struct AddNewModifiersIntoRoute : PageRouteInfo {
  static constexpr const char* kName = "AddNewModifiersIntoRoute";
  explicit AddNewModifiersIntoRoute(AddNewModifiersIntoRouteArgs args,
                                    std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/yorv-main-menu"
struct YirvMainMenuRoute : PageRouteInfo {
  static constexpr const char* kName = "YirvMainMenuRoute";
  explicit YirvMainMenuRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/yorv-receipt-route"
struct YirvReceiptRoute : PageRouteInfo {
  static constexpr const char* kName = "YirvReceiptRoute";
  explicit YirvReceiptRoute(YirvReceiptRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/tovel-display-options"
struct TovelDisplayOptionsRoute : PageRouteInfo {
  static constexpr const char* kName = "TovelDisplayOptionsRoute";
  explicit TovelDisplayOptionsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/sales-points"
struct SalesPointsDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "SalesPointsDashboardRoute";
  explicit SalesPointsDashboardRoute(SalesPointsDashboardRouteArgs args = {},
                                     std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-edit-sales-points"
struct AddEditSalesPointRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditSalesPointRoute";
  explicit AddEditSalesPointRoute(AddEditSalesPointRouteArgs args = {},
                                  std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-edit-workplace"
struct AddEditWorkplaceRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditWorkplaceRoute";
  explicit AddEditWorkplaceRoute(AddEditWorkplaceRouteArgs args = {},
                                 std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-edit-room"
struct AddEditRoomRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditRoomRoute";
  explicit AddEditRoomRoute(AddEditRoomRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/add-edit-table"
struct AddEditTablesRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditTablesRoute";
  explicit AddEditTablesRoute(AddEditTablesRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/employees"
struct EmployeesDashboardRoute : PageRouteInfo {
  static constexpr const char* kName = "EmployeesDashboardRoute";
  explicit EmployeesDashboardRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/employee-restore"
struct EmployeeRestoreRoute : PageRouteInfo {
  static constexpr const char* kName = "EmployeeRestoreRoute";
  explicit EmployeeRestoreRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/add-employees"
struct AddEditEmployeeRoute : PageRouteInfo {
  static constexpr const char* kName = "AddEditEmployeeRoute";
  explicit AddEditEmployeeRoute(AddEditEmployeeRouteArgs args = {}, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/ai-chat"
struct AiChatRoute : PageRouteInfo {
  static constexpr const char* kName = "AiChatRoute";
  explicit AiChatRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/inventory-import"
struct InventoryImportRoute : PageRouteInfo {
  static constexpr const char* kName = "InventoryImportRoute";
  explicit InventoryImportRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/order-list/remove"
struct OrderListMarkOrdersDeletedRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderListMarkOrdersDeletedRoute";
  explicit OrderListMarkOrdersDeletedRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/order-list/delete"
struct OrderListDeleteOrdersRoute : PageRouteInfo {
  static constexpr const char* kName = "OrderListDeleteOrdersRoute";
  explicit OrderListDeleteOrdersRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory"
struct DravonInventoryRoute : PageRouteInfo {
  static constexpr const char* kName = "DravonInventoryRoute";
  explicit DravonInventoryRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/items"
struct DravonInventoryItemsRoute : PageRouteInfo {
  static constexpr const char* kName = "DravonInventoryItemsRoute";
  explicit DravonInventoryItemsRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/items"
struct InventoryItemsCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "InventoryItemsCatalogRoute";
  explicit InventoryItemsCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/categories"
struct DravonCategoriesRoute : PageRouteInfo {
  static constexpr const char* kName = "DravonCategoriesRoute";
  explicit DravonCategoriesRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/categories"
struct DravonCategoriesCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "DravonCategoriesCatalogRoute";
  explicit DravonCategoriesCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/modifiers"
struct DravonModifiersRoute : PageRouteInfo {
  static constexpr const char* kName = "DravonModifiersRoute";
  explicit DravonModifiersRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/modifiers"
struct InventoryModifiersCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "InventoryModifiersCatalogRoute";
  explicit InventoryModifiersCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dravon-inventory/import"
struct DravonImportInventoryTabRoute : PageRouteInfo {
  static constexpr const char* kName = "DravonImportInventoryTabRoute";
  explicit DravonImportInventoryTabRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal"
struct PartnerPortalRootRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerPortalRootRoute";
  explicit PartnerPortalRootRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/profile"
struct PartnerProfileRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerProfileRoute";
  explicit PartnerProfileRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal"
struct PartnersFlowRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnersFlowRoute";
  explicit PartnersFlowRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal"
struct PartnerCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerCatalogRoute";
  explicit PartnerCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/:partnerId"
struct PartnerRootRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerRootRoute";
  explicit PartnerRootRoute(PartnerRootRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/partner-portal/:partnerId/merchants"
struct MerchantRootRoute : PageRouteInfo {
  static constexpr const char* kName = "MerchantRootRoute";
  explicit MerchantRootRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/:partnerId/merchants"
struct MerchantCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "MerchantCatalogRoute";
  explicit MerchantCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/:partnerId/merchants/:merchantId"
struct EditMerchantRoute : PageRouteInfo {
  static constexpr const char* kName = "EditMerchantRoute";
  explicit EditMerchantRoute(EditMerchantRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/partner-portal/:partnerId/edit"
struct EditPartnerRoute : PageRouteInfo {
  static constexpr const char* kName = "EditPartnerRoute";
  explicit EditPartnerRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/:partnerId/create"
struct CreatePartnerRoute : PageRouteInfo {
  static constexpr const char* kName = "CreatePartnerRoute";
  explicit CreatePartnerRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/access_types"
struct PartnerAccessTypesFlowRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerAccessTypesFlowRoute";
  explicit PartnerAccessTypesFlowRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/access_types"
struct PartnerAccessTypesCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerAccessTypesCatalogRoute";
  explicit PartnerAccessTypesCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/access_types/:accessTypeId"
struct PartnerAccessTypeRootRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerAccessTypeRootRoute";
  explicit PartnerAccessTypeRootRoute(PartnerAccessTypeRootRouteArgs args,
                                      std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/partner-portal/access_types/:accessTypeId"
struct PartnerEditAccessTypeRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerEditAccessTypeRoute";
  explicit PartnerEditAccessTypeRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/access_types/:accessTypeId/copy"
struct PartnerCopyAccessTypeRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerCopyAccessTypeRoute";
  explicit PartnerCopyAccessTypeRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/access_types/create"
struct PartnerCreateAccessTypeRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerCreateAccessTypeRoute";
  explicit PartnerCreateAccessTypeRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/employees"
struct PartnerEmployeesFlowRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerEmployeesFlowRoute";
  explicit PartnerEmployeesFlowRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/employees"
struct PartnerEmployeesCatalogRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerEmployeesCatalogRoute";
  explicit PartnerEmployeesCatalogRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/partner-portal/employees/:employeeId"
struct PartnerEmployeeRoute : PageRouteInfo {
  static constexpr const char* kName = "PartnerEmployeeRoute";
  explicit PartnerEmployeeRoute(PartnerEmployeeRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};

// "/partner-portal/employees/invite"
struct InvitePartnerEmployeeRoute : PageRouteInfo {
  static constexpr const char* kName = "InvitePartnerEmployeeRoute";
  explicit InvitePartnerEmployeeRoute(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// "/dashboard-data/:restaurant_name/:data_to_load"
struct DashboardDataRoute : PageRouteInfo {
  static constexpr const char* kName = "DashboardDataRoute";
  explicit DashboardDataRoute(DashboardDataRouteArgs args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
};
