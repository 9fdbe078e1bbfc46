/*
 * Ties the two happy hour pages to their QML screens, each with a factory that builds the page's
 * controller from the application's ports. The list's controller also gets a way to open the side
 * drawer; the form's gets the navigator alone.
 */
#include "display/inventory/happy_hour/happy_hour_screens.h"

#include "display/inventory/happy_hour/happy_hour_controller.h"
#include "display/inventory/happy_hour/happy_hour_routes.h"
#include "display/page_ports.h"

void registerHappyHourScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  routes.attach(screenRoute<HappyHourPage>("qrc:/qt/qml/Velmar/Display/Inventory/happy_hour/HappyHourScreen.qml",
                                           RecordRule::required, {}, [&ports] {
                                             // The ports are captured by reference and asked for
                                             // the navigator only when the factory runs, so they
                                             // have to outlive the registered routes.
                                             HappyHourController::Services s;
                                             s.navigator = &ports.navigator();
                                             s.openDrawer = sideDrawerOpener(ports);
                                             return std::make_unique<HappyHourController>(std::move(s));
                                           }));
  routes.attach(screenRoute<AddHappyHourPage>(
      "qrc:/qt/qml/Velmar/Display/Inventory/happy_hour/AddHappyHourScreen.qml", RecordRule::required, {}, [&ports] {
        AddHappyHourController::Services s;
        s.navigator = &ports.navigator();
        return std::make_unique<AddHappyHourController>(std::move(s));
      }));
}
