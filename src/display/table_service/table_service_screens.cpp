#include "display/table_service/table_service_screens.h"

void registerTableServiceScreens(ScreenRoutes& routes, TableServiceScreenServices services) {
  routes.add(screenRoute<TablesRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/TableService/VelmarTablesScreen.qml", RecordRule::fromPath, {},
      [services](const TablesRouteArgs& args) {
        auto controller = std::make_unique<TablesScreenController>(services.tablesScreen(), args);
        controller->start();
        return controller;
      }));
}
