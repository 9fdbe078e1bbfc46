#include "display/mini_app/mini_app_screens.h"

#include "domain/rights/application_rights.h"

void registerMiniAppScreens(ScreenRoutes& routes, MiniAppScreens screens) {
  routes.add(screenRoute<MiniAppRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/MiniApp/MiniAppScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceAppstore}, [screens](const MiniAppRouteArgs& args) {
        return std::make_unique<MiniAppScreenController>(args, screens.services());
      }));
}
