/*
 * Registers the transaction page behind the interface settings' right; each opening makes a new
 * controller over the operations the ports hand out, so the ports must outlive the route.
 */
#include "display/poslink_test/poslink_test_screens.h"

#include "display/poslink_test/poslink_test_controller.h"
#include "display/poslink_test/poslink_test_routes.h"
#include "domain/rights/application_rights.h"
#include "hardware/terminal/poslink_test_operations.h"

void registerPosLinkTestScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  routes.add(screenRoute<TransactionPage>(
      "qrc:/qt/qml/Velmar/Display/PosLinkTest/TransactionScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceSettings},
      [&ports] { return std::make_unique<PosLinkTestController>(ports.use<PosLinkTestOperations>()); }));
}
