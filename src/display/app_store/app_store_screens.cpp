#include "display/app_store/app_store_screens.h"

#include "domain/navigation/work_routes.h"

void registerAppStoreScreens(ScreenRoutes& routes, AppStoreScreens screens) {
  // The table's row keeps its nested list and details pages and its guard
  // by "pos.interface.appstore"; the page shows both panes itself.
  routes.attach(screenRoute<AppStorePage>(
      "qrc:/qt/qml/Velmar/Display/AppStore/AppStoreScreen.qml", RecordRule::required, {},
      [screens] { return std::make_unique<AppStoreScreenController>(screens.services()); }));
}
