/*
 * Decides which entries the signed-in employee's drawer holds, in which order, and what a tap on
 * them does. A fixed table describes the work entries; the layout walks it, drops rows by right,
 * workplace, edition and offered screen, and turns the rest into entries with their routes built.
 * The PIN change goes before them, the installed applications after them, and the settings and the
 * exit at the end. Rights are read at the moment of the call, so a layout is a snapshot and has to
 * be computed again after they change.
 */
#include "display/drawer/drawer_entries.h"

#include <functional>

#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"

namespace {

using Rights = ApplicationRights;

// The terminal icon font's glyphs of the application store and an
// installed application.
constexpr int kDrawerAppStoreGlyph = 0xE933;
constexpr int kDrawerInstalledAppGlyph = 0xE934;

// One row of the work list: what shows it and what a tap does.
struct DrawerWorkRow {
  DrawerEntryId id;
  const char* titleKey;
  // A row draws one of three things: this asset, the glyph, or the named icon in iconName. The
  // other two stay empty or 0.
  const char* icon;
  int glyph;
  const char* automationKey;
  // The right whose view flag shows the row. It must not be null, as the layout reads it without a
  // check.
  const ApplicationRightModel* shownBy;
  bool needsWorkplace;  // shown only at a workplace
  DrawerGo go;
  // The right asked through the access PIN on a tap; null opens without asking. It may be the same
  // as shownBy, as for the reports: seeing the row does not spare the question.
  const ApplicationRightModel* guard;
  // Saved by the controller when the entry replaces the stack. Empty keeps the earlier record.
  const char* lastScreen;
  // A function and not a finished route, so each layout builds its arguments afresh while the
  // table itself is made only once.
  std::function<PageRouteInfo()> route;
  // Last and with a default, so that rows with an asset or a glyph can leave it out.
  const char* iconName = "";  // an icon of the kit's icon set that is no asset
};

// The order page needs three arguments set, so the default-built route of drawerPageRoute would
// not do. The guest count is fixed at one because the drawer asks for none.
PageRouteInfo drawerQuickOrderRoute() {
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::order;
  args.numberOfGuests = 1;
  args.dOrderType = DOrderType::quickOrder;
  return routeTo(std::move(args));
}

PageRouteInfo drawerClockTimeRoute() {
  ClockTimeRouteArgs args;
  args.fromPinScreen = false;
  return routeTo(std::move(args));
}

PageRouteInfo drawerOrderListRoute() {
  OrderListRouteArgs args;
  // False here but true for the reports below, so the two routes cannot share one set of
  // arguments.
  args.isTableService = false;
  return routeTo(std::move(args));
}

PageRouteInfo drawerReportsRoute() {
  ReportsRouteArgs args;
  args.isTableService = true;
  return routeTo(std::move(args));
}

PageRouteInfo drawerSalesPointsRoute() {
  SalesPointsDashboardRouteArgs args;
  args.showDrawer = true;
  return Route<"SalesPointsDashboardRoute", SalesPointsDashboardRouteArgs, Given::optional>(std::move(args));
}

// For pages opened by name with no arguments. The name is a template argument, so the lambda
// captures nothing.
template <RouteName Name>
std::function<PageRouteInfo()> drawerNamedRoute() {
  return [] { return PageRouteInfo(Route<Name>()); };
}

// For pages whose arguments can all keep their defaults. A page that needs one set has its own
// function above.
template <RouteSpec Spec>
std::function<PageRouteInfo()> drawerPageRoute() {
  return [] { return PageRouteInfo(routeTo(Spec{})); };
}

// Entries 1 to 6 also need the workplace; the rest follow in one sequence.
const std::vector<DrawerWorkRow>& drawerWorkRows() {
  // Built once, on the first call. The rows point at the rights and do not copy their flags, so
  // the table stays valid when another employee's rights are loaded. The order of the rows is the
  // order in the drawer.
  static const std::vector<DrawerWorkRow> rows = {
      {DrawerEntryId::tableService, "tableServiceTitle", "assets/images/icons/reserve.svg", 0,
       "table_service_button", &Rights::posInterfaceTableService, true, DrawerGo::replaceAll,
       &Rights::posInterfaceTableService, "TableService", drawerPageRoute<TablesRouteArgs>()},
      {DrawerEntryId::quickOrder, "drawerContentQuickOrder", "assets/images/icons/bag-timer.svg", 0,
       "quick_order_button", &Rights::posInterfaceQuickOrder, true, DrawerGo::replaceAll, nullptr, "QuickOrder",
       drawerQuickOrderRoute},
      {DrawerEntryId::delivery, "drawerDelivery", "assets/images/icons/truck-time.svg", 0, "",
       &Rights::posInterfaceDelivery, true, DrawerGo::replaceAll, &Rights::posInterfaceDelivery, "Delivery",
       drawerPageRoute<DeliveryPage>()},
      {DrawerEntryId::kitchenDisplay, "kdsTitle", "assets/images/icons/task-square.svg", 0,
       "kitchen_display_button", &Rights::posInterfaceKds, true, DrawerGo::navigateOrClose, nullptr, "KDS",
       drawerNamedRoute<"KitchenRoute">()},
      {DrawerEntryId::clockTime, "clockTimeTitle", "assets/images/icons/clock-1.svg", 0, "clock_time_button",
       &Rights::posInterfaceClocktime, true, DrawerGo::replaceAll, &Rights::posInterfaceClocktime, "ClockTime",
       drawerClockTimeRoute},
      {DrawerEntryId::orderList, "orderListTitle", "assets/images/icons/note.svg", 0, "order_list_button",
       &Rights::posInterfaceOrderList, true, DrawerGo::navigateOrClose, nullptr, "OrderList",
       drawerOrderListRoute},
      // The payments of the orders in the list: the list's right opens them,
      // and each void or refund there still asks its own.
      {DrawerEntryId::transactions, "drawerTransactions", "", 0, "transactions_button",
       &Rights::posInterfaceOrderList, true, DrawerGo::push, &Rights::posInterfaceOrderList, "",
       drawerPageRoute<TransactionsRouteArgs>(), "list_alt"},
      // The import writes the catalogue, so it follows the catalogue's right
      // like "Items" and "Categories".
      {DrawerEntryId::inventoryImport, "inventoryImportLabel", "", 0, "", &Rights::sItems, false, DrawerGo::push,
       nullptr, "", drawerPageRoute<InventoryImportPage>(), "import_export"},
      {DrawerEntryId::reports, "drawerReports", "assets/images/icons/frame-5.svg", 0, "reports_button",
       &Rights::posInterfaceReports, false, DrawerGo::replaceAll, &Rights::posInterfaceReports, "Reports",
       drawerReportsRoute},
      {DrawerEntryId::aiChat, "drawerAiChat", "assets/images/icons/online_chat_icon.svg", 0, "",
       &Rights::posInterfaceAiAssistant, false, DrawerGo::navigateOrClose, nullptr, "",
       drawerNamedRoute<"AiChatRoute">()},
      {DrawerEntryId::employees, "drawerEmployees", "assets/images/icons/people.svg", 0, "", &Rights::sEmployee,
       false, DrawerGo::navigateOrClose, nullptr, "", drawerNamedRoute<"EmployeesDashboardRoute">()},
      {DrawerEntryId::accessTypes, "accessTypes", "assets/images/icons/task-square.svg", 0, "", &Rights::sRole,
       false, DrawerGo::replaceAll, nullptr, "", drawerNamedRoute<"AccessTypesWrapperRoute">()},
      {DrawerEntryId::items, "drawerItems", "assets/images/icons/frame-7.svg", 0, "", &Rights::sItems, false,
       DrawerGo::navigateOrClose, nullptr, "Items", drawerNamedRoute<"ItemsDashboardRoute">()},
      {DrawerEntryId::tips, "drawerContentTips", "assets/images/icons/dollar-circle.svg", 0, "", &Rights::sTips,
       false, DrawerGo::replaceAll, nullptr, "", drawerNamedRoute<"TipsDashboardRoute">()},
      {DrawerEntryId::categories, "drawerCategories", "assets/images/icons/frame-6.svg", 0, "", &Rights::sItems,
       false, DrawerGo::navigateOrClose, nullptr, "Categories", drawerNamedRoute<"CategoriesDashboardRoute">()},
      {DrawerEntryId::modifiers, "drawerContentModifiers", "assets/images/icons/frame-8.svg", 0, "",
       &Rights::sModifier, false, DrawerGo::navigateOrClose, nullptr, "Modifiers",
       drawerNamedRoute<"ModifiersDashboardRoute">()},
      {DrawerEntryId::menuRotation, "drawerContentMenuRotation", "assets/images/icons/frame-9.svg", 0, "",
       &Rights::sMenu, false, DrawerGo::navigateOrClose, nullptr, "MenuRotation",
       drawerNamedRoute<"MenuRotationDashboardRoute">()},
      {DrawerEntryId::salesPoints, "drawerContentSalesPoints", "assets/images/icons/shop.svg", 0, "",
       &Rights::sAutomatedPoint, false, DrawerGo::replaceAll, nullptr, "", drawerSalesPointsRoute},
      {DrawerEntryId::typesOfPayments, "typesOfPayments", "assets/images/icons/task-square.svg", 0, "",
       &Rights::sTypesOfPayment, false, DrawerGo::replaceAll, nullptr, "",
       drawerNamedRoute<"TypesOfPaymentsWrapperRoute">()},
      {DrawerEntryId::taxesAndFees, "taxesAndFees", "assets/images/icons/percent.svg", 0, "", &Rights::sNdsType,
       false, DrawerGo::replaceAll, nullptr, "", drawerNamedRoute<"TaxesAndFeesWrapperRoute">()},
      // The price checker goes with the delivery right; it has none of its own.
      {DrawerEntryId::priceChecker, "drawerContentPriceChecker", "assets/images/icons/clipboard-tick.svg", 0,
       "price_checker", &Rights::posInterfaceDelivery, false, DrawerGo::replaceAll, nullptr, "PriceChecker",
       drawerNamedRoute<"PriceCheckerRoute">()},
      {DrawerEntryId::tableLayouts, "settingsAppearanceTableLayout", "assets/images/icons/frame-6.svg", 0, "",
       &Rights::posInterfaceAreaConstruction, false, DrawerGo::push, nullptr, "",
       drawerNamedRoute<"IAreaConstructorRoute">()},
      {DrawerEntryId::appStore, "appStore", "", kDrawerAppStoreGlyph, "", &Rights::posInterfaceAppstore, false,
       DrawerGo::navigateOrClose, nullptr, "", drawerNamedRoute<"AppStoreRoute">()},
  };
  return rows;
}

// Makes an entry that owns its strings from a row of literals. The title stays empty, since a work
// entry is labelled by its message key.
DrawerEntry drawerEntryOf(const DrawerWorkRow& row) {
  DrawerEntry entry;
  entry.id = row.id;
  entry.titleKey = QString::fromLatin1(row.titleKey);
  entry.icon = QString::fromLatin1(row.icon);
  entry.glyph = row.glyph;
  entry.iconName = QString::fromLatin1(row.iconName);
  entry.automationKey = QString::fromLatin1(row.automationKey);
  entry.go = row.go;
  entry.guard = row.guard;
  entry.lastScreen = QString::fromLatin1(row.lastScreen);
  // Built even for an entry that is dropped right afterwards, because drawerOffers decides by the
  // route's name.
  entry.route = row.route();
  return entry;
}

DrawerEntry drawerInstalledAppEntry(const LocalInstalledApp& app) {
  DrawerEntry entry;
  entry.id = DrawerEntryId::installedApp;
  // The application's own name is shown as it is; there is no message key for it. All installed
  // applications share one id, so only the application id in the route tells them apart.
  entry.title = app.name;
  entry.glyph = kDrawerInstalledAppGlyph;
  entry.go = DrawerGo::push;
  MiniAppRouteArgs args;
  args.title = app.name;
  args.applicationId = app.appId;
  // No guard and no last screen are set, so a tap opens the application without a PIN question and
  // leaves the saved main screen alone.
  entry.route = Route<"MiniAppRoute", MiniAppRouteArgs>(std::move(args));
  return entry;
}

// Leaves the route and the guard empty. That suits the PIN change and the exit, which open no
// page; the settings entry has its route added by the caller.
DrawerEntry drawerFixedEntry(DrawerEntryId id, const char* titleKey, const char* icon, const char* automationKey,
                             DrawerGo go) {
  DrawerEntry entry;
  entry.id = id;
  entry.titleKey = QString::fromLatin1(titleKey);
  entry.icon = QString::fromLatin1(icon);
  entry.automationKey = QString::fromLatin1(automationKey);
  entry.go = go;
  return entry;
}

// An entry without a route is offered whatever the screens are, and without an opensScreen
// function every entry is. The two tests stand first so that the call has both a function and a
// route name to work with.
bool drawerOffers(const DrawerEntryConditions& conditions, const DrawerEntry& entry) {
  return !entry.route || !conditions.opensScreen || conditions.opensScreen(entry.route->name);
}

}  // namespace

