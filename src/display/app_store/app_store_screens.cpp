#include "display/app_store/app_store_screens.h"

#include "display/app_store/app_store_routes.h"

void registerAppStoreScreens(ScreenRoutes& routes, AppStoreScreens screens) {
  const AppStoreListBelow listBelow = std::make_shared<std::weak_ptr<AppStoreBloc>>();
  routes.add(screenRoute<AppStorePage>(
      "qrc:/qt/qml/Velmar/Display/AppStore/AppStoreScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceAppstore},
      [screens, listBelow] { return std::make_unique<AppStoreScreenController>(screens.services(), listBelow); }));
  routes.add(screenRoute<AppStoreDetailsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/AppStore/AppStoreDetailsScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceAppstore},
      [screens, listBelow](const AppStoreDetailsRouteArgs& args) {
        return std::make_unique<AppStoreDetailsController>(screens.services(), args.applicationId,
                                                           listBelow->lock());
      }));
}
