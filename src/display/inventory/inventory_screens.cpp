#include "display/inventory/inventory_screens.h"

#include "core/async/guarded.h"
#include "display/inventory/dravon/dravon_inventory_controller.h"
#include "display/inventory/inventory_logging.h"
#include "domain/navigation/side_drawer.h"
#include "domain/settings/drawer_info.h"

namespace {

class InventoryListsUnavailable : public DravonCatalogueLists {
 public:
  void load(DravonInventoryTabKind kind) override {
    qCInfo(lcDisplayInventory) << "No list machine is built for the tab" << DravonInventoryTabs::pathOf(kind);
  }
  void search(DravonInventoryTabKind, const QString&) override {}
  void openFilter(DravonInventoryTabKind) override {}
  void disposeItems() override {}
  void reloadItemsAfterSave() override {}
  void openModifierColumns() override {}
  QAbstractItemModel* rows(DravonInventoryTabKind) override { return nullptr; }
};

struct DravonInventoryPage {
  static constexpr const char* kRoute = "DravonInventoryRoute";
  static constexpr const char* kPath = "/dravon-inventory";
};

}  // namespace

std::shared_ptr<DravonCatalogueLists> inventoryListsUnavailable() {
  return std::make_shared<InventoryListsUnavailable>();
}

void registerInventoryScreens(ScreenRoutes& routes, ScreenPorts& ports, InventoryShellLinks links,
                              std::shared_ptr<DravonCatalogueLists> lists) {
  if (!lists) lists = inventoryListsUnavailable();
  routes.attach(screenRoute<DravonInventoryPage>(
      "qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml", RecordRule::required, {},
      [&ports, links, lists] {
        DravonInventoryController::Services s;
        s.navigator = &ports.navigator();
        s.lists = lists;
        s.activeChild = links.activeChild;
        s.canPop = links.canPop;
        s.openDrawer = [&ports] {
          if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
        };
        s.popToAuthPin = [&ports] {
          spawnGuarded([&ports] { return ports.popToAuthPin(); }, lcDisplayInventory(),
                       QStringLiteral("DravonInventoryCatalogSkeleton"), QStringLiteral("lock"));
        };
        if (ports.settings().drawer.employee) s.employeeName = ports.settings().drawer.employee->fio;
        auto controller = std::make_unique<DravonInventoryController>(std::move(s));
        if (links.routeChanged) {
          DravonInventoryController* shown = controller.get();
          links.routeChanged(shown, [shown] { shown->followRoute(); });
        }
        return controller;
      }));
}
