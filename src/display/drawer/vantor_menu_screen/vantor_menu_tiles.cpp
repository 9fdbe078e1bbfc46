/*
 * Turns a fixed table of rows into the tiles the menu shows. modeTiles walks the table in order,
 * drops the rows whose conditions or view right fail, builds a tile from each row left and merges
 * tiles that read alike; setupTiles makes its single tile without the table. The table is built
 * once and shared, but the rights behind its pointers and the localized titles are read on each
 * call, so the tiles have to be asked for again after the rights or the language change.
 */
#include "display/drawer/vantor_menu_screen/vantor_menu_tiles.h"

#include <algorithm>
#include <functional>

#include "core/l10n/app_localizations.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"

namespace {

using Rights = ApplicationRights;

// One line of the mode table. The two rights do different jobs: shownBy is tested here and hides
// the tile, while guard is only copied to the tile for whoever handles the tap. A row may have the
// first without the second, as quick order does, or the second alone, as the customer screen does.
struct VantorMenuRow {
  const char* titleKey;  // or null
  const char* title;     // the fixed title, or null
  const char* icon;
  const ApplicationRightModel* shownBy;  // null: shown whenever the gate is open
  bool needsWorkplace;
  const ApplicationRightModel* guard;
  std::function<std::optional<PageRouteInfo>()> route;  // none: the kiosk
  const char* lastScreen;
  // The till turns into the guests' display, when the venue offers it.
  bool customerScreen = false;
};

template <RouteName Name>
std::function<std::optional<PageRouteInfo>()> vantorMenuNamed() {
  return [] { return std::optional(PageRouteInfo(Route<Name>())); };
}

// The arguments are copied into the closure, so a row keeps its own set and each call gives a
// route with the same values. A row that passes none uses a default-constructed Spec.
template <RouteSpec Spec>
std::function<std::optional<PageRouteInfo>()> vantorMenuPage(Spec spec = Spec{}) {
  return [spec] { return std::optional(PageRouteInfo(routeTo(spec))); };
}

OrderRouteArgs vantorMenuQuickOrder() {
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::order;
  args.numberOfGuests = 1;
  args.dOrderType = DOrderType::quickOrder;
  return args;
}

OrderListRouteArgs vantorMenuOrderList() {
  OrderListRouteArgs args;
  args.isTableService = false;
  return args;
}

ReportsRouteArgs vantorMenuReports() {
  ReportsRouteArgs args;
  args.isTableService = true;
  return args;
}

PageRouteInfo vantorMenuSalesPoints() {
  SalesPointsDashboardRouteArgs args;
  args.showDrawer = true;
  return Route<"SalesPointsDashboardRoute", SalesPointsDashboardRouteArgs, Given::optional>(std::move(args));
}

// A row's index decides its tile's position, so a new row belongs at the end: one put in earlier
// would shift the number of every tile after it. Rights are held by address and not by value,
// which lets the static table follow view flags that change after it was built.
const std::vector<VantorMenuRow>& vantorMenuRows() {
  static const std::vector<VantorMenuRow> rows = {
      {"tableServiceTitle", nullptr, "assets/images/icons/reserve.svg", &Rights::posInterfaceTableService, true,
       &Rights::posInterfaceTableService, vantorMenuPage<TablesRouteArgs>(), ""},
      {"drawerContentQuickOrder", nullptr, "assets/images/icons/bag-timer.svg", &Rights::posInterfaceQuickOrder, true,
       nullptr, vantorMenuPage<OrderRouteArgs>(vantorMenuQuickOrder()), ""},
      {nullptr, "Kitchen Display System", "assets/images/icons/task-square.svg", &Rights::posInterfaceKds, true,
       &Rights::posInterfaceKds, vantorMenuNamed<"KitchenRoute">(), ""},
      {nullptr, "Payment Terminal", "assets/images/icons/setting-2.svg", &Rights::posInterfaceOrderList, true,
       nullptr, vantorMenuPage<OrderListRouteArgs>(vantorMenuOrderList()), ""},
      {"drawerDelivery", nullptr, "assets/images/icons/truck-time.svg", &Rights::posInterfaceDelivery, true,
       &Rights::posInterfaceDelivery, vantorMenuPage<DeliveryPage>(), ""},
      {nullptr, "Kiosk", "assets/images/icons/monitor.svg", nullptr, false, nullptr, nullptr, ""},
      {"clockTimeTitle", nullptr, "assets/images/icons/clock-1.svg", &Rights::posInterfaceClocktime, false,
       &Rights::posInterfaceClocktime, vantorMenuPage<ClockTimeRouteArgs>(), ""},
      {"drawerReports", nullptr, "assets/images/icons/chart.svg", &Rights::posInterfaceReports, false,
       &Rights::posInterfaceReports, vantorMenuPage<ReportsRouteArgs>(vantorMenuReports()), ""},
      {"orderReadyScreenTitle", nullptr, "assets/images/icons/tick-square.svg", &Rights::posInterfaceOrderReadyScreen,
       false, &Rights::posInterfaceOrderReadyScreen, vantorMenuPage<OrderReadyPage>(), ""},
      {"drawerContentPriceChecker", nullptr, "assets/images/icons/scan-barcode.svg", &Rights::posInterfaceDelivery,
       false, nullptr, vantorMenuNamed<"PriceCheckerRoute">(), "PriceChecker"},
      {nullptr, "Reports", "assets/images/icons/frame-5.svg", &Rights::posInterfaceReports, false, nullptr,
       vantorMenuPage<ReportsRouteArgs>(vantorMenuReports()), ""},
      {nullptr, "AI Chat", "assets/images/icons/online_chat_icon.svg", &Rights::posInterfaceReports, false, nullptr,
       vantorMenuNamed<"AiChatRoute">(), ""},
      {nullptr, "Employees", "assets/images/icons/people.svg", &Rights::sEmployee, false, &Rights::sEmployee,
       vantorMenuNamed<"EmployeesDashboardRoute">(), ""},
      {nullptr, "Items", "assets/images/icons/frame-7.svg", &Rights::sItems, false, &Rights::sItems,
       vantorMenuNamed<"ItemsDashboardRoute">(), ""},
      {nullptr, "Tips", "assets/images/icons/dollar-circle.svg", &Rights::sTips, false, &Rights::sTips,
       vantorMenuNamed<"TipsDashboardRoute">(), ""},
      {nullptr, "Categories", "assets/images/icons/category.svg", &Rights::sItems, false, &Rights::sItems,
       vantorMenuNamed<"CategoriesDashboardRoute">(), ""},
      {nullptr, "Modifiers", "assets/images/icons/frame-8.svg", &Rights::sModifier, false, &Rights::sModifier,
       vantorMenuNamed<"ModifiersDashboardRoute">(), ""},
      {nullptr, "Menu Rotation", "assets/images/icons/frame-9.svg", &Rights::sMenu, false, &Rights::sMenu,
       vantorMenuNamed<"MenuRotationDashboardRoute">(), ""},
      {nullptr, "Sales Points", "assets/images/icons/shop.svg", &Rights::sAutomatedPoint, true,
       &Rights::sAutomatedPoint, [] { return std::optional(vantorMenuSalesPoints()); }, ""},
      {nullptr, "Price Checker", "assets/images/icons/clipboard-tick.svg", &Rights::posInterfaceDelivery, false,
       &Rights::posInterfaceDelivery, vantorMenuNamed<"PriceCheckerRoute">(), ""},
      {nullptr, "Tables Layout", "assets/images/icons/frame-6.svg", &Rights::posInterfaceAreaConstruction, false,
       nullptr, vantorMenuPage<IAreaConstructorPage>(), ""},
      {"drawerSettings", nullptr, "assets/images/icons/setting-2.svg", &Rights::posInterfaceSettings, false,
       &Rights::posInterfaceSettings, vantorMenuPage<SettingsRouteArgs>(), ""},
      // The payments of the listed orders, after the fixed tiles so that each
      // keeps its place; a void or refund there still asks its own right.
      {"drawerTransactions", nullptr, "assets/images/icons/note.svg", &Rights::posInterfaceOrderList, true,
       &Rights::posInterfaceOrderList, vantorMenuPage<TransactionsRouteArgs>(), ""},
      // As in the side drawer: offered by the display's own option, and the
      // settings right lets a signed-in till go over to the guests.
      {"drawerFooterCustomerScreen", nullptr, "assets/images/icons/screenmirroring.svg", nullptr, false,
       &Rights::posInterfaceSettings, vantorMenuPage<CustomerScreenPage>(), "", true},
      // The venue's back-office pages the tiles above leave out, after every
      // fixed tile so that none moves.
      {"accessTypes", nullptr, "assets/images/icons/key.svg", &Rights::sRole, false, &Rights::sRole,
       vantorMenuNamed<"AccessTypesWrapperRoute">(), ""},
      {"typesOfPayments", nullptr, "assets/images/icons/dollar-circle.svg", &Rights::sTypesOfPayment, false,
       &Rights::sTypesOfPayment, vantorMenuNamed<"TypesOfPaymentsWrapperRoute">(), ""},
      {"taxesAndFees", nullptr, "assets/images/icons/percent.svg", &Rights::sNdsType, false, &Rights::sNdsType,
       vantorMenuNamed<"TaxesAndFeesWrapperRoute">(), ""},
      {"inventoryImportLabel", nullptr, "assets/images/icons/refresh-2.svg", &Rights::sItems, false, &Rights::sItems,
       vantorMenuPage<InventoryImportPage>(), ""},
  };
  return rows;
}

// A tile without a route, the kiosk, passes because there is no page name to test, and an unset
// opensScreen lets every tile through.
bool vantorMenuOffers(const VantorMenuConditions& conditions, const VantorMenuTile& tile) {
  return !tile.route || !conditions.opensScreen || conditions.opensScreen(tile.route->name);
}

}  // namespace

