#include "display/receipt_options/receipt_options_screens.h"

#include "core/async/guarded.h"
#include "data/db/shared_db.h"
#include "data/models/order_reader.h"
#include "display/receipt_options/receipt_options_page_ports.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/receipt_options_routes.h"
#include "domain/order/order_bloc.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/decrimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

namespace {

RecieptOptionsBloc::Services recieptOptionsMachine(ScreenPorts& ports) {
  RecieptOptionsBloc::Services s;
  s.client = [&ports](QString id) -> QCoro::Task<std::optional<SClient>> {
    co_return co_await ports.use<GetLocalClients>()->getClientById(std::move(id));
  };
  s.shortlink = ports.use<GetOrderShortlink>();
  s.sendEmail = ports.use<SendEmail>();
  s.sendSms = ports.use<SendSMS>();
  s.salesPointKnown = [&ports]() -> QCoro::Task<bool> {
    const QString apid = SharedDB::instance().read(QStringLiteral("apid")).value_or(QString());
    const std::optional<SAutomatedPoint> point = co_await ports.use<GetAutomatedPoints>()->handle(apid);
    co_return point.has_value();
  };
  s.fiscalSale = [&ports](AOrder order) -> QCoro::Task<FiscalResult> {
    Fiscal fiscal(ports.use<FiscalContext>(), TFiscalOperation::sale, std::move(order), std::nullopt, 0);
    co_return co_await fiscal.send();
  };
  s.customerScreenPaired = [&ports] {
    return !ports.settings().customerScreen.pairedCustomerScreen().isEmpty() &&
           ports.device().customerDisplayOpened;
  };
  return s;
}

std::optional<SplitCheck> recieptOptionsActiveSplitCheck(ScreenPorts& ports) {
  if (!ports.holds<NewOrderCheckoutBloc>()) return std::nullopt;
  const NewOrderCheckoutState& checkout = ports.machine<NewOrderCheckoutBloc>()->state();
  const int index = checkout.activeSplitCheck;
  if (checkout.splitChecks.empty() || index < 0 || index >= checkout.splitChecks.size()) return std::nullopt;
  return checkout.splitChecks.at(index);
}

}  // namespace

void registerRecieptOptionsScreens(ScreenRoutes& routes, RecieptOptionsScreenServices services) {
  routes.add(screenRoute<RecieptOptionsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/ReceiptOptions/RecieptOptionsScreen.qml", RecordRule::required, {},
      [services](const RecieptOptionsRouteArgs& route) {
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
        std::function<RecieptOptionsBloc::Services()> machine = services.machine;
        std::shared_ptr<RecieptOptionsBloc> bloc =
            services.hold([machine] { return std::make_shared<RecieptOptionsBloc>(machine()); });
        auto ports = std::make_shared<RecieptOptionsPagePorts>(services, args, route.orderNew, bloc);
        return std::make_unique<RecieptOptionsController>(bloc, ports, args, services.options());
      }));
}

RecieptOptionsFinish recieptOptionsFinish(RecieptOptionsScreenServices services) {
  return [services = std::move(services)](NavigateTo navigateTo, AOrder order, const Edition& edition) {
    leaveRecieptOptions(services, CheckoutOrderJson::write(order), navigateTo, order, edition, std::nullopt);
  };
}

RecieptOptionsScreenServices recieptOptionsScreenServices(ScreenPorts& ports,
                                                          RecieptOptionsShellLinks links) {
  RecieptOptionsScreenServices s;
  s.navigator = &ports.navigator();
  s.hold = ports.keep<RecieptOptionsBloc>(ScreenPorts::Scope::employee);
  s.machine = [&ports] { return recieptOptionsMachine(ports); };
  s.paidHere = [&ports] {
    return ports.holds<TerminalBloc>() &&
           ports.machine<TerminalBloc>(ScreenPorts::Scope::device)->isPayHere();
  };
  // Until the interface state machine exists the page runs the Velmar
  // edition, as the order and checkout sessions do.
  s.edition = mainEdition;
  s.digits = [&ports] { return ports.settings().decimalDigits.digitsOrDefault(); };
  s.printReceipt = [&ports](ReceiptPaymentArgs args) {
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
    spawnGuarded([receipt] { return receipt->handle(); }, QStringLiteral("RecieptOptionsScreen"),
                 QStringLiteral("print"));
  };
  s.activeSplitCheck = [&ports] { return recieptOptionsActiveSplitCheck(ports); };
  s.pairedCustomerScreen = [&ports] { return ports.settings().customerScreen.pairedCustomerScreen(); };
  s.changes = links.changes;
  s.admittedToken = std::move(links.admittedToken);
  s.reloadCheckout = [&ports](QString orderId) {
    LoadEvent load;
    load.orderId = orderId;
    load.showLoading = true;
    ports.machine<NewOrderCheckoutBloc>()->add(load);
  };
  // The order engine starts a new quick order: after a payment
  // (`fromCheckout`) or as a fresh one.
  s.startQuickOrder = [&ports](bool fromCheckout) {
    OrderEventLoaded load;
    load.firstLoad = true;
    load.dOrderType = DOrderType::quickOrder;
    if (fromCheckout) {
      load.fromCheckout = true;
    } else {
      load.createNewQuickOrder = true;
    }
    ports.machine<OrderBloc>()->add(load);
  };
  s.options = [&ports] {
    RecieptOptionsController::Options options;
    options.isCustomerDisplay = ports.device().isCustomerDisplay;
    options.phoneMask = ports.settings().phoneFormat.format();
    return options;
  };
  return s;
}

void registerRecieptOptionsScreens(ScreenRoutes& routes, ScreenPorts& ports, RecieptOptionsShellLinks links) {
  registerRecieptOptionsScreens(routes, recieptOptionsScreenServices(ports, std::move(links)));
}

RecieptOptionsFinish recieptOptionsFinish(ScreenPorts& ports, RecieptOptionsShellLinks links) {
  return recieptOptionsFinish(recieptOptionsScreenServices(ports, std::move(links)));
}

void registerRecieptOptionsMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts) {
  makers.offer<RecieptOptionsBloc>(
      [&machinePorts] { return std::make_shared<RecieptOptionsBloc>(recieptOptionsMachine(machinePorts)); });
}
