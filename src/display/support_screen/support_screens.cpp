#include "display/support_screen/support_screens.h"

#include "domain/navigation/work_routes.h"

void registerSupportScreens(ScreenRoutes& routes, SupportScreens screens) {
  routes.add(screenRoute<YirvHelpPage>(
      "qrc:/qt/qml/Velmar/Display/SupportScreen/YirvHelpScreen.qml", RecordRule::required, {},
      [screens] { return std::make_unique<SupportContactsController>(screens.services()); }));
}

bool showVelmarSupportDialog(const SupportScreenServices& services) {
  KitDialogHost* host = services.dialogHost ? services.dialogHost() : nullptr;
  return host && host->raise(std::make_shared<VelmarSupportDialog>(services));
}
