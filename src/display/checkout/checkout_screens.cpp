/*
 * Connects the checkout routes to their controllers and gives those controllers what they reach
 * outside the checkout engine. One set of service callbacks is filled from the shell's ports,
 * stored behind a shared pointer and captured by the route factories, so nothing is built for a
 * screen until its route opens. The main checkout route makes a shell controller, then puts inside
 * it the one page that the current edition asks for, both on the same engine. The callbacks look
 * up engines and use cases when they are called, so the ports have to outlive the registered
 * routes. Payments of an already closed order take a separate path, which builds its actions at
 * each tap.
 */
#include "display/checkout/checkout_screens.h"

#include "core/async/callback_answer.h"
#include "core/async/guarded.h"
#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/sources/socket/socket_client.h"
#include "display/checkout/checkout_logging.h"
#include "display/checkout/checkout_page_controller.h"
#include "display/checkout/dravon/dravon_checkout_routes.h"
#include "display/checkout/dravon/dravon_pay_controller.h"
#include "display/checkout/dravon/dravon_receipt_controller.h"
#include "display/checkout/dravon/dravon_receipt_pages.h"
#include "display/checkout/order_checkout_interface.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/checkout/order_refund_controller.h"
#include "display/checkout/part_refund_controller.h"
#include "display/checkout/quenda/quenda_checkout_controller.h"
#include "display/checkout/quick_checkout_dialogs.h"
#include "display/checkout/vantor/vantor_checkout_controller.h"
#include "display/checkout/vantor/vantor_partial_payment_controller.h"
#include "display/checkout/vantor/vantor_payment_done_controller.h"
#include "display/checkout/velmar/velmar_checkout_controller.h"
#include "display/paid_order_notice.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/yorv_receipt_routes.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/order/stop_list_bloc.h"
#include "domain/order_list/order_list_bloc.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/printing/open_cash_drawer.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

namespace {

// JSON that cannot be read as an order gives a default AOrder, so a route with a bad order still
// opens its screen, only without order data.
AOrder orderOf(const Json& json) {
  return CheckoutOrderJson::read(json).value_or(AOrder{});
}

// The Yorv pay screen's services, shared by its pages.
DravonPayController::Services dravonPayServices(const CheckoutScreenServices& s, CheckoutDialogs* dialogs) {
  // The terminal and the dialogs go in as bare pointers; the shared CheckoutScreens behind the
  // routes keeps both alive. The back callback is not set here: the checkout shell's page adds its
  // own afterwards, while the split and receipt pages go without one.
  DravonPayController::Services dravon;
  dravon.terminal = s.terminal.get();
  dravon.checkoutDialogs = dialogs;
  dravon.navigator = s.navigator;
  dravon.dialogs = s.dialogHost;
  dravon.edition = s.edition;
  dravon.allows = s.allows;
  dravon.quickCashList = s.quickCash;
  dravon.formatPrice = s.formatPrice;
  dravon.orderLoaded = s.orderLoaded;
  dravon.followOrder = s.followOrder;
  dravon.taxedLine = s.defaultTaxes;
  dravon.applyExempt = s.applyTaxExempt;
  dravon.removeExempt = s.removeTaxExempt;
  return dravon;
}

// The enclosing order list's reopen, answered once its repository has
// stored the order open (no text) or refused it (the failure's text). A
// reopen the list drops unanswered reads as refused.
QCoro::Task<std::optional<QString>> checkoutReopenInOrderList(std::shared_ptr<OrderListBloc> list, AOrder order) {
  // One refusal text serves two cases: no enclosing list to ask, and a list that dropped the
  // request without answering.
  const QString refused = AppLocalizations::instance().text(u"orderListOrderNotUpdated");
  if (!list) co_return refused;
  // The list is held meanwhile, so its reopen runs to its answer.
  const std::optional<std::optional<QString>> answer = co_await callbackAnswer<std::optional<QString>>(
      [list, order = std::move(order)](std::function<void(std::optional<QString>)> done) mutable {
        // The lambda is mutable because it moves both the order and the callback into the event,
        // so it can serve one call only. The callback has to be in place before the event is
        // added, as the event is moved away then.
        OrdersReopen reopen;
        reopen.order = std::move(order);
        reopen.reopened = std::move(done);
        list->add(std::move(reopen));
      });
  // Two optionals are nested here. The outer one is empty when no answer came, and becomes the
  // refusal text; an inner empty one means the order was stored open and passes through unchanged.
  // An answer of "no text" therefore stays a success, and an answer with a text reaches the caller
  // as that failure.
  co_return answer.value_or(refused);
}

// The screens hold the services; the refund by lines shares one state machine
// between its openings, made when it first opens.
struct CheckoutScreens {
  // Complete once registration has filled it; the factories read it at each opening and copy out
  // what their controllers need.
  CheckoutScreenServices services;
  std::shared_ptr<CheckoutDialogs> dialogs;
  // Null until the refund by lines is first opened, then kept for as long as the routes are.
  std::shared_ptr<PartRefundBloc> partRefund;

