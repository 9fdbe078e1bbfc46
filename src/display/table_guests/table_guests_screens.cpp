#include "display/table_guests/table_guests_screens.h"

void registerTableGuestsScreens(ScreenRoutes& routes, TableGuestsScreenServices services) {
  routes.add(screenRoute<TableGuestsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/TableGuests/TableGuestsScreen.qml", RecordRule::required, {},
      [services](const TableGuestsRouteArgs& args) {
        return std::make_unique<TableGuestsController>(services.screen(), args);
      }));
}
