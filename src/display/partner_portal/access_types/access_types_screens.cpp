#include "display/partner_portal/access_types/access_types_screens.h"

#include "data/repositories/partner_portal_container.h"
#include "display/partner_portal/delete_confirmation_dialog.h"
#include "display/partner_portal/partner_portal_logging.h"

std::function<PartnerAccessTypesFlowController::Services()> partnerAccessTypesServices(ScreenPorts& ports) {
  return [&ports] {
    PartnerAccessTypesFlowController::Services s;
    s.repository = ports.use<PartnerPortalContainer>()->accessTypes;
    s.catalogue = std::make_shared<PartnerAccessTypesCatalogBloc>(s.repository, [](std::exception_ptr error) {
      qCWarning(lcDisplayPortal).noquote() << "access types:" << ExceptionUtils::describe(error);
    });
    s.showSnack = [&ports](QString text) { ports.showSnackBar(text, 4000); };
    s.confirmDelete = [&ports](QString message, qreal windowWidth) -> QCoro::Task<bool> {
      const std::optional<bool> answer = co_await DeleteConfirmationDialog::show(ports.dialogHost(), message, windowWidth);
      co_return answer.value_or(false);
    };
    s.leave = [&ports] { ports.navigator().pop(); };
    return s;
  };
}

void registerPartnerAccessTypesScreens(ScreenRoutes& routes,
                                       std::function<PartnerAccessTypesFlowController::Services()> services) {
  routes.attach(screenRoute<PartnerAccessTypesPage>(
      "qrc:/qt/qml/Velmar/Display/PartnerPortal/access_types/PartnerAccessTypesScreen.qml", RecordRule::required, {},
      [services] { return std::make_unique<PartnerAccessTypesFlowController>(services()); }));
}
