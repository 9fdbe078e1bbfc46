#include "display/order_list/order_list_screens.h"

#include "domain/rights/application_rights.h"

void registerOrderListScreens(ScreenRoutes& routes, OrderListScreensServices services) {
  auto kept = std::make_shared<OrderListKeptMachine>();
  routes.add(screenRoute<OrderListRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceOrderList}, [services, kept](const OrderListRouteArgs& args) {
        OrderListScreenServices screen = services.listScreen();
        screen.kept = kept;
        auto controller = std::make_unique<OrderListScreenController>(std::move(screen), args);
        controller->start();
        return controller;
      }));
  routes.add(screenRoute<YirvDetailOrderRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonOrderDetailScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceOrderList}, [services](const YirvDetailOrderRouteArgs& args) {
        auto controller = std::make_unique<DravonOrderDetailController>(services.detail(), args);
        controller->start();
        return controller;
      }));
  // Both clean-up pages need the view of the clean-up right; the purge asks
  // for its PIN as well before it is sent.
  routes.add(screenRoute<OrderListMarkOrdersDeletedPage>(
      "qrc:/qt/qml/Velmar/Display/OrderList/OrderListMarkOrdersDeletedScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrdersAllowClearMarkDeletedOrders}, [services] {
        auto controller = std::make_unique<OrderListMarkOrdersDeletedController>(services.deletion());
        controller->start();
        return controller;
      }));
  routes.add(screenRoute<OrderListDeleteOrdersPage>(
      "qrc:/qt/qml/Velmar/Display/OrderList/OrderListDeleteOrdersScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrdersAllowClearMarkDeletedOrders}, [services] {
        auto controller = std::make_unique<OrderListDeleteOrdersController>(services.deletion());
        controller->start();
        return controller;
      }));
}