namespace DrawerEntryRules {

// The gate closes only when all three hold. With compulsory clocking and a clock state not yet
// loaded it gives !(true && false && true), which is true, so an unknown state does not lock the
// employee out.
bool clockGateOpen(bool clockingCompulsory, bool clockStateLoaded, bool clockedOutOrOnBreak) {
  return !(clockingCompulsory && clockStateLoaded && clockedOutOrOnBreak);
}

// With the gate closed and the server away, an employee at a workplace who holds the clock and
// settings rights gets the clock, the settings and the exit. With the server reachable the clock
// goes too, and only the settings and the exit remain.
EmployeeDrawerLayout employeeLayout(const DrawerEntryConditions& conditions) {
  EmployeeDrawerLayout layout;
  std::vector<DrawerEntry>& entries = layout.entries;
  // The PIN change follows the gate and its right alone; it needs no workplace.
  if (conditions.clockGateOpen && Rights::posEmployeeAllowChangePinThemself.view) {
    entries.push_back(drawerFixedEntry(DrawerEntryId::changePin, "authPinChangePin", "assets/images/icons/key.svg",
                                       "", DrawerGo::changePin));
  }
  // Behind a closed gate only the clock, and only while the server is away.
  const bool clockOnly = !conditions.clockGateOpen && conditions.serverAway;
  if (conditions.clockGateOpen || clockOnly) {
    for (const DrawerWorkRow& row : drawerWorkRows()) {
      // Skips the other rows but not the checks below: the clock still needs its right, a
      // workplace and an edition that has the screen, so the work list can end up empty.
      if (clockOnly && row.id != DrawerEntryId::clockTime) continue;
      if (!row.shownBy->view) continue;
      // The row's own flag decides, not its place in the table, so a row can be moved without
      // changing when it shows.
      if (row.needsWorkplace && !conditions.atWorkplace) continue;
      // The right alone is not enough for the clock; the edition must have its screen as well.
      if (row.id == DrawerEntryId::clockTime && !conditions.edition.clockTime.screen) continue;
      DrawerEntry entry = drawerEntryOf(row);
      if (drawerOffers(conditions, entry)) entries.push_back(std::move(entry));
    }
    // The gate is tested again because the clock-only case also gets this far, and it must not
    // list applications. They depend on the store's right, not on whether the store's own row was
    // offered.
    if (conditions.clockGateOpen && Rights::posInterfaceAppstore.view) {
      for (const LocalInstalledApp& app : conditions.apps) {
        DrawerEntry entry = drawerInstalledAppEntry(app);
        if (drawerOffers(conditions, entry)) entries.push_back(std::move(entry));
      }
    }
  }
  // Outside the gate, so an employee who has not clocked in can still reach the settings if the
  // right allows it.
  if (Rights::posInterfaceSettings.view) {
    DrawerEntry settings = drawerFixedEntry(DrawerEntryId::settings, "drawerSettings",
                                            "assets/images/icons/setting-2.svg", "settings",
                                            DrawerGo::navigateOrClose);
    SettingsRouteArgs args;
    // The drawer before a sign-in opens the same page with true, through openSettings in the
    // controller.
    args.fromLogin = false;
    settings.route = routeTo(std::move(args));
    if (drawerOffers(conditions, settings)) entries.push_back(std::move(settings));
  }
  // Needs a workplace but not an open gate, so a clocked-out employee can still get back to the
  // PIN screen. It is added last and so stays at the bottom.
  if (conditions.atWorkplace) {
    entries.push_back(drawerFixedEntry(DrawerEntryId::exit, "drawerExit", "assets/images/icons/logout.svg",
                                       "exit_button", DrawerGo::exit));
  }
  // Carried beside the entries because the sign-out is no row of the list.
  layout.showLogOut = conditions.accountOnly;
  return layout;
}

}  // namespace DrawerEntryRules
