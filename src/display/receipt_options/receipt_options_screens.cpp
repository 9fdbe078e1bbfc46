#include "display/receipt_options/receipt_options_screens.h"

#include "data/models/order_reader.h"
#include "display/receipt_options/receipt_options_page_ports.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/payment_routes.h"

void registerRecieptOptionsScreens(ScreenRoutes& routes, RecieptOptionsScreenServices services) {
  routes.add(screenRoute<RecieptOptionsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/ReceiptOptions/RecieptOptionsScreen.qml", RecordRule::required, {},
      [services](const RecieptOptionsRouteArgs& route) {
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
