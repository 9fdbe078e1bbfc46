#include "app/screens/app_reciept_options_navigation.h"

#include "app/screens/reciept_options_order_blocs.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/reciept_options_shell_ports.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "core/async/guarded.h"

namespace {

const QString kClass = QStringLiteral("RecieptOptionsScreen");

QCoro::Task<> openNewQuickOrder(AppRouter* router) {
  co_await NavigationUtils::popToTableService(*router);
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::tables;
  args.dOrderType = DOrderType::quickOrder;
  co_await router->push(OrderRoute(args));
}

QCoro::Task<> replaceRoot(AppRouter* router, PageRouteInfo route) {
  router->popUntilRoot();
  std::vector<PageRouteInfo> stack;
  stack.push_back(std::move(route));
  co_await router->replaceAll(std::move(stack));
}

QCoro::Task<> showYorvReceiptPage(AppRouter* router, YirvReceiptRouteArgs args) {
  co_await router->replace(YirvReceiptRoute(std::move(args)));
}

}  // namespace

void AppRecieptOptionsNavigation::sendReceiptSelected(const QString& orderId) {
  spawnGuarded([orderId] { return RecieptOptionsShell::sendReceiptSelected(orderId); }, kClass,
               QStringLiteral("onNoReceiptTap"));
}

void AppRecieptOptionsNavigation::popTo(const QString& name) {
  if (AppRouter* router = appRouter()) router->popUntilRouteWithName(name);
}

void AppRecieptOptionsNavigation::replaceRootWith(PageRouteInfo route) {
  AppRouter* router = appRouter();
  if (!router) return;
  spawnGuarded([router, route = std::move(route)] { return replaceRoot(router, route); }, kClass,
               QStringLiteral("onNoReceiptTap"));
}

void AppRecieptOptionsNavigation::popToTableService() {
  AppRouter* router = appRouter();
  if (!router) return;
  spawnGuarded([router] { return NavigationUtils::popToTableService(*router); }, kClass,
               QStringLiteral("onNoReceiptTap"));
}

void AppRecieptOptionsNavigation::checkoutNavigate(NavigateTo target) {
  AppRouter* router = appRouter();
  if (!router) return;
  switch (target) {
    case NavigateTo::orderList:
      router->popUntilRouteWithName(QStringLiteral("OrderListRoute"));
      return;
    case NavigateTo::reports:
      router->popUntilRouteWithName(QStringLiteral("ReportsRoute"));
      return;
    case NavigateTo::transactions:
      router->popUntilRouteWithName(QStringLiteral("TransactionsRoute"));
      return;
    case NavigateTo::customerScreen:
      router->popUntilRoot();
      return;
    case NavigateTo::order:
      spawnGuarded([router] { return openNewQuickOrder(router); }, kClass, QStringLiteral("onNoReceiptTap"));
      return;
    case NavigateTo::endOfDay:
      spawnGuarded(
          [router] {
            std::vector<PageRouteInfo> stack{QuendaEODRoute()};
            return router->replaceAll(stack);
          },
          kClass, QStringLiteral("onNoReceiptTap"));
      return;
    default:
      popToTableService();
      return;
  }
}

void AppRecieptOptionsNavigation::startQuickOrder(bool fromCheckout) {
  RecieptOptionsOrderBlocs::startQuickOrder(fromCheckout);
}

void AppRecieptOptionsNavigation::reloadCheckout(const QString& orderId) {
  RecieptOptionsOrderBlocs::reloadCheckout(orderId);
}

void AppRecieptOptionsNavigation::showYorvReceipt(NavigateTo navigateTo, const AOrder&,
                                                  std::optional<QString> splitLabel) {
  AppRouter* router = appRouter();
  if (!router) return;
  YirvReceiptRouteArgs args;
  args.navigateTo = navigateTo;
  args.order = order_;
  args.splitLabel = splitLabel.value_or(QString());
  spawnGuarded([router, args] { return showYorvReceiptPage(router, args); }, kClass,
               QStringLiteral("onNoReceiptTap"));
}

// The customer display's own order screens are not part of this terminal
// yet; popping to its root is all there is to do.
void AppRecieptOptionsNavigation::checkCustomerScreenOrder(const AOrder&) {}
