#include "display/receipt_options/receipt_options_page_ports.h"

#include "core/async/guarded.h"
#include "display/receipt_options/navigator_receipt_options_navigation.h"
#include "display/receipt_options/receipt_options_bloc.h"
#include "display/receipt_options/receipt_options_customer_display.h"
#include "display/receipt_options/receipt_options_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"

namespace {

const QString kRecieptPortsClass = QStringLiteral("RecieptOptionsScreen");

}  // namespace

RecieptOptionsPagePorts::RecieptOptionsPagePorts(RecieptOptionsScreenServices services,
                                                 RecieptOptionsScreenArgs args, Json order,
                                                 std::weak_ptr<RecieptOptionsBloc> bloc)
    : services_(std::move(services)),
      args_(std::move(args)),
      order_(std::move(order)),
      bloc_(std::move(bloc)) {}

bool RecieptOptionsPagePorts::paidHere() const {
  return services_.paidHere && services_.paidHere();
}

const Edition& RecieptOptionsPagePorts::edition() const {
  return services_.edition ? services_.edition() : mainEdition();
}

void RecieptOptionsPagePorts::printPaymentReceipt(const RecieptOptionsScreenArgs& args) {
  if (!services_.printReceipt) return;
  std::optional<SplitCheck> active = services_.activeSplitCheck ? services_.activeSplitCheck() : std::nullopt;
  services_.printReceipt(paymentReceiptArgs(args, std::move(active)));
}

void RecieptOptionsPagePorts::askCustomerScreen(const RecieptOptionsScreenArgs& args) {
  std::weak_ptr<RecieptOptionsBloc> bloc = bloc_;
  Navigator* navigator = services_.navigator;
  std::function<void(QString)> reload = services_.reloadCheckout;
  std::function<QString()> paired = services_.pairedCustomerScreen;
  if (services_.changes) {
    RecieptOptionsCustomerDisplay::subscribeToPairedDisplay(
        *services_.changes, [paired] { return paired ? paired() : QString(); }, services_.admittedToken,
        [bloc, navigator, reload](QString orderId) {
          if (auto held = bloc.lock()) held->add(RecieptOptionsCustomerScreenReceiptSelected{});
          if (navigator && navigator->isActive(QString::fromLatin1(OrderCheckoutRouteArgs::kRoute)) &&
              reload) {
            reload(orderId);
          }
        });
  }
  spawnGuarded([args] { return RecieptOptionsCustomerDisplay::askCustomerScreen(args); },
               lcDisplayRecieptOptions(), kRecieptPortsClass, kRecieptPortsClass);
}

void RecieptOptionsPagePorts::leave(const Edition& edition, std::optional<QString> splitLabel) {
  leaveRecieptOptions(services_, order_, args_.navigateTo, args_.orderNew, edition, std::move(splitLabel));
}

void leaveRecieptOptions(const RecieptOptionsScreenServices& services, const Json& order,
                         NavigateTo navigateTo, const AOrder& orderNew, const Edition& edition,
                         std::optional<QString> splitLabel) {
  NavigatorRecieptOptionsNavigation navigation(*services.navigator, order,
                                               {services.startQuickOrder, services.reloadCheckout});
  onNoReceiptTap(navigation, navigateTo, orderNew, edition, services.digits ? services.digits() : 2,
                 std::move(splitLabel));
}

ReceiptPaymentArgs paymentReceiptArgs(const RecieptOptionsScreenArgs& args,
                                      std::optional<SplitCheck> activeSplitCheck) {
  ReceiptPaymentArgs receipt;
  receipt.orderId = args.orderNew.dOrder.id;
  receipt.splitLabel = args.label;
  for (const TOrderPriceType& payment : args.orderNew.tOrderPriceTypes) {
    if (payment.id && *payment.id == args.paymentId) {
      receipt.payment = payment;
      break;
    }
  }
  receipt.splitCheck = std::move(activeSplitCheck);
  return receipt;
}
