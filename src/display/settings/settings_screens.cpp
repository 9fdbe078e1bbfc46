#include "display/settings/settings_screens.h"

#include "domain/rights/application_rights.h"

void registerSettingsScreens(ScreenRoutes& routes, SettingsFeatureServices services) {
  routes.add(screenRoute<SettingsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Settings/SettingsScreen.qml", RecordRule::fromPath,
      {&ApplicationRights::posInterfaceSettings}, [services](const SettingsRouteArgs& args) {
        return std::make_unique<SettingsScreenController>(services.frame(args));
      }));
}
