#include "display/settings/local_server/local_server_screens.h"

#include "domain/rights/application_rights.h"

void registerLocalServerScreens(ScreenRoutes& routes, LocalServerFeatureServices services) {
  routes.add(screenRoute<ServerClientSettingsPage>(
      "qrc:/qt/qml/Velmar/Display/Settings/ServerClientSettingsScreen.qml", RecordRule::fromPath, {},
      [services] { return std::make_unique<ServerClientSettingsController>(services.client()); }));
  routes.add(screenRoute<ServerSettingsPage>(
      "qrc:/qt/qml/Velmar/Display/Settings/ServerSettingsScreen.qml", RecordRule::fromPath,
      {&ApplicationRights::posInterfaceServerSettings},
      [services] { return std::make_unique<ServerSettingsController>(services.server()); }));
}
