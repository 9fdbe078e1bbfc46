#include "display/poslink_test/poslink_test_screens.h"

#include "display/poslink_test/poslink_test_controller.h"
#include "display/poslink_test/poslink_test_routes.h"
#include "domain/rights/application_rights.h"

void registerPosLinkTestScreens(ScreenRoutes& routes, PosLinkTestScreenServices services) {
  routes.add(screenRoute<TransactionPage>(
      "qrc:/qt/qml/Velmar/Display/PosLinkTest/TransactionScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceSettings}, [services = std::move(services)] {
        return std::make_unique<PosLinkTestController>(services.operations());
      }));
}
