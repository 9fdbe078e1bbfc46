#include "display/drawer/dravon_home/dravon_home_tiles.h"

#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"

namespace {

using Go = DravonMainButtonData::Go;

template <RouteName Name>
std::function<PageRouteInfo()> dravonTileNamed() {
  return [] { return PageRouteInfo(Route<Name>()); };
}

template <RouteSpec Spec>
std::function<PageRouteInfo()> dravonTilePage(Spec spec = Spec{}) {
  return [spec] { return PageRouteInfo(routeTo(spec)); };
}

OrderRouteArgs dravonTileQuickOrder() {
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::order;
  args.dOrderType = DOrderType::quickOrder;
  args.initialOrderType = DOrderType::quickOrder;
  return args;
}

OrderListRouteArgs dravonTileOrderList() {
  OrderListRouteArgs args;
  args.isTableService = false;
  return args;
}

ReportsRouteArgs dravonTileReports() {
  ReportsRouteArgs args;
  args.isTableService = true;
  return args;
}

PageRouteInfo dravonTileSalesPoints() {
  SalesPointsDashboardRouteArgs args;
  args.showDrawer = true;
  return Route<"SalesPointsDashboardRoute", SalesPointsDashboardRouteArgs, Given::optional>(std::move(args));
}

DravonMainButtonData dravonTile(const char* key, const char* label, const char* icon,
                                std::optional<ColorRole> colour, std::function<PageRouteInfo()> route,
                                Go go) {
  DravonMainButtonData d;
  d.key = QString::fromLatin1(key);
  d.labelKey = QString::fromLatin1(label);
  d.icon = QString::fromLatin1(icon);
  d.iconColour = colour;
  d.route = std::move(route);
  d.go = go;
  return d;
}

std::vector<DravonMainButtonData> dravonTileTable() {
  std::vector<DravonMainButtonData> t;
  t.push_back(dravonTile("yorv_dining", "dravonHomeDining", "food_bank", ColorRole::entryAccent,
                         dravonTilePage<TablesRouteArgs>(), Go::replace));
  t.push_back(dravonTile("register", "dravonHomeRegister", "app_registration", ColorRole::confirm,
                         dravonTilePage<OrderRouteArgs>(dravonTileQuickOrder()), Go::replace));
  t.push_back(dravonTile("orders", "dravonHomeOrders", "view_list", ColorRole::attention,
                         dravonTilePage<OrderListRouteArgs>(dravonTileOrderList()), Go::replace));
  t.push_back(dravonTile("transactions", "dravonHomeTransactions", "list_alt", ColorRole::pastRecords,
                         dravonTilePage<TransactionsRouteArgs>(), Go::push));
  t.push_back(dravonTile("employees", "dravonHomeEmployees", "people", std::nullopt,
                         dravonTileNamed<"EmployeesDashboardRoute">(), Go::replace));
  t.push_back(dravonTile("access_types", "dravonHomeAccessTypes", "verified_user", std::nullopt,
                         dravonTileNamed<"AccessTypesWrapperRoute">(), Go::replace));
  DravonMainButtonData clock = dravonTile("clock_time", "dravonHomeClockTime", "access_time", std::nullopt,
                                          dravonTilePage<ClockTimeRouteArgs>(), Go::replace);
  clock.guard = &ApplicationRights::posInterfaceClocktime;
  clock.pinReset = true;
  t.push_back(std::move(clock));
  DravonMainButtonData reports =
      dravonTile("reporting", "dravonHomeReporting", "report", std::nullopt,
                 dravonTilePage<ReportsRouteArgs>(dravonTileReports()), Go::replace);
  reports.pinReset = true;
  t.push_back(std::move(reports));
  DravonMainButtonData kitchen = dravonTile("kitchen_display", "dravonHomeKitchenDisplay", "checklist",
                                            std::nullopt, dravonTileNamed<"KitchenRoute">(), Go::replace);
  kitchen.pinReset = true;
  t.push_back(std::move(kitchen));
  DravonMainButtonData inventory = dravonTile("inventory", "dravonHomeInventory", "inventory", std::nullopt,
                                              dravonTileNamed<"DravonInventoryRoute">(), Go::push);
  inventory.pinReset = true;
  inventory.lastScreen = QStringLiteral("Items");
  t.push_back(std::move(inventory));
  t.push_back(dravonTile("settings", "dravonHomeSettings", "settings", std::nullopt,
                         dravonTilePage<SettingsRouteArgs>(), Go::push));
  // The diagnostics page has no right of its own: elsewhere it is reached
  // only through the settings, which ask theirs, so this tile asks the same.
  DravonMainButtonData diagnostics = dravonTile("diagnostics", "dravonHomeDiagnostics", "health_and_safety",
                                                std::nullopt, dravonTileNamed<"DiagnosticsRoute">(), Go::push);
  diagnostics.guard = &ApplicationRights::posInterfaceSettings;
  t.push_back(std::move(diagnostics));
  t.push_back(dravonTile("sales_points", "dravonHomeSalesPoints", "storefront", std::nullopt,
                         dravonTileSalesPoints, Go::push));
  t.push_back(dravonTile("taxes_and_fees", "taxesAndFees", "percent", std::nullopt,
                         dravonTileNamed<"TaxesAndFeesWrapperRoute">(), Go::push));
  t.push_back(dravonTile("app_store", "appStore", "store", std::nullopt, dravonTileNamed<"AppStoreRoute">(),
                         Go::push));
  return t;
}

}  // namespace

namespace DravonHomeTiles {

const std::vector<DravonMainButtonData>& dravonMainButtonsMap() {
  static const std::vector<DravonMainButtonData> table = dravonTileTable();
  return table;
}

const DravonMainButtonData* find(const QString& key) {
  for (const DravonMainButtonData& d : dravonMainButtonsMap())
    if (d.key == key) return &d;
  return nullptr;
}

QStringList dravonMainButtonsList() {
  QStringList keys;
  for (const DravonMainButtonData& d : dravonMainButtonsMap()) keys << d.key;
  return keys;
}

const QStringList& buttonsEmployeeToRemove() {
  static const QStringList keys = {QStringLiteral("yorv_dining"),  QStringLiteral("register"),
                                   QStringLiteral("orders"),       QStringLiteral("clock_time"),
                                   QStringLiteral("transactions"), QStringLiteral("kitchen_display")};
  return keys;
}

QStringList shownOrder(QStringList current, bool atWorkplace) {
  const QStringList& employee = buttonsEmployeeToRemove();
  if (!atWorkplace) {
    current.removeIf([&](const QString& key) { return employee.contains(key); });
    return current;
  }
  for (auto it = employee.rbegin(); it != employee.rend(); ++it) {
    if (!current.contains(*it)) current.prepend(*it);
  }
  return current;
}

std::optional<QStringList> swapped(QStringList list, const QString& target, const QString& dropped) {
  const qsizetype t = list.indexOf(target);
  const qsizetype d = list.indexOf(dropped);
  if (t < 0 || d < 0) return std::nullopt;
  list[t] = dropped;
  list[d] = target;
  return list;
}

}  // namespace DravonHomeTiles
