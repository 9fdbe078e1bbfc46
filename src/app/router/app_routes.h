#pragma once

#include "app/router/args/appearance_route_args.h"
#include "app/router/args/catalogue_route_args.h"
#include "app/router/args/dashboard_route_args.h"
#include "app/router/args/payment_settings_route_args.h"
#include "app/router/args/reasons_and_notes_route_args.h"
#include "app/router/args/venue_route_args.h"
#include "domain/navigation/master_wizard_routes.h"
#include "domain/navigation/partner_portal_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/split_checks_routes.h"
#include "domain/navigation/work_routes.h"

// The route classes of the rows of the route table (app_route_table.cpp),
// named after their pages, for code that opens a page with a typed record.
// A page that only screens open (by path, through the navigator) needs no
// name here: its row can name `Route<"SomeRoute">` itself.

using AuthRoute = Route<"AuthRoute">;
using CallMeRoute = Route<"CallMeRoute">;
using ReasonsAndNotesWrapperRoute = Route<"ReasonsAndNotesWrapperRoute">;
using ReasonsAndNotesCategoriesRoute = Route<"ReasonsAndNotesCategoriesRoute">;
using ReasonsAndNotesCategoryItemsRoute =
    Route<"ReasonsAndNotesCategoryItemsRoute", ReasonsAndNotesCategoryItemsRouteArgs>;
using ReasonsAndNotesAddRoute =
    Route<"ReasonsAndNotesAddRoute", ReasonsAndNotesAddRouteArgs, Given::optional>;
using ReasonsAndNotesEditRoute = Route<"ReasonsAndNotesEditRoute", ReasonsAndNotesEditRouteArgs>;
using TaxesAndFeesWrapperRoute = Route<"TaxesAndFeesWrapperRoute">;
using TaxesAndFeesListRoute = Route<"TaxesAndFeesListRoute">;
using TaxesAndFeesRoute = Route<"TaxesAndFeesRoute">;
using TaxesAndFeesAddRoute = Route<"TaxesAndFeesAddRoute", TaxesAndFeesAddRouteArgs, Given::optional>;
using TaxesAndFeesEditRoute = Route<"TaxesAndFeesEditRoute", TaxesAndFeesEditRouteArgs>;
using TypesOfPaymentsWrapperRoute = Route<"TypesOfPaymentsWrapperRoute">;
using TypesOfPaymentsRoute = Route<"TypesOfPaymentsRoute">;
using TypesOfPaymentsPlaceholderRoute = Route<"TypesOfPaymentsPlaceholderRoute">;
using TypesOfPaymentsAddEditRoute =
    Route<"TypesOfPaymentsAddEditRoute", TypesOfPaymentsAddEditRouteArgs, Given::optional>;
using AccessTypesWrapperRoute = Route<"AccessTypesWrapperRoute">;
using AccessTypesCategoriesRoute = Route<"AccessTypesCategoriesRoute">;
using AccessTypesPlaceholderRoute = Route<"AccessTypesPlaceholderRoute">;
using AccessTypesAddCategoryRoute = Route<"AccessTypesAddCategoryRoute">;
using AccessTypesEditCategoryRoute = Route<"AccessTypesEditCategoryRoute", AccessTypesEditCategoryRouteArgs>;
using MasterWizardWrapperRoute =
    Route<"MasterWizardWrapperRoute", MasterWizardWrapperRouteArgs, Given::optional>;
using MasterWizardPreregistrationRoute = Route<"MasterWizardPreregistrationRoute">;
using MasterWizardCredentialsRoute = Route<"MasterWizardCredentialsRoute">;
using MasterWizardCreateBusinessRoute = Route<"MasterWizardCreateBusinessRoute">;
using MasterWizardCreateBusinessDetailsRoute = Route<"MasterWizardCreateBusinessDetailsRoute">;
using MasterWizardCreateEmployeeRoute = Route<"MasterWizardCreateEmployeeRoute">;
using AuthPinRoute = RouteTo<AuthPinPage>;
using ServerSettingsRoute = RouteTo<ServerSettingsPage>;
using ServerClientSettingsRoute = RouteTo<ServerClientSettingsPage>;
using OrderCheckoutRoute = RouteTo<OrderCheckoutRouteArgs>;
using OrderTipsRoute = RouteTo<OrderTipsRouteArgs>;
using ReceiptOptionsRoute = RouteTo<ReceiptOptionsRouteArgs>;
using TableGuestsRoute = Route<"TableGuestsRoute", TableGuestsRouteArgs>;
using SelectWorkplaceRoute = Route<"SelectWorkplaceRoute">;
using TerminalRoute = RouteTo<TerminalRouteArgs>;
using DeliveryRoute = RouteTo<DeliveryPage>;
using KitchenRoute = Route<"KitchenRoute">;
using OrderReadyRoute = RouteTo<OrderReadyPage>;
using MiniAppRoute = Route<"MiniAppRoute", MiniAppRouteArgs>;
using ReportsRoute = Route<"ReportsRoute", ReportsRouteArgs>;
using QuendaEODRoute = RouteTo<QuendaEodPage>;
using PriceCheckerRoute = Route<"PriceCheckerRoute">;
using DashboardRoute = Route<"DashboardRoute", DashboardRouteArgs>;
using TablesRoute = Route<"TablesRoute", TablesRouteArgs, Given::optional>;
using OrderRoute = RouteTo<OrderRouteArgs>;
using ClockTimeRoute = Route<"ClockTimeRoute", ClockTimeRouteArgs>;
using OrderListRoute = Route<"OrderListRoute", OrderListRouteArgs>;
using SettingsRoute = Route<"SettingsRoute", SettingsRouteArgs, Given::optional>;
using CustomItemRoute = Route<"CustomItemRoute">;
using TransactionsRoute = Route<"TransactionsRoute", TransactionsRouteArgs, Given::optional>;
using IAreaConstructorRoute = RouteTo<IAreaConstructorPage>;
using YorvHelpRoute = Route<"YorvHelpRoute">;
using YorvPortraitPreviewRoute =
    Route<"YorvPortraitPreviewRoute", YorvPortraitPreviewRouteArgs, Given::optional>;
