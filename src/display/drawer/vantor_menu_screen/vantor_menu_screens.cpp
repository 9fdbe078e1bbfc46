#include "display/drawer/vantor_menu_screen/vantor_menu_screens.h"

bool vantorMenuHeaderFlag(const VantorMenuEmployeeRouteArgs& args) {
  return args.header.is_object() && args.header.value("flag", false) == true;
}

void registerVantorMenuScreens(ScreenRoutes& routes, VantorMenuScreenServices services) {
  routes.add(screenRoute<VantorMenuEmployeeRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml", RecordRule::required, {},
      [services](const VantorMenuEmployeeRouteArgs& args) {
        return std::make_unique<VantorMenuController>(services.facts(vantorMenuHeaderFlag(args)),
                                                      services.services(), args.fromLogin);
      }));
}