namespace VantorMenuRules {

bool kioskMayStart(const VantorMenuConditions& conditions) { return conditions.clockGateOpen; }

// Gives an empty list when the clock gate is closed, whatever the rights say. With the gate open
// but no workplace, table service is dropped even if its view flag is set, while clock time can
// still show.
std::vector<VantorMenuTile> modeTiles(const VantorMenuConditions& conditions) {
  std::vector<VantorMenuTile> tiles;
  if (!conditions.clockGateOpen) return tiles;
  const std::vector<VantorMenuRow>& rows = vantorMenuRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const VantorMenuRow& row = rows[i];
    if (row.needsWorkplace && !conditions.atWorkplace) continue;
    if (row.shownBy && !row.shownBy->view) continue;
    if (row.customerScreen && !conditions.customerScreenOffered) continue;
    VantorMenuTile tile;
    // Counted from the table and not from the tiles shown: the kiosk has index 5 and so position
    // 6, even when the five rows before it are left out.
    tile.position = static_cast<int>(i) + 1;
    if (row.titleKey) tile.titleKey = QString::fromLatin1(row.titleKey);
    if (row.title) tile.title = QString::fromLatin1(row.title);
    tile.icon = QString::fromLatin1(row.icon);
    tile.guard = row.guard;
    if (row.route) {
      tile.route = row.route();
    } else {
      // A row without a route is the kiosk. The gate was already checked above, but going through
      // kioskMayStart keeps the tile bound to that rule should it gain a condition.
      if (!kioskMayStart(conditions)) continue;
      tile.kiosk = true;
    }
    tile.lastScreen = QString::fromLatin1(row.lastScreen);
    tile.customerScreen = row.customerScreen;
    // This has to come before the merge below; otherwise a later tile whose page has no screen
    // could take over an earlier one that has a screen.
    if (!vantorMenuOffers(conditions, tile)) continue;
    // A title already shown keeps its place and takes the later tile's icon
    // and action, so that a language in which two rows read alike shows one tile.
    const QString title = titleOf(tile);
    // Compares the text as shown and not the key, because a localized row and a fixed one can
    // meet. If drawerReports reads "Reports", the eleventh row merges into the eighth.
    const auto same = std::find_if(tiles.begin(), tiles.end(),
                                   [&title](const VantorMenuTile& shown) { return titleOf(shown) == title; });
    if (same == tiles.end()) {
      tiles.push_back(std::move(tile));
      continue;
    }
    // Position and title stay the first row's. Guard and route must be replaced together, or the
    // tap would ask the right of a page it does not open; a null guard overwrites too. When both
    // price checker rows read alike, the tile keeps position 10 but gains the delivery guard and
    // loses the last screen name "PriceChecker".
    same->icon = std::move(tile.icon);
    same->guard = tile.guard;
    same->route = std::move(tile.route);
    same->kiosk = tile.kiosk;
    same->customerScreen = tile.customerScreen;
    same->lastScreen = std::move(tile.lastScreen);
  }
  return tiles;
}