  // The services of the state machine are gathered on the first call only. Later openings get the
  // same machine, with whatever state the last opening left in it, so a page must not assume a
  // fresh one.
  std::shared_ptr<PartRefundBloc> partRefundBloc() {
    if (!partRefund) partRefund = std::make_shared<PartRefundBloc>(services.partRefund());
    return partRefund;
  }
};

}  // namespace

// Gives an empty function when the shell offers no confirmation snack bar, so the result has to be
// tested before it is called. Otherwise it fixes the display time at 3000 milliseconds and keeps
// its own copy of the shell's callback, independent of the services passed in.
std::function<void(QString)> dravonReceiptSentSnack(const CheckoutScreenServices& s) {
  if (!s.confirmationSnackBar) return {};
  return [snack = s.confirmationSnackBar](QString text) { snack(text, 3000); };
}

// Adds the checkout routes to the table. The services move into one shared object that the
// factories capture, which keeps the terminal, the dialogs and the callbacks alive as long as a
// factory exists.
void registerCheckoutScreens(ScreenRoutes& routes, CheckoutScreenServices services) {
  auto screens = std::make_shared<CheckoutScreens>();
  screens->services = std::move(services);
  // Reads the dialog host from the stored services, so the move above has to come first.
  screens->dialogs = std::make_shared<QuickCheckoutDialogs>(screens->services.dialogHost);
  routes.add(screenRoute<OrderCheckoutRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/OrderCheckoutScreen.qml", RecordRule::required, {},
      [screens](const OrderCheckoutRouteArgs& args) {
        const CheckoutScreenServices& s = screens->services;
        OrderCheckoutScreenController::Page page;
        page.orderId = args.orderId;
        // A route without a table name shows an empty one.
        page.tableName = args.tableName.value_or(QString());
        page.navigateTo = args.navigateTo;
        OrderCheckoutScreenController::Hooks hooks;
        hooks.reloadOrder = s.reloadOrder;
        Navigator* navigator = s.navigator;
        hooks.pop = [navigator] { navigator->pop(); };
        hooks.edition = s.edition;
        // Taken once and handed to both the shell and the page inside it, so that the page sees
        // the answers to the load the shell asks for.
        auto engine = s.engine();
        // Made before the page, because the back callbacks below need its address. That address
        // stays the same when the unique pointer is returned, and the shell owns the page, so a
        // bare pointer to the shell is valid for as long as the page can call it.
        auto controller = std::make_unique<OrderCheckoutScreenController>(engine, page, hooks);
        // Only the plain page takes this set; the edition pages below fill service types of their
        // own.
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
        // Without an edition lookup the value is velmar. It is not tested by name: it fails the
        // four comparisons and lands in the last branch, which also catches an edition page added
        // later without a branch of its own.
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
          quenda.dateTimeFormat = s.dateTimeFormat;
          // Going back passes through the shell rather than straight to the navigator, because the
          // shell also reloads the order for the order screen.
          OrderCheckoutScreenController* shell = controller.get();
          quenda.back = [shell] { shell->back(); };
          controller->setQuenda(std::make_unique<QuendaCheckoutController>(
              engine, page.orderId, page.tableName, page.navigateTo, args.dOrderType, std::move(quenda)));
        } else if (shown == EditionCheckout::dravon) {
          DravonPayController::Args dravonArgs;
          dravonArgs.orderId = page.orderId;
          dravonArgs.navigateTo = page.navigateTo;
          // The shell has asked for the order already.
          dravonArgs.loadRequested = true;
          // Shares its services with the split and receipt pages; only the way back is particular
          // to the page inside the shell.
          DravonPayController::Services dravon = dravonPayServices(s, screens->dialogs.get());
          OrderCheckoutScreenController* shell = controller.get();
          dravon.back = [shell] { shell->back(); };
          controller->setDravon(std::make_unique<DravonPayController>(engine, dravonArgs, std::move(dravon)));
        } else if (shown == EditionCheckout::vantor) {
          VantorCheckoutController::Services vantor;
          vantor.terminal = s.terminal.get();
          vantor.navigator = s.navigator;
          vantor.accessPin = s.accessPin;
          vantor.quickCash = s.quickCashSums;
          vantor.formatPrice = s.formatPrice;
          vantor.digits = s.digits;
          vantor.saveTip = s.saveTip;
          vantor.clock = s.clock;
          vantor.signedInName = s.signedInName;
          // This page shows its dialogs through a host wrapped by darkDialogHost, not through the
          // shell's own host directly.
          vantor.dialogHost = darkDialogHost(s.dialogHost);
          // Copies the lookup, not the list it finds. The callbacks below ask again at each use,
          // so they follow whether an order list encloses the page at that moment.
          const auto list = s.enclosingOrderList;
          vantor.insideOrderList = [list] { return list && list() != nullptr; };
          // With no lookup, or no list found by it, a null list is passed on and the operator gets
          // the refusal text instead of a wait for an answer.
          vantor.reopen = [list](AOrder order) {
            return checkoutReopenInOrderList(list ? list() : nullptr, std::move(order));
          };
          // Does nothing outside an order list. The shared pointer in the condition holds the list
          // while the event is added.
          vantor.reloadOrderList = [list] {
            if (const std::shared_ptr<OrderListBloc> bloc = list ? list() : nullptr) bloc->add(OrderListLoad{});
          };
          OrderCheckoutScreenController* shell = controller.get();
          vantor.back = [shell] { shell->back(); };
          controller->setVantor(
              std::make_unique<VantorCheckoutController>(engine, page.orderId, std::move(vantor)));
        } else if (shown == EditionCheckout::plain) {
          controller->setPage(std::make_unique<CheckoutPageController>(engine, page.navigateTo, page_services));
        } else {
          VelmarCheckoutController::Services velmar;
          velmar.terminal = s.terminal.get();
          velmar.dialogs = screens->dialogs.get();
          velmar.navigator = s.navigator;
          // The ports are made anew at each opening of this page, and are null when the shell
          // links no maker for them.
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
          controller->setVelmar(
              std::make_unique<VelmarCheckoutController>(engine, page.navigateTo, std::move(velmar)));
        }
        // The page is in place by now, so the screen never sees the shell without one.
        return controller;
      }));
  // The table holds the receipt page's row already: the page fills it.
  routes.attach(screenRoute<YorvReceiptRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonReceiptPage.qml", RecordRule::required, {},
      [screens](const YorvReceiptRouteArgs& route) {
        const CheckoutScreenServices& s = screens->services;
        DravonReceiptController::Args args;
        // The route carries the order as JSON, so the receipt shows the order as it was when the
        // route was opened.
        args.navigateTo = route.navigateTo;
        args.order = orderOf(route.order);
        args.splitLabel = route.splitLabel;
        args.isVoided = route.isVoided;
        args.isRefunded = route.isRefunded;
        DravonReceiptController::Services r;
        r.pay = dravonPayServices(s, screens->dialogs.get());
        r.disposeOrder = s.disposeOrder;
        r.startQuickOrder = s.startQuickOrder;
        r.loadReceiptOptions = s.loadReceiptOptions;
        r.sendReceipt = s.sendReceipt;
        r.phoneMask = s.phoneMask;
        // Adapts the shell's snack bar, which wants a duration, to the text-only callback of this
        // page, with 3000 milliseconds. Without a snack bar the callback stays empty.
        if (s.snackBar) r.snackBar = [snack = s.snackBar](QString text) { snack(text, 3000); };
        r.print = s.printReceipt;
        r.toCustomerScreen = s.toCustomerScreen;
        r.stackNames = s.stackNames;
        // The receipt works on the same lookup of the engine as the pay page, so it finds the
        // session's checkout state instead of starting its own.
        return std::make_unique<DravonReceiptController>(s.engine(), std::move(args), std::move(r));
      }));
  routes.add(screenRoute<DravonSplitRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonPayScreen.qml", RecordRule::required, {},
      [screens](const DravonSplitRouteArgs& route) {
        const CheckoutScreenServices& s = screens->services;
        DravonPayController::Args args;
        args.orderId = route.orderId;
        args.navigateTo = route.navigateTo;
        args.fullScreen = true;
        // The totals come from the route, so the caller decides which part of the order this page
        // collects.
        args.fixedTotal = route.fixedTotal;
        args.fixedCashTotal = route.fixedCashTotal;
        auto engine = s.engine();
        // The page asks for the order itself when it opens.
        engine->add(LoadEvent{route.orderId, true, false, false});
        // Says that the load is already on its way, as the shell page's arguments do. The event
        // above and this flag belong together: without the event the page would wait for an order
        // nobody asked for.
        args.loadRequested = true;
        return std::make_unique<DravonPayController>(engine, args, dravonPayServices(s, screens->dialogs.get()));
      }));
  routes.add(screenRoute<VantorOrderCheckoutPartialRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/vantor/VantorPartialPaymentScreen.qml", RecordRule::required, {},
      [screens](const VantorOrderCheckoutPartialRouteArgs& route) {
        const CheckoutScreenServices& s = screens->services;
        VantorPartialPaymentController::Args args;
        args.total = route.total;
        args.tendered = route.tendered;
        args.remaining = route.remaining;
        args.order = orderOf(route.aorder);
        VantorPartialPaymentController::Services p;
        p.navigator = s.navigator;
        auto run = s.runPayment;
        // Without a payment runner payCash stays empty, so the controller has no way to take cash
        // by itself.
        if (run) {
          // The payment comes by value because the coroutine still needs it after the caller has
          // gone on. The runner is captured in the callback, which the controller has to keep
          // until the payment has ended.
          p.payCash =
              [run](TerminalPaymentInfo cash) -> QCoro::Task<VantorPartialPaymentController::CashOutcome> {
            PaymentRun request;
            request.payment = std::move(cash);
            const PaymentOutcome outcome = co_await run(std::move(request));
            // Turns the outcome into one of three answers. The failure is tested first, so its
            // message wins even if an order came along; no failure and no order gives the fixed
            // text; only the last case carries an order, with an empty error text and the
            // payment's id.
            if (outcome.failure) co_return VantorPartialPaymentController::CashOutcome{std::nullopt,
                                                                                       outcome.failure->message};
            if (!outcome.order)
              co_return VantorPartialPaymentController::CashOutcome{
                  std::nullopt, QStringLiteral("Order saving error, payment is empty")};
            co_return VantorPartialPaymentController::CashOutcome{outcome.order, QString(), outcome.paymentId};
          };
        }
        p.cashId = s.cashId;
        p.loadReceiptOptions = s.loadCashReceiptOptions;
        p.submitReceiptOptions = s.submitReceiptOptions;
        p.printReceipt = s.printCashReceipt;
        // Read from the route once and fixed for the life of the page: the callback below gives
        // the same check at each call, even if the engine moves to another one meanwhile.
        const std::optional<SplitCheck> check = VantorCheckoutRules::checkOfForm(route.splitCheck);
        p.activeSplitCheck = [check] { return check; };
        p.formatPrice = s.formatPrice;
        return std::make_unique<VantorPartialPaymentController>(std::move(args), std::move(p));
      }));
  routes.add(screenRoute<VantorOrderCheckoutPartialDoneRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/vantor/VantorPaymentDoneScreen.qml", RecordRule::required, {},
      [screens](const VantorOrderCheckoutPartialDoneRouteArgs& route) {
        const CheckoutScreenServices& s = screens->services;
        VantorPaymentDoneController::Args args;
        args.tendered = route.tendered;
        args.remaining = route.remaining;
        args.order = orderOf(route.aOrder);
        args.total = route.total;
        VantorPaymentDoneController::Services d;
        d.navigator = s.navigator;
        d.workplaceName = s.workplaceName;
        d.digits = s.digits;
        // The paid order's notice is told first, then the new quick order is started, so the
        // notice knows of the request before the order engine begins to load. Either step is
        // skipped when the shell has not filled it.
        d.startQuickOrder = [start = s.startQuickOrder, left = s.paidOrderLeft] {
          if (left) left();
          if (start) start();
        };
        // Keeps the lookup instead of the engine, so the engine is asked for only when the
        // checkout is really reloaded.
        auto engine = s.engine;
        d.reloadCheckout = [engine](QString orderId) {
          if (engine) engine()->add(LoadEvent{std::move(orderId), true, false, false});
        };
        d.formatPrice = s.formatPrice;
        return std::make_unique<VantorPaymentDoneController>(std::move(args), std::move(d));
      }));
  // Names the refund right in the place that the pay and receipt routes leave empty; the refund by
  // lines below names the same one.
  routes.add(screenRoute<OrderRefundRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/OrderRefundScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrderRefundPayment}, [screens](const OrderRefundRouteArgs& route) {
        OrderRefundAmount::Args args;
        args.sum = route.sum;
        args.payment = TOrderPriceType::fromJson(route.tOrderPriceType);
        args.isCard = route.isCard;
        // Read at opening, so the refund is bound to the cash desk stored at that moment.
        if (screens->services.cashId) args.cashId = screens->services.cashId();
        // Must be set before the sum is capped, since the cap reads the order's payment rows. A
        // route sum of 50 with 30 still refundable becomes 30, while a sum of 20 stays 20. A
        // payment without an id or a sum is not capped, and the route's sum stands.
        args.order = orderOf(route.order);
        // What the refunds already made against the payment left of it.
        if (args.payment.id && args.payment.sum)
          args.sum = std::min(args.sum, PaymentRequests::refundable(args.payment, args.order.tOrderPriceTypes));
        args.navigateTo = route.navigateTo;
        // Only the name and the split type are taken over; the other fields of the check keep
        // their defaults. A missing key reads as empty text, and anything but a JSON object leaves
        // the refund without a split check.
        if (route.splitGuestModel && route.splitGuestModel->is_object()) {
          args.splitCheck = SplitCheck{};
          args.splitCheck->name = QString::fromStdString(route.splitGuestModel->value("name", std::string()));
          args.splitCheck->splitType =
              QString::fromStdString(route.splitGuestModel->value("splitType", std::string()));
        }
        Navigator* navigator = screens->services.navigator;
        // The controller takes the terminal by reference, so this route needs services that hold
        // one, and they keep it alive while the page is open.
        return std::make_unique<OrderRefundController>(args, *screens->services.terminal, screens->services.clock,
                                                       [navigator] { navigator->pop(); });
      }));
  routes.add(screenRoute<OrderPartiallyRefundRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/PartRefundScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrderRefundPayment}, [screens](const OrderPartiallyRefundRouteArgs& route) {
        // The order is read from the route at each opening, but the state machine is the shared
        // one, so the controller has to bring it to this order.
        return std::make_unique<PartRefundController>(screens->partRefundBloc(), orderOf(route.order));
      }));
  routes.add(screenRoute<DravonCashReceivedRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonCashReceivedPage.qml", RecordRule::required, {},
      [screens](const DravonCashReceivedRouteArgs& route) {
        Navigator* navigator = screens->services.navigator;
        DravonCashReceivedController::Services c;
        // The amount travels back as the route's result, while leaving pops without one. That
        // difference is how the opening page tells a payment from a cancelled entry.
        c.paid = [navigator](QString amount) { navigator->popWithResult(QVariant(amount)); };
        c.leave = [navigator] { navigator->pop(); };
        return std::make_unique<DravonCashReceivedController>(route.dueAmount, std::move(c));
      }));
  routes.add(screenRoute<DravonReceiptSendRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonReceiptSendPage.qml", RecordRule::required, {},
      [screens](const DravonReceiptSendRouteArgs& route) {
        const CheckoutScreenServices& s = screens->services;
        DravonReceiptSendDialog::Services form;
        form.send = s.sendReceipt;
        form.phoneMask = s.phoneMask;
        // Empty when there is no confirmation snack bar to show.
        form.confirmed = dravonReceiptSentSnack(s);
        Navigator* navigator = s.navigator;
        return std::make_unique<DravonReceiptSendPageController>(route.isPhone, std::move(form),
                                                                 [navigator] { navigator->pop(); });
      }));
}

