#include "app/screens/shell_links.h"

#include <qcoro/qcorosignal.h>

#include "app/navigation/navigation_utils.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/screens/checkout_action_ports.h"
#include "app/startup/local_servers.h"
#include "app/startup/old_platform_info.h"
#include "core/utils/old_utils.h"
#include "server/socket_server.h"

RecieptOptionsShellLinks recieptOptionsShellLinks() {
  RecieptOptionsShellLinks links;
  links.changes = &ChangeStreams::instance();
  links.admittedToken = [](const QString& workplaceId) {
    return LocalServers::pushServer().admittedToken(workplaceId);
  };
  return links;
}

CheckoutShellLinks checkoutShellLinks(ServiceRegistry& registry, Navigator& navigator) {
  auto ports = std::make_shared<ShellVelmarCheckoutPorts>(registry, navigator);
  CheckoutShellLinks links;
  links.velmarPorts = [ports]() -> VelmarCheckoutPorts* { return ports.get(); };
  links.pickReason = [ports](ReasonType type) { return ports->reason(type); };
  return links;
}

OrderListShellLinks orderListShellLinks(ServiceRegistry& registry, AppRouter& router) {
  AppRouter* shown = &router;
  OrderListShellLinks links;
  links.stackNames = [shown] { return shown->stackNames(); };
  links.stackChanged = [shown]() -> QCoro::Task<> { co_await qCoro(shown, &AppRouter::changed); };
  links.stopDeliveryTimer = [] {
    if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
  };
  links.popToPin = [shown] { return NavigationUtils::popToAuthPin(*shown); };
  links.pickEmployee = [](DOrder header) { return shellEmployeePicker(std::move(header)); };
  links.pickReason = [](ReasonType type) { return quendaReasonPicker(type); };
  links.appVersion = [&registry] {
    return registry.isRegistered<OldPlatformInfo>() ? registry.get<OldPlatformInfo>()->version() : QString();
  };
  return links;
}