using CustomerRoute = RouteTo<CustomerScreenPage>;
using TimeCardsRoute = RouteTo<TimeCardsPage>;
using VantorMenuEmployeeRoute = Route<"VantorMenuEmployeeRoute", VantorMenuEmployeeRouteArgs>;
using SplitChecksRoute = Route<"SplitChecksRoute", SplitChecksRouteArgs>;
using ItemsDashboardRoute = Route<"ItemsDashboardRoute">;
using CategoriesDashboardRoute = Route<"CategoriesDashboardRoute">;
using MenuRotationDashboardRoute = Route<"MenuRotationDashboardRoute">;
using ModifiersDashboardRoute = Route<"ModifiersDashboardRoute">;
using TipsDashboardRoute = Route<"TipsDashboardRoute">;
using ItemSelectionRoute = Route<"ItemSelectionRoute", ItemSelectionRouteArgs>;
using ScheduleSelectionRoute = Route<"ScheduleSelectionRoute", ScheduleSelectionRouteArgs>;
using AddItemRoute = Route<"AddItemRoute", AddItemRouteArgs, Given::optional>;
using AddEditTipsRoute = Route<"AddEditTipsRoute", AddEditTipsRouteArgs, Given::optional>;
using AddScheduleRoute = Route<"AddScheduleRoute", AddScheduleRouteArgs, Given::optional>;
using AddCategoryRoute = Route<"AddCategoryRoute", AddCategoryRouteArgs, Given::optional>;
using AddMenuRotationRoute = Route<"AddMenuRotationRoute", AddMenuRotationRouteArgs, Given::optional>;
using HappyHourRoute = Route<"HappyHourRoute">;
using AddHappyHourRoute = Route<"AddHappyHourRoute">;
using AddEditModifierGroupRoute =
    Route<"AddEditModifierGroupRoute", AddEditModifierGroupRouteArgs, Given::optional>;
using AddUpdateModifierRoute = Route<"AddUpdateModifierRoute", AddUpdateModifierRouteArgs>;
using CategoriesSelectionRoute = Route<"CategoriesSelectionRoute", CategoriesSelectionRouteArgs>;
using ModifiersGroupSelectionRoute = Route<"ModifiersGroupSelectionRoute", ModifiersGroupSelectionRouteArgs>;
using AddNewModifiersGroupIntoRoute =
    Route<"AddNewModifiersGroupIntoRoute", AddNewModifiersGroupIntoRouteArgs, Given::optional>;
using AddNewModifiersIntoRoute = Route<"AddNewModifiersIntoRoute", AddNewModifiersIntoRouteArgs>;
using YorvMainMenuRoute = RouteTo<YorvMainMenuPage>;
using YorvReceiptRoute = RouteTo<YorvReceiptRouteArgs>;
using SalesPointsDashboardRoute =
    Route<"SalesPointsDashboardRoute", SalesPointsDashboardRouteArgs, Given::optional>;
using AddEditSalesPointRoute = Route<"AddEditSalesPointRoute", AddEditSalesPointRouteArgs, Given::optional>;
using AddEditWorkplaceRoute = Route<"AddEditWorkplaceRoute", AddEditWorkplaceRouteArgs, Given::optional>;
using AddEditRoomRoute = Route<"AddEditRoomRoute", AddEditRoomRouteArgs, Given::optional>;
using AddEditTablesRoute = Route<"AddEditTablesRoute", AddEditTablesRouteArgs, Given::optional>;
using EmployeesDashboardRoute = Route<"EmployeesDashboardRoute">;
using EmployeeRestoreRoute = Route<"EmployeeRestoreRoute">;
using AddEditEmployeeRoute = Route<"AddEditEmployeeRoute", AddEditEmployeeRouteArgs, Given::optional>;
using AiChatRoute = Route<"AiChatRoute">;
using InventoryImportRoute = RouteTo<InventoryImportPage>;
using OrderListMarkOrdersDeletedRoute = Route<"OrderListMarkOrdersDeletedRoute">;
using OrderListDeleteOrdersRoute = Route<"OrderListDeleteOrdersRoute">;
using DravonInventoryRoute = Route<"DravonInventoryRoute">;
using DravonInventoryItemsRoute = Route<"DravonInventoryItemsRoute">;
using InventoryItemsCatalogRoute = Route<"InventoryItemsCatalogRoute">;
using DravonCategoriesRoute = Route<"DravonCategoriesRoute">;
using DravonCategoriesCatalogRoute = Route<"DravonCategoriesCatalogRoute">;
using DravonModifiersRoute = Route<"DravonModifiersRoute">;
using InventoryModifiersCatalogRoute = Route<"InventoryModifiersCatalogRoute">;
using DravonImportInventoryTabRoute = Route<"DravonImportInventoryTabRoute">;
using DashboardDataRoute = Route<"DashboardDataRoute", DashboardDataRouteArgs>;
