#include "display/order/order_screens.h"

#include <utility>

#include "display/order/order_items_bloc.h"

void registerOrderScreens(ScreenRoutes& routes, OrderFeatureServices services) {
  // The shell keeps only the top page: the order page goes while the split
  // page shows and is made again when it leaves, then over the order the
  // engine still holds rather than loading it anew (which would drop the
  // order's unsaved lines and the seats just chosen).
  auto backFromSplit = std::make_shared<bool>(false);
  routes.add(screenRoute<OrderRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml", RecordRule::required, {},
      [services, backFromSplit](const OrderRouteArgs& args) {
        auto controller = std::make_unique<OrderScreenController>(services.screen(), args);
        if (std::exchange(*backFromSplit, false)) controller->resume();
        else controller->start();
        return controller;
      }));
  routes.add(screenRoute<OrderSplitRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Order/velmar/OrderSplitScreen.qml", RecordRule::required, {},
      [services, backFromSplit](const OrderSplitRouteArgs& args) {
        OrderSplitScreenController::Services split = services.split();
        split.leave = [leave = std::move(split.leave), backFromSplit] {
          *backFromSplit = true;
          if (leave) leave();
          // The way back may have led elsewhere: the next order page starts afresh.
          *backFromSplit = false;
        };
        return std::make_unique<OrderSplitScreenController>(std::move(split), args);
      }));
}

void reloadOrderMenu(ScreenPorts& ports) {
  if (ports.holds<OrderItemsBloc>()) ports.machine<OrderItemsBloc>()->add(OrderItemsReload{true});
}
