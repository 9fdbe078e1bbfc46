#include "display/pin/auth_pin_screens.h"

#include "domain/navigation/work_routes.h"

void registerPinScreens(ScreenRoutes& routes, PinScreenServices services) {
  auto held = std::make_shared<PinScreenServices>(std::move(services));
  routes.add(screenRoute<AuthPinPage>("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", RecordRule::required, {},
                                      [held] {
                                        return std::make_unique<AuthPinScreenController>(held->machine(),
                                                                                         held->page());
                                      }));
}
