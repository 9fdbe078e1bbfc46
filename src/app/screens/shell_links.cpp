#include "app/screens/shell_links.h"

#include <QGuiApplication>

#include <qcoro/qcorosignal.h>

#include "app/navigation/navigation_utils.h"
#include "core/async/guarded.h"
#include "app/registry/register_report_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/startup/local_servers.h"
#include "app/startup/old_platform_info.h"
#include "core/utils/old_utils.h"
#include "hardware/printing/reports/report_print.h"
#include "server/socket_server.h"

ReceiptOptionsShellLinks receiptOptionsShellLinks() {
  ReceiptOptionsShellLinks links;
  links.changes = &ChangeStreams::instance();
  links.admittedToken = [](const QString& workplaceId) {
    return LocalServers::pushServer().admittedToken(workplaceId);
  };
  return links;
}

CheckoutShellLinks checkoutShellLinks(ScreenPorts& ports) {
  std::shared_ptr<VelmarCheckoutPorts> menu = makeOrderCheckoutMenu(ports);
  CheckoutShellLinks links;
  links.velmarPorts = [menu]() -> VelmarCheckoutPorts* { return menu.get(); };
  links.pickReason = [&ports](ReasonType type) { return pickOrderReason(ports, type); };
  return links;
}

OrderListShellLinks orderListShellLinks(ServiceRegistry& registry, AppRouter& router, ScreenPorts& ports) {
  AppRouter* shown = &router;
  OrderListShellLinks links;
  links.stackNames = [shown] { return shown->stackNames(); };
  links.stackChanged = [shown]() -> QCoro::Task<> { co_await qCoro(shown, &AppRouter::changed); };
  links.stopDeliveryTimer = [] {
    if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
  };
  links.popToPin = [shown] { return NavigationUtils::popToAuthPin(*shown); };
  links.pickEmployee = [&ports](DOrder header) { return pickOrderEmployee(ports, std::move(header)); };
  links.pickReason = [&ports](ReasonType type) { return pickOrderReason(ports, type); };
  links.appVersion = [&registry] {
    return registry.isRegistered<OldPlatformInfo>() ? registry.get<OldPlatformInfo>()->version() : QString();
  };
  links.onForeground = [](QObject* context, std::function<void()> cameForward) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return QMetaObject::Connection();
    return QObject::connect(app, &QGuiApplication::applicationStateChanged, context,
                            [cameForward = std::move(cameForward)](Qt::ApplicationState state) {
                              if (state == Qt::ApplicationActive) cameForward();
                            });
  };
  return links;
}

OrderShellLinks orderShellLinks(AppRouter& router, ScreenPorts& ports,
                                std::shared_ptr<CheckoutTerminal> terminal) {
  AppRouter* shown = &router;
  OrderShellLinks links;
  links.popToTables = [shown] { return NavigationUtils::popToTableService(*shown); };
  links.pushToTables = [shown] { NavigationUtils::pushToTableService(*shown); };
  links.popToDelivery = [shown] { return NavigationUtils::popToDelivery(*shown); };
  links.popUntilRoot = [shown] { shown->popUntilRoot(); };
  links.stackNames = [shown] { return shown->stackNames(); };
  links.switchUser = [shown] {
    if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
    spawnGuarded([shown]() -> QCoro::Task<> { co_await NavigationUtils::popToAuthPin(*shown); },
                 QStringLiteral("OrderGoodsHeader"), QStringLiteral("switchUser"));
  };
  links.printLabels = [](OrderStopListEditor::Label label, int copies) -> QCoro::Task<> {
    co_await printProductLabels(reportServices(), ProductLabelData{label.name, label.price, label.barcode},
                                copies);
  };
  const CheckoutClosedOrderPayments payments = checkoutClosedOrderPayments(ports, std::move(terminal));
  links.closedCheckout = {payments.voidPayment, payments.refund, payments.adjustTips};
  return links;
}