// The clock gate and the rights play no part here. The tile keeps position 0 and a null guard from
// its defaults, and the list is empty when opensScreen rejects the page.
std::vector<VantorMenuTile> setupTiles(const VantorMenuConditions& conditions) {
  VantorMenuTile menu;
  menu.titleKey = QStringLiteral("vantorMenuMenu");
  menu.route = PageRouteInfo(Route<"TovelDisplayOptionsRoute">());
  if (!vantorMenuOffers(conditions, menu)) return {};
  return {menu};
}

// The key wins over the fixed title when both are set. modeTiles also merges by this text, so a
// change here can alter which tiles fall together.
QString titleOf(const VantorMenuTile& tile) {
  if (tile.titleKey.isEmpty()) return tile.title;
  return AppLocalizations::instance().text(tile.titleKey);
}

int modeColumns(bool vantorMobile) { return vantorMobile ? 3 : 4; }
int setupColumns(bool vantorMobile) { return vantorMobile ? 2 : 3; }

// An empty string falls back to the localized word just as a missing value does. The position is
// used only with the flag and the workplace only without it: flag false, no name and workplace
// "Bar" give the vantorMenuFullname text and "Bar".
std::pair<QString, QString> headerTexts(bool flag, const std::optional<QString>& fullName,
                                        const std::optional<QString>& position,
                                        const std::optional<QString>& workplace) {
  const AppLocalizations& texts = AppLocalizations::instance();
  const auto or_ = [](const std::optional<QString>& value, const QString& word) {
    return value && !value->isEmpty() ? *value : word;
  };
  if (flag) return {or_(fullName, texts.text(u"drawerEmployee")), or_(position, texts.text(u"vantorMenuPosition"))};
  return {or_(fullName, texts.text(u"vantorMenuFullname")), or_(workplace, texts.text(u"drawerHeaderWorkplace"))};
}

}  // namespace VantorMenuRules
