#include "display/settings/settings_screens.h"

#include "domain/rights/application_rights.h"

void registerSettingsScreens(ScreenRoutes& routes, SettingsFeatureServices services) {
  routes.add(screenRoute<SettingsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Settings/SettingsScreen.qml", RecordRule::fromPath,
      {&ApplicationRights::posInterfaceSettings}, [services](const SettingsRouteArgs& args) {
        return std::make_unique<SettingsScreenController>(services.frame(args));
      }));
  if (services.diagnostics) {
    routes.add(screenRoute<DiagnosticsPage>(
        "qrc:/qt/qml/Velmar/Display/Settings/diagnostics/DiagnosticsScreen.qml", RecordRule::required, {},
        [services] { return std::make_unique<DiagnosticsController>(services.diagnostics()); }));
  }
}
