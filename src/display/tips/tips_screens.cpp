#include "display/tips/tips_screens.h"

#include "domain/checkout/checkout_order_json.h"
#include "display/tips/order_tips_controller.h"
#include "display/tips/order_tips_repository.h"
#include "domain/navigation/payment_routes.h"

void registerTipsScreens(ScreenRoutes& routes, TipsScreenServices services) {
  routes.add(screenRoute<OrderTipsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Tips/OrderTipsScreen.qml", RecordRule::required, {},
      [services = std::move(services)](const OrderTipsRouteArgs& args) {
        OrderTipsController::Screen screen;
        screen.payment.order = CheckoutOrderJson::read(args.order).value_or(AOrder{});
        screen.payment.tOrderPriceTypeId = args.tOrderPriceTypeId;
        screen.payment.last = args.last;
        screen.payment.navigateTo = args.navigateTo;
        screen.payment.needToShelterPrinting = args.needToShelterPrinting;
        screen.isAdjust = args.isAdjust;
        screen.isFromTransactions = args.isFromTransactions;
        screen.autoPrint = services.autoPrint();
        screen.edition = services.edition ? services.edition() : mainEdition();
        screen.orderHasSignature = services.orderHasSignature();
        screen.readAskSignature = services.readAskSignature;
        screen.orderSettings = services.orderSettings;
        const TipsScreenServices::Machine made = services.machine();
        OrderTipsBloc::Services machine;
        machine.repository = std::make_shared<OrderTipsRepositoryImpl>(made.tips, made.updateOrder, made.tables);
        machine.paymentDevices = made.paymentDevices;
        machine.orderOut = made.orderOut;
        machine.client = made.client;
        machine.orderoutId = made.orderoutId;
        auto bloc = std::make_shared<OrderTipsBloc>(std::move(machine));
        return std::make_unique<OrderTipsController>(bloc, screen, *services.terminal, *services.navigator);
      }));
}
