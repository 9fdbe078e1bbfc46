#include "display/support_request/call_me_screens.h"

#include "domain/navigation/work_routes.h"

void registerCallMeScreens(ScreenRoutes& routes, CallMeScreenServices services) {
  routes.add(screenRoute<CallMePage>("qrc:/qt/qml/Velmar/Display/SupportRequest/CallMeScreen.qml",
                                     RecordRule::required, {},
                                     [services] { return std::make_unique<CallMeScreenController>(services); }));
}
