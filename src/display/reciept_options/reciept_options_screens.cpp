#include "display/reciept_options/reciept_options_screens.h"

#include "data/models/order_reader.h"
#include "display/reciept_options/reciept_options_bloc.h"
#include "domain/navigation/payment_routes.h"

void registerRecieptOptionsScreens(ScreenRoutes& routes, RecieptOptionsScreenServices services) {
  routes.add(screenRoute<RecieptOptionsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/RecieptOptions/RecieptOptionsScreen.qml", RecordRule::required, {},
      [services = std::move(services)](const RecieptOptionsRouteArgs& route) {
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
        std::shared_ptr<RecieptOptionsBloc> bloc = services.bloc();
        std::shared_ptr<RecieptOptionsScreenPorts> ports = services.ports(args, route.orderNew, bloc);
        return std::make_unique<RecieptOptionsController>(bloc, ports, args, services.options());
      }));
}
