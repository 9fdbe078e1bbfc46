#include "app/gui/reciept_options_shell.h"

#include <optional>

#include "app/gui/app_reciept_options_navigation.h"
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
#include "data/models/order_reader.h"
#include "display/reciept_options/reciept_options_controller.h"
#include "display/reciept_options/reciept_options_exit.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/decrimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/phone_format_utils.h"

namespace {

const QString kClass = QStringLiteral("RecieptOptionsScreen");

class AppPorts : public RecieptOptionsScreenPorts {
 public:
  AppPorts(ServiceRegistry& registry, RecieptOptionsScreenArgs args, Json order,
           std::weak_ptr<RecieptOptionsBloc> bloc)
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
    AppRecieptOptionsNavigation navigation(order_);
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

std::unique_ptr<QObject> makeRecieptOptionsController(ServiceRegistry& registry,
                                                      const QVariantMap& arguments) {
  if (!registry.isRegistered<RecieptOptionsBloc>()) {
    registry.registerFactory<RecieptOptionsBloc>(
        [] { return std::make_shared<RecieptOptionsBloc>(recieptOptionsBlocServices()); });
  }
  const auto route = RouteRecord::fromMap<RecieptOptionsRouteArgs>(arguments, {});
  RecieptOptionsScreenArgs args;
  OrderReader::Options read;
  read.registerLines = false;
  if (std::optional<AOrder> order = OrderReader::read(route.orderNew, read))
    args.orderNew = std::move(*order);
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
