#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/inventory/dravon/dravon_catalogue_lists.h"
#include "core/json/json.h"
#include "display/screen_ports.h"
#include "domain/navigation/route.h"
#include "domain/navigation/screen_routes.h"

// What the inventory reaches of the shell beyond the ports.
struct InventoryShellLinks {
  // Whether the router has a page to go back to.
  std::function<bool()> canPop;
  // The route class of the open page right under the inventory, or empty.
  std::function<QString()> activeChild;
  // Calls `changed` on every change of the router while `receiver` lives.
  std::function<QMetaObject::Connection(QObject* receiver, std::function<void()> changed)> routeChanged;
  // Hands an address to the desktop's browser (the import template); false
  // when it could not.
  std::function<bool(const QString& address)> openAddress;
  // Whether the back office answers now.
  std::function<bool()> online;
  // Prints `copies` product labels of the name, price and barcode as shown.
  std::function<QCoro::Task<>(QString name, QString price, QString barcode, int copies)> printLabels;
  // The pages the modifier group editor opens whose arguments the shell
  // still keeps, as routes to push; none opens nothing. The categories
  // picker over the selected `s_items` rows, handing back the picked list.
  std::function<PageRouteInfo(Json selected, std::function<void(const Json&)> applied)> categoriesPicker;
  // The page of a modifier not stored yet ({"name", "mincount", "maxcount",
  // "price"}): `entry` to edit, none for a new one; `done` takes the result.
  std::function<PageRouteInfo(std::optional<Json> entry, std::function<void(const Json&)> done)> pendingModifierPage;
  // The single-modifier editor of a stored group; `modifier` none for a new one.
  std::function<PageRouteInfo(Json group, std::optional<Json> modifier)> modifierEditorPage;
};

class ScreenMachineMakers;

// What the catalogue's machines reach of the shell.
struct InventoryMachineLinks {
  // The order screen's menu reloads its items and the order recalculates.
  std::function<void()> reloadOrderMenu;
  // The catalogue's categories changed: the kiosk builds its menu again.
  std::function<void()> catalogueChanged;
};

// The catalogue's machines of the device: the lists (items, categories,
// modifier groups), shared by the dashboards, the pickers and the Dravon
// tabs, and the item and category editors'.
void registerInventoryMachines(ScreenMachineMakers& makers, ScreenPorts& ports, InventoryMachineLinks links = {});

// `lists`: what the Dravon tabs drive; none for the device's list machines.
void registerInventoryScreens(ScreenRoutes& routes, ScreenPorts& ports, InventoryShellLinks links,
                              std::shared_ptr<DravonCatalogueLists> lists = nullptr);
