#include "app/gui/reciept_options_shell.h"

#include <optional>

#include "app/gui/reciept_options_order_blocs.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/reciept_options_shell_ports.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_reciept_options_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/router/route_record.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "data/sources/remote/order_reader.h"
#include "display/reciept_options/reciept_options_controller.h"
#include "display/reciept_options/reciept_options_exit.h"
#include "display/terminal/terminal_bloc.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/decrimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/phone_format_utils.h"

namespace {

const QString kClass = QStringLiteral("RecieptOptionsScreen");

QCoro::Task<> openNewQuickOrder(AppRouter* router) {
  co_await NavigationUtils::popToTableService(*router);
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::tables;
  args.dOrderType = DOrderType::quickOrder;
  co_await router->push(OrderRoute(args));
}

QCoro::Task<> replaceRoot(AppRouter* router, QString path) {
  router->popUntilRoot();
  co_await router->replaceAllWithPath(std::move(path), QVariantMap());
}

QCoro::Task<> showYorvReceiptPage(AppRouter* router, YirvReceiptRouteArgs args) {
  co_await router->replace(YirvReceiptRoute(std::move(args)));
}

class AppNavigation : public RecieptOptionsNavigation {
 public:
  explicit AppNavigation(Json order) : order_(std::move(order)) {}

  void sendReceiptSelected(const QString& orderId) override {
    spawnGuarded([orderId] { return RecieptOptionsShell::sendReceiptSelected(orderId); }, kClass,
                 QStringLiteral("onNoReceiptTap"));
  }
  void popTo(const QString& name) override {
    if (AppRouter* router = appRouter()) router->popUntilRouteWithName(name);
  }
  void replaceRootWith(const QString& path) override {
    AppRouter* router = appRouter();
    if (!router) return;
    spawnGuarded([router, path] { return replaceRoot(router, path); }, kClass, QStringLiteral("onNoReceiptTap"));
  }
  void popToTableService() override {
    AppRouter* router = appRouter();
    if (!router) return;
    spawnGuarded([router] { return NavigationUtils::popToTableService(*router); }, kClass,
                 QStringLiteral("onNoReceiptTap"));
  }
  // How the checkout is left for each target.
  void checkoutNavigate(NavigateTo target) override {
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
  void startQuickOrder(bool fromCheckout) override { RecieptOptionsOrderBlocs::startQuickOrder(fromCheckout); }
  void reloadCheckout(const QString& orderId) override { RecieptOptionsOrderBlocs::reloadCheckout(orderId); }
  void showYorvReceipt(NavigateTo navigateTo, const AOrder&, std::optional<QString> splitLabel) override {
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
  void checkCustomerScreenOrder(const AOrder&) override {}

 private:
  Json order_;
};

class AppPorts : public RecieptOptionsScreenPorts {
 public:
  AppPorts(ServiceRegistry& registry, RecieptOptionsScreenArgs args, Json order, std::weak_ptr<RecieptOptionsBloc> bloc)
      : registry_(registry), args_(std::move(args)), order_(std::move(order)), bloc_(std::move(bloc)) {}

  bool paidHere() const override {
    return BlocUtils::isHeld<TerminalBloc>() && BlocUtils::field<TerminalBloc>()->isPayHere();
  }
  // Until the interface state machine exists the shell runs the Velmar
  // edition, as the order and checkout sessions do.
  AppInterface edition() const override { return AppInterface::velmarpos; }
  void printPaymentReceipt(const RecieptOptionsScreenArgs& args) override {
    std::shared_ptr<ReceiptPayment> receipt = registry_.get<ReceiptPaymentFactory>()->make(
        RecieptOptionsShell::paymentReceiptArgs(args, RecieptOptionsOrderBlocs::activeSplitCheck()));
    spawnGuarded([receipt] { return receipt->handle(); }, kClass, QStringLiteral("print"));
  }
  void askCustomerScreen(const RecieptOptionsScreenArgs& args) override {
    std::weak_ptr<RecieptOptionsBloc> bloc = bloc_;
    RecieptOptionsShell::subscribeToPairedDisplay(
        [] { return CustomerScreenUtils::instance().pairedCustomerScreen(); },
        [bloc](QString orderId) {
          if (auto held = bloc.lock()) held->add(RecieptOptionsCustomerScreenReceiptSelected{});
          AppRouter* router = appRouter();
          if (router && router->isRouteActive(QStringLiteral("OrderCheckoutRoute"))) {
            RecieptOptionsOrderBlocs::reloadCheckout(orderId);
          }
        });
    spawnGuarded([args] { return RecieptOptionsShell::askCustomerScreen(args); }, kClass, kClass);
  }
  void showError(const QString&) override {}
  void leave(AppInterface edition, std::optional<QString> splitLabel) override {
    AppNavigation navigation(order_);
    onNoReceiptTap(navigation, args_.navigateTo, args_.orderNew, edition,
                   DecrimalDigitsUtils::instance().digitsOrDefault(), std::move(splitLabel));
  }

 private:
  ServiceRegistry& registry_;
  RecieptOptionsScreenArgs args_;
  Json order_;
  std::weak_ptr<RecieptOptionsBloc> bloc_;
};

}  // namespace

std::unique_ptr<QObject> makeRecieptOptionsController(ServiceRegistry& registry, const QVariantMap& arguments) {
  if (!registry.isRegistered<RecieptOptionsBloc>()) {
    registry.registerFactory<RecieptOptionsBloc>(
        [] { return std::make_shared<RecieptOptionsBloc>(recieptOptionsBlocServices()); });
  }
  const auto route = RouteRecord::fromMap<RecieptOptionsRouteArgs>(arguments, {});
  RecieptOptionsScreenArgs args;
  OrderReader::Options read;
  read.registerLines = false;
  if (std::optional<AOrder> order = OrderReader::read(route.orderNew, read)) args.orderNew = std::move(*order);
  args.last = route.last;
  args.navigateTo = route.navigateTo;
  args.autoPrint = route.autoPrint;
  args.isFiscalization = route.isFiscalization;
  args.paymentId = route.paymentId;
  args.isCash = route.isCash;
  args.label = route.label;
  std::shared_ptr<RecieptOptionsBloc> bloc = BlocUtils::field<RecieptOptionsBloc>();
  RecieptOptionsController::Options options;
  options.isCustomerDisplay = DeviceUtils::instance().isCustomerDisplay;
  options.phoneMask = PhoneFormatUtils::instance().format();
  auto ports = std::make_shared<AppPorts>(registry, args, route.orderNew, bloc);
  return std::make_unique<RecieptOptionsController>(bloc, ports, args, options);
}
