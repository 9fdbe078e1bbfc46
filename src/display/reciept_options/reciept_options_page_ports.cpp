#include "app/screens/reciept_options_shell.h"

#include <optional>

#include "app/screens/app_reciept_options_navigation.h"
#include "app/screens/reciept_options_order_blocs.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/reciept_options_shell_ports.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_reciept_options_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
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

RecieptOptionsScreenServices recieptOptionsScreenServices(ServiceRegistry& registry) {
  RecieptOptionsScreenServices services;
  services.bloc = [&registry] {
    if (!registry.isRegistered<RecieptOptionsBloc>()) {
      registry.registerFactory<RecieptOptionsBloc>(
          [] { return std::make_shared<RecieptOptionsBloc>(recieptOptionsBlocServices()); });
    }
    return BlocUtils::field<RecieptOptionsBloc>();
  };
  services.ports = [&registry](const RecieptOptionsScreenArgs& args, const Json& order,
                               std::weak_ptr<RecieptOptionsBloc> bloc) -> std::shared_ptr<RecieptOptionsScreenPorts> {
    return std::make_shared<AppPorts>(registry, args, order, std::move(bloc));
  };
  services.options = [] {
    RecieptOptionsController::Options options;
    options.isCustomerDisplay = DeviceUtils::instance().isCustomerDisplay;
    options.phoneMask = PhoneFormatUtils::instance().format();
    return options;
  };
  return services;
}
