#include "display/order/order_screens.h"

void registerOrderScreens(ScreenRoutes& routes, OrderFeatureServices services) {
  routes.add(screenRoute<OrderRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml", RecordRule::required, {},
      [services](const OrderRouteArgs& args) {
        auto controller = std::make_unique<OrderScreenController>(services.screen(), args);
        controller->start();
        return controller;
      }));
}
