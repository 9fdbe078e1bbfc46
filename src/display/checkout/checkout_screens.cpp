#include "display/checkout/checkout_screens.h"

#include "domain/checkout/checkout_order_json.h"
#include "display/checkout/checkout_page_controller.h"
#include "display/checkout/checkout_routes.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/checkout/order_refund_controller.h"
#include "display/checkout/part_refund_controller.h"
#include "display/checkout/quick_checkout_dialogs.h"
#include "display/checkout/quenda/quenda_checkout_controller.h"
#include "display/checkout/velmar/velmar_checkout_controller.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"

namespace {

AOrder orderOf(const Json& json) { return CheckoutOrderJson::read(json).value_or(AOrder{}); }

// The screens hold the services; the refund by lines shares one state machine
// between its openings, made when it first opens.
struct CheckoutScreens {
  CheckoutScreenServices services;
  std::shared_ptr<CheckoutDialogs> dialogs;
  std::shared_ptr<PartRefundBloc> partRefund;

  std::shared_ptr<PartRefundBloc> partRefundBloc() {
    if (!partRefund) partRefund = std::make_shared<PartRefundBloc>(services.partRefund());
    return partRefund;
  }
};

}  // namespace

void registerCheckoutScreens(ScreenRoutes& routes, CheckoutScreenServices services) {
  auto screens = std::make_shared<CheckoutScreens>();
  screens->services = std::move(services);
  screens->dialogs = std::make_shared<QuickCheckoutDialogs>(screens->services.dialogHost);
  routes.add(screenRoute<OrderCheckoutRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/OrderCheckoutScreen.qml", RecordRule::required, {},
      [screens](const OrderCheckoutRouteArgs& args) {
        const CheckoutScreenServices& s = screens->services;
        OrderCheckoutScreenController::Page page;
        page.orderId = args.orderId;
        page.tableName = args.tableName.value_or(QString());
        page.navigateTo = args.navigateTo;
        OrderCheckoutScreenController::Hooks hooks;
        hooks.reloadOrder = s.reloadOrder;
        Navigator* navigator = s.navigator;
        hooks.pop = [navigator] { navigator->pop(); };
        hooks.edition = s.edition;
        auto engine = s.engine();
        auto controller = std::make_unique<OrderCheckoutScreenController>(engine, page, hooks);
        CheckoutPageController::Services page_services;
        page_services.terminal = s.terminal.get();
        page_services.dialogs = screens->dialogs.get();
        page_services.navigator = s.navigator;
        page_services.allows = s.allows;
        page_services.quickCash = s.quickCash;
        page_services.edition = s.edition;
        page_services.formatPrice = s.formatPrice;
        page_services.clock = s.clock;
        // One page follows the engine's effects: the edition's own, or the
        // plain page.
        const EditionCheckout shown = s.edition ? s.edition().checkout.page : EditionCheckout::velmar;
        if (shown == EditionCheckout::quenda) {
          QuendaCheckoutController::Services quenda;
          quenda.terminal = s.terminal.get();
          quenda.navigator = s.navigator;
          quenda.dialogs = s.dialogHost;
          quenda.allows = s.allows;
          quenda.pickReason = s.pickReason;
          quenda.quickCashList = s.quickCashSums;
          quenda.formatPrice = s.formatPrice;
          quenda.currency = s.currency;
          quenda.openCashDrawer = s.openCashDrawer;
          quenda.reloadOrder = s.reloadOrder;
          quenda.countedItem = s.countedItem;
          quenda.returnToStock = s.returnToStock;
          quenda.clock = s.clock;
          OrderCheckoutScreenController* shell = controller.get();
          quenda.back = [shell] { shell->back(); };
          controller->setQuenda(std::make_unique<QuendaCheckoutController>(
              engine, page.orderId, page.tableName, page.navigateTo, args.dOrderType, std::move(quenda)));
        } else if (shown == EditionCheckout::plain) {
          controller->setPage(std::make_unique<CheckoutPageController>(engine, page.navigateTo, page_services));
        } else {
          VelmarCheckoutController::Services velmar;
          velmar.terminal = s.terminal.get();
          velmar.dialogs = screens->dialogs.get();
          velmar.navigator = s.navigator;
          velmar.ports = s.velmarPorts ? s.velmarPorts() : nullptr;
          velmar.allows = s.allows;
          velmar.alert = s.alert;
          velmar.snackBar = s.snackBar;
          velmar.employeeName = s.employeeName;
          velmar.clientName = s.clientName;
          velmar.defaultTaxes = s.defaultTaxes;
          velmar.currency = s.currency;
          velmar.formatPrice = s.formatPrice;
          // Back to the order screen goes through the shell, which reloads it.
          OrderCheckoutScreenController* shell = controller.get();
          velmar.back = [shell] { shell->back(); };
          controller->setVelmar(std::make_unique<VelmarCheckoutController>(engine, page.navigateTo, std::move(velmar)));
        }
        return controller;
      }));
  routes.add(screenRoute<OrderRefundRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/OrderRefundScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrderRefundPayment}, [screens](const OrderRefundRouteArgs& route) {
        OrderRefundAmount::Args args;
        args.sum = route.sum;
        args.payment = TOrderPriceType::fromJson(route.tOrderPriceType);
        args.isCard = route.isCard;
        args.order = orderOf(route.order);
        args.navigateTo = route.navigateTo;
        if (route.splitGuestModel && route.splitGuestModel->is_object()) {
          args.splitCheck = SplitCheck{};
          args.splitCheck->name = QString::fromStdString(route.splitGuestModel->value("name", std::string()));
          args.splitCheck->splitType =
              QString::fromStdString(route.splitGuestModel->value("splitType", std::string()));
        }
        return std::make_unique<OrderRefundController>(args, *screens->services.terminal, screens->services.clock);
      }));
  routes.add(screenRoute<OrderParticuallyRefundRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/PartRefundScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrderRefundPayment}, [screens](const OrderParticuallyRefundRouteArgs& route) {
        return std::make_unique<PartRefundController>(screens->partRefundBloc(), orderOf(route.order));
      }));
}
