#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/layout/edition/edition.h"
#include "domain/navigation/page_route_info.h"
#include "domain/usecases/app_store/get_local_installed_apps.h"

struct ApplicationRightModel;

// The entries of the employee's side drawer, in their order. Every entry but
// "Change PIN", "Settings" and "Exit" belongs to the work list that the
// clock gate hides; "Clock Time" stays while the server cannot be reached.
enum class DrawerEntryId {
  changePin,
  tableService,
  quickOrder,
  delivery,
  kitchenDisplay,
  clockTime,
  orderList,
  transactions,
  inventoryImport,
  reports,
  aiChat,
  employees,
  accessTypes,
  items,
  tips,
  categories,
  modifiers,
  menuRotation,
  salesPoints,
  typesOfPayments,
  taxesAndFees,
  priceChecker,
  tableLayouts,
  appStore,
  installedApp,
  settings,
  exit,
};

// How a tap on an entry leaves the drawer.
enum class DrawerGo {
  replaceAll,       // the route takes the place of the whole stack
  push,             // the route goes on top
  navigateOrClose,  // an active route only closes the drawer; else replaceAll
  changePin,        // the change of one's own PIN
  exit,             // back to the PIN screen
};

// One entry as the drawer shows it and what a tap on it does.
struct DrawerEntry {
  DrawerEntryId id = DrawerEntryId::settings;
  QString titleKey;      // message key; empty for an installed application
  QString title;         // an installed application's name (data text)
  QString icon;          // SVG asset path, or empty
  int glyph = 0;         // glyph of the terminal's icon font, or 0
  QString iconName;      // an icon of the kit's icon set by its name, or empty
  QString automationKey;  // what UI automation finds the entry by, or empty
  DrawerGo go = DrawerGo::push;
  // The right that the access PIN asks for before the action, or none.
  const ApplicationRightModel* guard = nullptr;
  // What the employee's last screen becomes when the navigation happens, or empty.
  QString lastScreen;
  // The route the entry opens (not for changePin and exit).
  std::optional<PageRouteInfo> route;

  bool operator==(const DrawerEntry& other) const {
    return id == other.id && title == other.title && route.has_value() == other.route.has_value() &&
           (!route || route->name == other.route->name);
  }
};

// Where the drawer is built: read afresh each time it opens.
struct DrawerEntryConditions {
  // The clock gate: closed while clocking in is compulsory and the employee,
  // whose clock state has loaded, is clocked out or on a break.
  bool clockGateOpen = true;
  // The server cannot be reached. The PIN sign-in, which leads a clocked-out
  // or resting employee to the clock, needs it; the clock keeps its events
  // until it answers, so the clock stays in reach behind a closed gate.
  bool serverAway = false;
  // The terminal works at a workplace (both the sales point and the
  // workplace id known to the last synchronisation).
  bool atWorkplace = false;
  // The preferences hold neither "apid" nor "wpid".
  bool accountOnly = false;
  Edition edition = mainEdition();
  std::vector<LocalInstalledApp> apps;
  // Whether the page of a route class has a screen; an entry whose page
  // has none is left out. Unset: every page has one.
  std::function<bool(const QString& routeName)> opensScreen;
};

// What the employee part of the drawer shows, top to bottom; the header, the
// sync button, the server part and the version block are always there.
struct EmployeeDrawerLayout {
  std::vector<DrawerEntry> entries;
  bool showLogOut = false;  // the account sign-out button
};

namespace DrawerEntryRules {

// The clock gate from the clocking right's edit flag and the clock state.
bool clockGateOpen(bool clockingCompulsory, bool clockStateLoaded, bool clockedOutOrOnBreak);

// The employee part under `conditions`, reading the view flags of the
// signed-in employee's rights as they stand.
EmployeeDrawerLayout employeeLayout(const DrawerEntryConditions& conditions);

}  // namespace DrawerEntryRules