// Fills the services from the shell's ports. Most callbacks hold the ports by reference and look
// things up when called, so they see the current session and settings, and must not be used once
// the ports are gone. Where a use case may be absent, the callback tests for it and answers with
// something empty instead of failing.
CheckoutScreenServices checkoutScreenServices(ScreenPorts& ports, std::shared_ptr<CheckoutTerminal> terminal,
                                              CheckoutShellLinks links) {
  CheckoutScreenServices s;
  s.navigator = &ports.navigator();
  s.engine = [&ports] { return ports.machine<NewOrderCheckoutBloc>(); };
  s.terminal = terminal;
  s.dialogHost = ports.dialogHostLookup();
  s.allows = [&ports](const ApplicationRightModel& right) { return ports.allows(RightRefs{&right}); };
  s.quickCash = [&ports](double amount) -> QCoro::Task<std::vector<double>> {
    if (!ports.offers<GetLocalSettings>()) co_return std::vector<double>{};
    co_return co_await CheckoutFunctions::getQuickCashListTest(*ports.use<GetLocalSettings>(), amount);
  };
  // Differs from the callback above only in the function that works out the amounts. The plain and
  // Yorv pages take the one above, the Quenda and Vantor pages this one. Without local settings
  // both give an empty list, which the pages show as no quick amounts.
  s.quickCashSums = [&ports](double amount) -> QCoro::Task<std::vector<double>> {
    if (!ports.offers<GetLocalSettings>()) co_return std::vector<double>{};
    co_return co_await CheckoutFunctions::getQuickCashList(*ports.use<GetLocalSettings>(), amount);
  };
  s.edition = ports.editionLookup();
  // Reads the format settings at each call, so a changed date or time format shows without
  // reopening the page.
  s.dateTimeFormat = [&ports] {
    const SettingHolders holders = ports.settings();
    return venueDateTimeFormat(holders.dateFormat, holders.timeFormat);
  };
  s.accessPin = &ports.accessPin();
  // Falls back to two decimals when the money settings name none.
  s.digits = [] { return MoneySettings::current().decimalDigits.value_or(2); };
  s.saveTip = std::move(links.saveTip);
  // Without a receipt port the four callbacks set here stay empty. Each keeps its own share of the
  // port, so the port lives as long as the services do.
  if (const std::shared_ptr<ReceiptPort> receipt = links.receipt) {
    s.loadReceiptOptions = [receipt](const AOrder& order) { receipt->load(order, QString()); };
    s.sendReceipt = [receipt](QString email, QString phone) {
      return receipt->send(std::move(email), std::move(phone));
    };
    // A cash payment's receipt options go through the same machine as the
    // receipt page's.
    s.loadCashReceiptOptions = [receipt](AOrder order, QString paymentId) {
      receipt->load(std::move(order), std::move(paymentId));
    };
    s.submitReceiptOptions = [receipt] { receipt->submit(); };
  }
  // Read from the store at each call; a device with no stored desk gives empty text.
  s.cashId = [] { return SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString()); };
  s.workplaceName = [&ports]() -> QCoro::Task<QString> {
    const std::optional<QString> id = SharedDB::instance().read(QStringLiteral("wpid"));
    // Both conditions are met before the lookup: a stored id and the use case itself. An id that
    // matches no workplace also ends in an empty name.
    if (!id || !ports.offers<GetLocalWorkplace>()) co_return QString();
    const std::optional<TWorkplace> workplace = co_await ports.use<GetLocalWorkplace>()->handle(*id);
    co_return workplace ? workplace->name : QString();
  };
  s.signedInName = [&ports] { return json::text(ports.signedIn().employee(), "fio"); };
  s.paidOrderLeft = [&ports] { paidOrderNotice(ports)->freshOrderAsked(); };
  s.startQuickOrder = [&ports] {
    // Carries no order id, unlike the reload further down: the flags ask the order engine to
    // create a quick order.
    OrderEventLoaded load;
    load.firstLoad = true;
    load.dOrderType = DOrderType::quickOrder;
    load.createNewQuickOrder = true;
    ports.machine<OrderBloc>()->add(std::move(load));
  };
  s.printCashReceipt = [&ports](AOrder order, std::optional<TOrderPriceType> row,
                            std::optional<SplitCheck> split) -> QCoro::Task<> {
    // A device that cannot make payment receipts finishes at once, which the caller cannot tell
    // from a printed one.
    if (!ports.offers<ReceiptPaymentMaker>()) co_return;
    ReceiptPaymentArgs args;
    // Only the order's id goes to the receipt, not the order held by the page.
    args.orderId = order.dOrder.id;
    args.payment = std::move(row);
    args.splitCheck = std::move(split);
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
    co_await receipt->handle();
  };
  // A payment through the device's terminal flow, awaited to its stored
  // order or its failure.
  s.runPayment = [&ports](PaymentRun run) -> QCoro::Task<PaymentOutcome> {
    // The runner lives in this coroutine, which awaits its answer before returning; handing its
    // task straight back would destroy the runner while the payment runs. The terminal machine is
    // asked for in the device scope, unlike the other machines here, which use the default one.
    TerminalPaymentRunner runner(ports.machine<TerminalBloc>(ScreenPorts::Scope::device));
    co_return co_await runner.run(std::move(run));
  };
  s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
  // The order screen's first load of the order, as it is stored now.
  s.reloadOrder = [&ports](QString orderId) {
    // Goes to the order engine, not to the checkout engine, and returns without waiting for the
    // load.
    OrderEventLoaded load;
    load.orderId = orderId;
    load.firstLoad = true;
    ports.machine<OrderBloc>()->add(std::move(load));
  };
  s.alert = [&ports](QString title, QString text) { ports.showMessage(title, text); };
  s.snackBar = [&ports](QString text, int milliseconds) { ports.showSnackBar(text, milliseconds); };
  s.confirmationSnackBar = [&ports](QString text, int milliseconds) {
    ports.showSnackBar(text, milliseconds, ScreenPorts::SnackKind::success);
  };
  s.employeeName = [&ports](QString id) -> QCoro::Task<QString> {
    if (!ports.offers<GetLocalEmployee>()) co_return QString();
    const std::optional<SEmployee> employee = co_await ports.use<GetLocalEmployee>()->handle(id);
    // An unknown id gives an empty name, the same answer as a missing use case.
    co_return employee ? employee->fio : QString();
  };
  s.clientName = [&ports](QString id) -> QCoro::Task<QString> {
    if (!ports.offers<GetLocalClients>()) co_return QString();
    // There is no lookup by id here, so the whole client list is read and searched at each call;
    // the first match ends the search.
    const std::vector<SClient> clients = co_await ports.use<GetLocalClients>()->handle();
    for (const SClient& client : clients) {
      if (client.id == id) co_return client.name;
    }
    co_return QString();
  };
  s.currency = [] { return MoneySettings::currentSymbol(); };
  // The default taxes the order engine read when it last loaded an order.
  s.defaultTaxes = [&ports] {
    // The engine is asked for only when one is held already; otherwise the answer is false.
    return ports.holds<OrderBloc>() && !ports.machine<OrderBloc>()->addedOrder.defaultTaxes.empty();
  };
  s.orderLoaded = [&ports]() -> std::optional<OrderLoaded> {
    // Gives a copy of the loaded state, so the page may keep it while the engine moves on. No
    // engine, or an engine in another state such as one still loading, gives nothing.
    if (!ports.holds<OrderBloc>()) return std::nullopt;
    const OrderState& state = ports.machine<OrderBloc>()->state();
    if (const auto* loaded = std::get_if<OrderLoaded>(&state.kind)) return *loaded;
    return std::nullopt;
  };
  s.followOrder = [&ports](std::function<void()> changed) -> Subscription {
    // The new state is not passed on: the follower learns only that something changed and reads
    // the order through orderLoaded. The subscription goes to the caller, who decides how long to
    // follow.
    return ports.machine<OrderBloc>()->onState([changed = std::move(changed)](const OrderState&) { changed(); });
  };
  s.applyTaxExempt = [&ports](QString reason) { ports.machine<OrderBloc>()->add(OrderTaxExemptApplied{reason}); };
  s.removeTaxExempt = [&ports](QString id) { ports.machine<OrderBloc>()->add(OrderTaxExemptRemoved{id}); };
  s.disposeOrder = [&ports] {
    // With no order engine held there is nothing to dispose of, so the event is sent only to an
    // existing one.
    if (ports.holds<OrderBloc>()) ports.machine<OrderBloc>()->add(OrderEventDisposed{});
  };
  s.stackNames = std::move(links.stackNames);
  s.enclosingOrderList = std::move(links.enclosingOrderList);
  s.phoneMask = [&ports] {
    return ports.offers<PhoneFormatUtils>() ? ports.use<PhoneFormatUtils>()->format() : QString();
  };
  s.printReceipt = [&ports](ReceiptPaymentArgs args) -> QCoro::Task<> {
    if (!ports.offers<ReceiptPaymentMaker>()) co_return;
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
    co_await receipt->handle();
  };
  s.toCustomerScreen = [](QStringList data, QString status, Json details) {
    // Nobody waits for this message, so printing and leaving the receipt do not depend on the
    // customer screen. The lambda copies its arguments because they end with this call while the
    // send may still run.
    spawnGuarded(
        [data, status, details]() -> QCoro::Task<> {
          co_await SocketClient::sendMessageToSocket(data, status, details);
        },
        lcDisplayCheckout(), QStringLiteral("YorvReceiptScreen"), QStringLiteral("done"));
  };
  s.velmarPorts = std::move(links.velmarPorts);
  s.pickReason = std::move(links.pickReason);
  s.openCashDrawer = [&ports] {
    if (!ports.offers<OpenCashDrawer>()) return;
    std::shared_ptr<OpenCashDrawer> drawer = ports.use<OpenCashDrawer>();
    // The task holds its own share of the drawer, since the call returns before the drawer has
    // answered. The page goes on either way.
    spawnGuarded([drawer]() -> QCoro::Task<> { co_await drawer->handle(); }, lcDisplayCheckout(),
                 QStringLiteral("QuendaCheckout"), QStringLiteral("openCashDrawer"));
  };
  s.countedItem = [&ports](QString itemId) -> QCoro::Task<bool> {
    const std::optional<SStopList> row = co_await ports.use<GetLocalStopList>()->handle(std::move(itemId));
    // An item is counted when its row has a quantity at all, whatever the number: a quantity of 0
    // is still counted, while a row without a quantity or no row is not.
    co_return row && row->stock_quantity.has_value();
  };
  s.returnToStock = [&ports](TOrder line) -> QCoro::Task<> {
    // Awaited on the machine directly rather than sent as an event, so the caller knows when the
    // return has been handled.
    co_await ports.machine<StopListBloc>()->onReturnToStopList(std::move(line));
  };
  // Gathers the use cases when called, which the screens do once, at the first refund by lines.
  // The terminal is captured as a shared pointer and passed on, so the state machine owns a share
  // of it.
  s.partRefund = [&ports, terminal] {
    PartRefundBloc::Services p;
    p.getOrders = ports.use<GetRemoteOrders>();
    p.getOrder = ports.use<GetRemoteOrder>();
    p.createOrder = ports.use<CreateRemoteOrder>();
    p.updateOrder = ports.use<UpdateRemoteOrder>();
    p.taxes = ports.use<TaxesAndFeesOperations>();
    p.paymentTypes = ports.use<TypesOfPaymentsOperations>();
    p.orderMath = ports.use<OrderMath>();
    p.rights = ports.use<OrderRightsGate>();
    p.terminal = terminal;
    p.cashId = [] { return SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString()); };
    p.newId = [] { return OldUtils::getUniqueID(); };
    return p;
  };
  return s;
}

