#include "display/drawer/drawer_screens.h"

#include "core/async/guarded.h"
#include "display/drawer/drawer_logging.h"

DrawerControllerMaker makeDrawerControllers(DrawerScreenServices services) {
  return [services = std::move(services)](bool employeeMode) -> std::unique_ptr<QObject> {
    auto controller = std::make_unique<DrawerController>(services.facts(employeeMode), services.services());
    DrawerController* shown = controller.get();
    if (employeeMode && services.yorv) controller->setYorv(services.yorv());
    spawnGuarded([shown] { return shown->loadInstalledApps(); }, lcDisplayDrawer(),
                 QStringLiteral("DrawerController"), QStringLiteral("loadInstalledApps"));
    spawnGuarded([shown] { return shown->loadServerOptions(); }, lcDisplayDrawer(),
                 QStringLiteral("DrawerController"), QStringLiteral("loadServerOptions"));
    return controller;
  };
}