void registerCheckoutScreens(ScreenRoutes& routes, ScreenPorts& ports,
                             std::shared_ptr<CheckoutTerminal> terminal, CheckoutShellLinks links) {
  // The shell's entry point: it fills the services from the ports and hands them to the
  // registration above.
  registerCheckoutScreens(routes, checkoutScreenServices(ports, std::move(terminal), std::move(links)));
}

// Makes the void, refund and tip actions for orders that are already closed, outside the checkout
// screens. The callbacks share one maker that builds a new checkout interface at each tap and
// drops it after the call, so no state passes from one tap to the next. The ports have to outlive
// the callbacks.
CheckoutClosedOrderPayments checkoutClosedOrderPayments(ScreenPorts& ports,
                                                        std::shared_ptr<CheckoutTerminal> terminal) {
  // Read at each tap: the sales point's payment types follow its settings.
  auto checkout = [&ports, terminal] {
    OrderCheckoutInterface::Context context;
    // The context holds a bare pointer; the shared one captured with the maker keeps the terminal
    // alive as long as any of the callbacks exists.
    context.terminal = terminal.get();
    context.navigator = &ports.navigator();
    context.cashId = SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString());
    context.slipId = SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString());
    context.edition = mainEdition();
    return OrderCheckoutInterface(std::move(context));
  };
  CheckoutClosedOrderPayments out;
  // Without a terminal the void callback stays empty, so callers have to test it before use. The
  // refund and tip callbacks are set in both cases.
  if (terminal) {
    out.voidPayment = [checkout](const AOrder& order, const TOrderPriceType& payment) {
      checkout().onVoidTap(order, NavigateTo::closedOrder, payment);
    };
  }
  out.refund = [checkout](const AOrder& order, const TOrderPriceType& payment, double amount) {
    // The amount is the caller's and goes on as given, without the cap that the refund route
    // applies when it opens. Refund and tip changes lead to the order list, a void to the closed
    // order.
    checkout().onRefundTap(order, NavigateTo::orderList, std::nullopt, payment, amount);
  };
  out.adjustTips = [checkout](const AOrder& order, const TOrderPriceType& payment) {
    checkout().onAdjustTap(order, NavigateTo::orderList, payment);
  };
  return out;
}
