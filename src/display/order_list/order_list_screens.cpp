/*
 * Connects the order list pages to the shell: it registers their routes with the rights they need
 * and builds the services their controllers run on. Opening a route calls one of the factories
 * from orderListScreensServices, hands the result to a new controller and starts it. The services
 * are largely closures over ScreenPorts, so settings and the signed-in employee are read at the
 * call, and the ports have to outlive the pages. Order actions reach dialogs, pages and the
 * terminal through an OrderFunctionsView. One OrderListKeptMachine is shared by successive
 * openings of the list, which lets a page that shows again find its machine.
 */
#include "display/order_list/order_list_screens.h"

#include "core/utils/old_utils.h"

#include <QGuiApplication>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/orders_repository.h"
#include "display/order_list/order_functions.h"
#include "display/order_list/order_list_logging.h"
#include "display/transaction_payment_flows.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/remove_operations.h"
#include "domain/order/transfer_order_bloc.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/payment_requests.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"

// Finds the list machine of the page directly beneath the top-most checkout, or null when the
// stack or the kept machine does not fit. With the list at index 1 and the checkout at index 2,
// only a machine kept with position 1 is returned; one kept with position 0 belongs to another
// page and gives null.
std::shared_ptr<OrderListBloc> orderListUnderCheckout(const OrderListKeptMachine& covered,
                                                      const QStringList& stack) {
  // lastIndexOf gives -1 when no checkout is open and 0 when it is the bottom page. The test below
  // for less than 1 covers both, and it has to come first because it keeps checkout - 1 a valid
  // index.
  const qsizetype checkout = stack.lastIndexOf(QString::fromLatin1(OrderCheckoutRouteArgs::kRoute));
  if (checkout < 1 || stack.at(checkout - 1) != QLatin1String(OrderListRouteArgs::kRoute)) return nullptr;
  if (!covered.bloc || covered.position != checkout - 1) return nullptr;
  return covered.bloc;
}

// The services are copied into the route closures, so the factories inside them are called again
// at each opening and a page starts with services of its own.
void registerOrderListScreens(ScreenRoutes& routes, OrderListScreensServices services) {
  // Without a holder from the shell the routes get a private one. It is made here, outside the
  // closure, because it must survive from one opening to the next: a holder made per opening would
  // be empty when a covered list shows again.
  auto kept = services.kept ? services.kept : std::make_shared<OrderListKeptMachine>();
  routes.add(screenRoute<OrderListRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceOrderList}, [services, kept](const OrderListRouteArgs& args) {
        OrderListScreenServices screen = services.listScreen();
        // The list factory leaves this field empty, so it has to be set before the services are
        // moved into the controller.
        screen.kept = kept;
        auto controller = std::make_unique<OrderListScreenController>(std::move(screen), args);
        controller->start();
        return controller;
      }));
  // The detail page asks for the same right as the list it belongs to.
  routes.add(screenRoute<YorvDetailOrderRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonOrderDetailScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceOrderList}, [services](const YorvDetailOrderRouteArgs& args) {
        auto controller = std::make_unique<DravonOrderDetailController>(services.detail(), args);
        controller->start();
        return controller;
      }));
  // Both clean-up pages need the view of the clean-up right; the purge asks
  // for its PIN as well before it is sent.
  routes.add(screenRoute<OrderListMarkOrdersDeletedPage>(
      "qrc:/qt/qml/Velmar/Display/OrderList/OrderListMarkOrdersDeletedScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrdersAllowClearMarkDeletedOrders}, [services] {
        auto controller = std::make_unique<OrderListMarkOrdersDeletedController>(services.deletion());
        controller->start();
        return controller;
      }));
  routes.add(screenRoute<OrderListDeleteOrdersPage>(
      "qrc:/qt/qml/Velmar/Display/OrderList/OrderListDeleteOrdersScreen.qml", RecordRule::required,
      {&ApplicationRights::posOrdersAllowClearMarkDeletedOrders}, [services] {
        auto controller = std::make_unique<OrderListDeleteOrdersController>(services.deletion());
        controller->start();
        return controller;
      }));
}

namespace {

// The process clock as it stands at each call, so that an installed clock
// (a test's) is the one the list reads.
class OrderListProcessClock : public Clock {
 public:
  QDateTime now() const override { return Clock::instance().now(); }
  qint64 nowMicros() const override { return Clock::instance().nowMicros(); }
  QCoro::Task<> sleep(qint64 ms) override { return Clock::instance().sleep(ms); }
};

// Gives nullopt for a key that is not stored. Callers that need plain text turn that into an empty
// string themselves.
std::optional<QString> orderListPreference(const QString& key) {
  return SharedDB::instance().read(key);
}

// Reads the signed-in row anew at each call, so a change of user shows at the next call. A row
// that is not an object, or is an empty one, counts as nobody signed in.
std::optional<SEmployee> orderListSignedIn(ScreenPorts& ports) {
  const Json& row = ports.signedIn().employee();
  if (!row.is_object() || row.empty()) return std::nullopt;
  return SEmployee::fromJson(row);
}

// A missing key and a stored empty text both fall back to "1"; a stored "7" is returned as it is.
QString orderListCardType() {
  const QString slip = orderListPreference(QStringLiteral("slipid")).value_or(QString());
  return slip.isEmpty() ? QStringLiteral("1") : slip;
}

// Shows `dialog` on the shell's host until it closes; false when no window
// could show it.
QCoro::Task<bool> orderFunctionsShown(KitDialogHost* host, std::shared_ptr<KitOverlayDialog> dialog) {
  if (!host || !host->raise(dialog)) {
    qCWarning(lcDisplayOrderList) << "no window for a dialog of the order actions";
    co_return false;
  }
  // raise() may return with the dialog already closed. Its closed signal would then have been sent
  // before the wait began and the coroutine would never resume, hence the check.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return true;
}

// What the order actions open, on the shell's navigator and dialog host:
// the edition's alerts, questions and refund amount, the terminal flow
// (waited for), the tips, the order screen, the waiter picker and the
// tables choosing a transfer's target.
class NavigatorOrderFunctionsView : public OrderFunctionsView {
 public:
  // The ports and the navigator are held by reference and must outlive the view, while the links
  // are copied. The terminal may be null; startTerminal then completes without running anything.
  NavigatorOrderFunctionsView(ScreenPorts& ports, const OrderListShellLinks& links,
                              std::shared_ptr<CheckoutTerminal> terminal)
      : ports_(ports), links_(links), navigator_(ports.navigator()), terminal_(std::move(terminal)) {}

  // This view has no reason picker, so the answer is that no reason was chosen.
  // QuendaOrderFunctionsView overrides it with a real question.
  QCoro::Task<std::optional<QString>> pickVoidReason() override { co_return std::nullopt; }
  // The amount sits in a shared optional that both the dialog's callback and this coroutine hold.
  // It stays empty when the dialog closes without an amount or when no window could show it, so
  // both cases return nullopt, which differs from an entered 0.
  QCoro::Task<std::optional<double>> enterRefundAmount() override {
    auto entered = std::make_shared<std::optional<double>>();
    auto dialog = std::make_shared<QuendaAmountDialog>(
        AppLocalizations::instance().text(u"orderFunctionsRefundAmountTitle"),
        // The empty amount in the venue's own currency.
        DecimalExtension::correctWithMark(0), [entered](double amount) { *entered = amount; });
    co_await orderFunctionsShown(ports_.dialogHost(), dialog);
    co_return *entered;
  }
  // Unlike confirm(), this completes as soon as the dialog is raised and does not wait for it to
  // close. Without a host the alert is dropped.
  QCoro::Task<> alert(QString title, QString text, QString button) override {
    if (KitDialogHost* host = ports_.dialogHost())
      host->raise(std::make_shared<KitAlertDialog>(title, text, button, false));
    co_return;
  }
  // The second edition's alert: the dismissal first, then the acceptance;
  // a question without text shows its title alone.
  QCoro::Task<bool> confirm(QString title, QString text, QString dismiss, QString accept) override {
    // Starts as false, so a dialog closed in any way other than the acceptance counts as a
    // refusal. The flag is shared because the action's callback is stored in the dialog and needs
    // it too.
    auto accepted = std::make_shared<bool>(false);
    QList<NewQuendaDialog::Action> actions{NewQuendaDialog::closing(std::move(dismiss)),
                                           {std::move(accept), [accepted](NewQuendaDialog& dialog) {
                                              *accepted = true;
                                              // The answer is stored before the dialog closes,
                                              // since closing is what lets confirm() go on and
                                              // read it.
                                              dialog.close();
                                            }}};
    auto dialog = std::make_shared<NewQuendaDialog>(
        std::move(title), text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text)),
        std::move(actions), true);
    // A question that could not be shown is answered with no, so the action behind it does not go
    // ahead unasked.
    if (!co_await orderFunctionsShown(ports_.dialogHost(), dialog)) co_return false;
    co_return *accepted;
  }
  QCoro::Task<> startTerminal(TerminalPaymentInfo info) override {
    if (terminal_) co_await terminal_->run(std::move(info), false);
  }
  // Completes when the tips page has closed again, so the caller goes on only after the tips are
  // dealt with. If the navigator refuses to open the page there is nothing to wait for and the
  // task ends at once.
  QCoro::Task<> openTips(TipsRoute route) override {
    OrderTipsRouteArgs args;
    args.order = CheckoutOrderJson::write(route.order);
    args.last = true;
    args.tOrderPriceTypeId = route.paymentId;
    args.isAdjust = true;
    args.navigateTo = route.navigateTo;
    args.needToShelterPrinting = false;
    args.isFromTransactions = route.isFromTransactions;
    PageRouteInfo page(routeTo(std::move(args)));
    const bool opened = co_await navigator_.open(std::move(page));
    if (opened) co_await navigator_.closed(QString::fromLatin1(OrderTipsRouteArgs::kRoute));
  }
  // Hands the order over in one of two forms. A closed order travels whole, as JSON with its
  // object id; an open one travels as its guest count and its local lines. As with the tips, the
  // task lasts until the page has closed.
  QCoro::Task<> openOrder(OrderRoute route) override {
    OrderRouteArgs args;
    args.navigateTo = route.navigateTo;
    args.dOrderType = route.dOrder.order_type;
    if (route.isClosed) {
      args.isClosed = true;
      args.dOrder = route.dOrder.toJson();
      args.objectId = route.dOrder.objectid;
    } else {
      args.numberOfGuests = static_cast<int>(route.dOrder.guestcount);
      Json lines = Json::array();
      // With their ids, so that voids and modifiers find their lines.
      for (const TOrder& line : route.localTOrders) lines.push_back(line.toJsonWithID());
      args.localTOrders = std::move(lines);
    }
    PageRouteInfo page(routeTo(std::move(args)));
    const bool opened = co_await navigator_.open(std::move(page));
    if (opened) co_await navigator_.closed(QString::fromLatin1(OrderRouteArgs::kRoute));
  }
  // The picker is an optional link of the shell; without it the call completes and changes
  // nothing.
  QCoro::Task<> pickEmployee(DOrder header) override {
    if (links_.pickEmployee) co_await links_.pickEmployee(std::move(header));
  }
  // The tables page sits on the stack above the list: it is left once the
  // stack is back below it (the transfer goes back to the list, the page's
  // back arrow to the tables).
  QCoro::Task<> openTransferTables() override {
    // The depth has to be taken before the page opens, or it would count the tables page itself.
    // With two pages on the stack, opening makes three, and the loop waits until two or fewer
    // remain. It tests again after each change, because pages pushed above the tables also change
    // the stack.
    const qsizetype below = links_.stackNames().size();
    TablesRouteArgs args;
    args.isTransferCheck = true;
    if (!co_await navigator_.open(routeTo(std::move(args)))) co_return;
    while (links_.stackNames().size() > below) co_await links_.stackChanged();
  }
  // Replaces the whole stack, so the list is gone afterwards and there is no page to go back to.
  void pushToTableService() override { navigator_.replaceAll(TablesRouteArgs{}); }

 protected:
  // Protected rather than private because the derived view reads the links for its reason picker.
  ScreenPorts& ports_;
  OrderListShellLinks links_;

 private:
  Navigator& navigator_;
  std::shared_ptr<CheckoutTerminal> terminal_;
};

// The second edition's lists ask their void reason in its own picker.
class QuendaOrderFunctionsView : public NavigatorOrderFunctionsView {
 public:
  using NavigatorOrderFunctionsView::NavigatorOrderFunctionsView;

  // Null stands both for a shell without a picker and for a picker left without a choice, as far
  // as the link reports that as empty.
  QCoro::Task<std::optional<QString>> pickVoidReason() override {
    if (!links_.pickReason) co_return std::nullopt;
    co_return co_await links_.pickReason(ReasonType::voided);
  }
};

}  // namespace

// Builds a new repository at each call from the use cases the ports hand out. Tips, rights and the
// signed-in employee are passed as functions, not values, so a repository that lives as long as
// its list still follows later changes.
std::shared_ptr<OrderListRepository> makeOrderListRepository(ScreenPorts& ports) {
  OrderListRepository::Services s;
  s.remoteOrders = ports.use<GetRemoteOrders>();
  s.objects = ports.use<GetLocalObjects>();
  s.paymentTypes = ports.use<TypesOfPaymentsOperations>();
  s.clients = ports.use<GetLocalClients>();
  s.orderCounts = ports.use<GetOrderTypeCount>();
  s.fiscal = ports.use<GetLocalFiscalization>();
  // Captured by value below, so the stored function keeps the use case alive for as long as the
  // repository holds it.
  std::shared_ptr<GetLocalEmployees> employees = ports.use<GetLocalEmployees>();
  s.employees = [employees]() -> QCoro::Task<std::vector<SEmployee>> {
    std::vector<SEmployee> live = co_await employees->handle(QStringLiteral("mark_deleted = 0"));
    co_return live;
  };
  s.preference = orderListPreference;
  // Nobody signed in is passed on as nullopt here, whereas the screen's own signedInEmployeeId
  // turns it into an empty string.
  s.signedInEmployeeId = [&ports]() -> std::optional<QString> {
    const std::optional<SEmployee> employee = orderListSignedIn(ports);
    if (!employee) return std::nullopt;
    return employee->id;
  };
  s.edition = ports.editionLookup();
  s.tipsInUse = [&ports] { return ports.settings().tips.tipsEnabled(); };
  // Seeing and changing other employees' orders are two separate grants, read at each call.
  s.mayViewOthers = [] { return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view; };
  s.mayEditOthers = [] { return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.edit; };
  std::shared_ptr<RemoveOperations> remove = ports.use<RemoveOperations>();
  // The header and the lines are taken by reference across the wait, so the caller must keep both
  // alive and in place until the task completes. The reason and the options are owned by the
  // coroutine.
  s.removeDOrder = [remove](DOrder& header, std::vector<TOrder>& lines, QString reason,
                            RemoveDOrderOptions options) -> QCoro::Task<> {
    co_await remove->removeDOrder(header, lines, std::move(reason), std::move(options));
  };
  std::shared_ptr<OrderKitchenTicket> kitchen = ports.use<OrderKitchenTicket>();
  s.printKitchen = [kitchen](QString orderId) -> QCoro::Task<> {
    co_await kitchen->handle(std::move(orderId));
  };
  s.updateRemoteOrder = ports.use<UpdateRemoteOrder>();
  s.reasons = ports.use<OrderReasonsWriter>();
  return std::make_shared<OrderListRepository>(std::move(s));
}

// Makes a list machine with a repository of its own, so two lists share neither. The navigator may
// be null: the machine then works as usual but its request to open an order does nothing, which is
// how the deletion pages use it.
std::shared_ptr<OrderListBloc> makeOrderListBloc(ScreenPorts& ports, Navigator* navigator) {
  OrderListBloc::Services b;
  b.repository = makeOrderListRepository(ports);
  b.edition = ports.editionLookup();
  b.tipsInUse = [&ports] { return ports.settings().tips.tipsEnabled(); };
  b.currentEmployee = [&ports] { return orderListSignedIn(ports); };
  b.openOrder = [navigator](OrderListOpenOrder open) {
    if (!navigator) return;
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::orderList;
    args.dOrderType = open.dOrder.order_type;
    args.dOrder = open.dOrder.toJson();
    args.objectId = open.objectId;
    navigator->push(std::move(args));
  };
  return std::make_shared<OrderListBloc>(std::move(b));
}

// Fills three factories: for the list, the order detail and the deletion pages. Their order
// matters, because the detail factory copies the struct as it stands and calls the list factory
// from that copy. The terminal may be null and is checked where it is run.
OrderListScreensServices orderListScreensServices(ScreenPorts& ports,
                                                  std::shared_ptr<CheckoutTerminal> terminal,
                                                  OrderListShellLinks links) {
  OrderListScreensServices services;
  services.listScreen = [&ports, links, terminal] {
    Navigator* navigator = &ports.navigator();
    OrderListScreenServices s;
    s.makeBloc = [&ports, navigator] { return makeOrderListBloc(ports, navigator); };
    s.edition = ports.editionLookup();
    s.clock = std::make_shared<OrderListProcessClock>();
    s.navigator = navigator;
    s.dialogHost = ports.dialogHostLookup();
    s.drawer = ports.sideDrawer();
    // Change notices are optional, so the ports are asked first and the pointer stays null without
    // them. The screen gets a bare pointer and does not share in the ownership.
    if (ports.offers<ChangeStreams>()) s.changes = ports.use<ChangeStreams>().get();
    // The ports own the PIN port. The empty deleter lets it pass where a shared_ptr is expected
    // without being destroyed when the last copy goes, but it does not extend its life either.
    s.accessPin = std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
    // Makes a new OrderFunctions with a new view at each call. The PIN port is captured on its
    // own, because s is a local that is moved out when the factory returns.
    s.functions = [&ports, links, terminal, accessPin = s.accessPin] {
      OrderFunctions::Services f;
      f.accessPin = accessPin;
      f.view = std::make_shared<NavigatorOrderFunctionsView>(ports, links, terminal);
      f.transfer = ports.machine<TransferOrderBloc>().get();
      f.reasons = ports.use<OrderReasonsWriter>();
      // These identifiers are read when asked for, so a changed preference counts at once. An
      // unset one gives an empty string, without the fallback that orderListCardType has.
      f.cashTypeId = [] { return orderListPreference(QStringLiteral("cashid")).value_or(QString()); };
      f.cardTypeId = [] { return orderListPreference(QStringLiteral("slipid")).value_or(QString()); };
      f.edition = ports.editionLookup();
      std::shared_ptr<GetRemoteOrder> read = ports.use<GetRemoteOrder>();
      f.readOrder = [read](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
        RemoteOrderRead got = co_await read->handle(std::move(orderId));
        // A failed read is thrown, so that it is not taken for an order that was not found. The
        // detail page's readOrder below reports the same failure as nullopt instead.
        if (got.failed()) throw std::runtime_error(got.failure->toStdString());
        co_return got.order;
      };
      return std::make_shared<OrderFunctions>(std::move(f));
    };
    s.signedInEmployeeId = [&ports] {
      const std::optional<SEmployee> employee = orderListSignedIn(ports);
      return employee ? employee->id : QString();
    };
    s.cardTypeId = orderListCardType;
    s.tipsInUse = [&ports] { return ports.settings().tips.tipsEnabled(); };
    std::shared_ptr<GetRemoteBatch> batch = ports.use<GetRemoteBatch>();
    s.batchOpen = [batch](TOrderPriceType payment) -> QCoro::Task<bool> {
      const bool open = co_await batch->checkBatchOpenedForPriceType(std::move(payment));
      co_return open;
    };
    s.reprint = [&ports](QString orderId) -> QCoro::Task<> {
      ReceiptPaymentArgs args;
      args.orderId = std::move(orderId);
      args.printEachPayment = true;
      args.isCopy = true;
      // The receipt is held in a local so that it stays alive until handle() has finished. The
      // same goes for reprintBill.
      std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
      co_await receipt->handle();
    };
    // Builds the void request from the order, the payment and the note, with the cash type read at
    // that moment, and then waits for the terminal flow. Without a terminal the request is dropped
    // and the task completes.
    s.voidPayment = [terminal](AOrder order, TOrderPriceType payment, QString note) -> QCoro::Task<> {
      const PaymentTypeChoice types{orderListPreference(QStringLiteral("cashid")).value_or(QString())};
      PaymentRequests::For target{std::move(order), std::nullopt, NavigateTo::orderList, true};
      TerminalPaymentInfo info =
          PaymentRequests::voidPayment(std::move(target), payment, types, std::move(note));
      if (terminal) co_await terminal->run(std::move(info), false);
    };
    s.snack = [&ports](QString text) { ports.showSnackBar(text, 1000); };
    s.timePattern = [&ports] { return ports.settings().timeFormat.timeFormat(); };
    s.datePattern = [&ports] { return ports.settings().dateFormat.dateFormat(); };
    // Only this one link is captured. It is called without a check, so the shell has to supply it,
    // unlike the optional picker links.
    s.stackDepth = [stackNames = links.stackNames] { return static_cast<int>(stackNames().size()); };
    // The index counts from the bottom of the stack, the same way orderListUnderCheckout counts.
    // With three pages and the list in the middle, the depth is 3 and the position 1. If the list
    // is on the stack twice, the upper one counts.
    s.listPosition = [stackNames = links.stackNames] {
      return static_cast<int>(stackNames().lastIndexOf(QString::fromLatin1(OrderListRouteArgs::kRoute)));
    };
    s.locale = [] { return AppLocalizations::instance().language(); };
    s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    // Differs from the view that functions builds only in how the void reason is asked.
    s.quendaViews = [&ports, links, terminal]() -> std::shared_ptr<OrderFunctionsView> {
      return std::make_shared<QuendaOrderFunctionsView>(ports, links, terminal);
    };
    // The package's version; a desktop build without one shows the build's.
    s.appVersion = [appVersion = links.appVersion] {
      const QString version = appVersion ? appVersion() : QString();
      return version.isEmpty() ? BuildUtils::buildVersion() : version;
    };
    // Does what reprint does, but marks the receipt as a bill and leaves it to the caller whether
    // each payment is printed separately.
    s.reprintBill = [&ports](QString orderId, bool eachPayment) -> QCoro::Task<> {
      ReceiptPaymentArgs args;
      args.orderId = std::move(orderId);
      args.printEachPayment = eachPayment;
      args.isCopy = true;
      args.isBill = true;
      std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
      co_await receipt->handle();
    };
    s.vantor = [&ports, stopDeliveryTimer = links.stopDeliveryTimer, popToPin = links.popToPin,
                onForeground = links.onForeground] {
      VantorOrderListServices v;
      v.dialogHost = ports.dialogHostLookup();
      v.clock = std::make_shared<OrderListProcessClock>();
      // The delivery timer is stopped before the return to the PIN page begins, so it is no longer
      // running while the user changes. The timer link is optional.
      v.switchUser = [stopDeliveryTimer, popToPin] {
        if (stopDeliveryTimer) stopDeliveryTimer();
        spawnGuarded(popToPin, lcDisplayOrderList(), QStringLiteral("OrderListVantorScreen"),
                     QStringLiteral("switchUser"));
      };
      v.foreground = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
      v.onForeground = onForeground;
      // The patterns and the language are read once, when these services are built. A changed
      // setting therefore reaches this layout at the next building, while timePattern and
      // datePattern of the list screen look it up at each call.
      const SettingHolders holders = ports.settings();
      v.datePattern = holders.dateFormat.dateFormat();
      v.timePattern = holders.timeFormat.timeFormat();
      v.locale = AppLocalizations::instance().language();
      return v;
    };
    return s;
  };
  // The captured copy of services is taken at this line, so listScreen must already be set. What
  // is assigned further down, such as deletion and kept, is not in the copy.
  services.detail = [&ports, services] {
    // Builds a full set of list services at each opening and picks from it, so both pages share
    // the same behaviour for voiding, reprinting and formatting. A change to one of those list
    // entries changes the detail page too.
    const OrderListScreenServices list = services.listScreen();
    DravonOrderDetailServices s;
    s.engine = [&ports] { return ports.machine<NewOrderCheckoutBloc>(); };
    s.navigator = list.navigator;
    s.dialogHost = list.dialogHost;
    s.accessPin = list.accessPin;
    s.functions = list.functions;
    s.tipsInUse = list.tipsInUse;
    s.signedInEmployeeId = list.signedInEmployeeId;
    s.formatPrice = list.formatPrice;
    s.timePattern = list.timePattern;
    s.datePattern = list.datePattern;
    s.locale = list.locale;
    s.reprint = list.reprint;
    s.snack = list.snack;
    // The terminal flow is waited for: the next payment is voided only once
    // this one's flow has returned.
    s.voidPayment = list.voidPayment;
    s.readOrder = [&ports](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
      RemoteOrderRead got = co_await ports.use<GetRemoteOrder>()->handle(std::move(orderId));
      // The failure's text is dropped here; the detail page learns only that there is no order.
      if (got.failed()) co_return std::nullopt;
      co_return got.order;
    };
    // The drawer's machine is looked up in the device scope at the moment of the update, not when
    // the page opens.
    s.drawerOrderUpdated = [&ports](double total) {
      ports.machine<DrawerOrderBloc>(ScreenPorts::Scope::device)->add(DrawerOrderUpdated{total});
    };
    return s;
  };
  // Serves both clean-up pages, the marking and the purge; each opening gets its own set of
  // services.
  services.deletion = [&ports] {
    Navigator* navigator = &ports.navigator();
    OrderListDeletionServices s;
    s.repository = [&ports] {
      OrderListDeleteRepository::Services r;
      r.remoteOrders = ports.use<GetRemoteOrders>();
      r.orders = ports.use<OrdersRepository>();
      r.paymentTypes = ports.use<TypesOfPaymentsOperations>();
      r.objects = ports.use<GetLocalObjects>();
      r.employee = ports.use<GetLocalEmployee>();
      r.clients = ports.use<GetLocalClients>();
      r.preference = orderListPreference;
      return std::make_shared<OrderListDeleteRepository>(std::move(r));
    };
    // Passing no navigator means that this list cannot open an order from a clean-up page.
    s.makeBloc = [&ports] { return makeOrderListBloc(ports, nullptr); };
    s.clock = std::make_shared<OrderListProcessClock>();
    s.navigator = navigator;
    s.dialogHost = ports.dialogHostLookup();
    s.accessPin = std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
    // The flag only selects the kind of snack bar: success, or refusal when it is false.
    s.snack = [&ports](QString text, bool success) {
      ports.showSnackBar(text, 1000,
                         success ? ScreenPorts::SnackKind::success : ScreenPorts::SnackKind::refusal);
    };
    s.timePattern = [&ports] { return ports.settings().timeFormat.timeFormat(); };
    s.locale = [] { return AppLocalizations::instance().language(); };
    return s;
  };
  // Sharing the shell's holder lets the shell see the covered machine and its position, which
  // orderListUnderCheckout needs. When it is null, registerOrderListScreens makes its own.
  services.kept = links.covered;
  return services;
}

// The entry for the shell. The registered routes go on using ports by reference, so it must live
// as long as they can be opened.
void registerOrderListScreens(ScreenRoutes& routes, ScreenPorts& ports,
                              std::shared_ptr<CheckoutTerminal> terminal, OrderListShellLinks links) {
  registerOrderListScreens(routes, orderListScreensServices(ports, std::move(terminal), std::move(links)));
}

// Offers the order actions' payment flows outside the list, with back passed on as the place to
// return to. The OrderFunctions come from a factory set up like the one of the list screen, but
// over the Quenda view, so a void can ask for its reason in the picker.
std::shared_ptr<TransactionPaymentFlows> makeTransactionPaymentFlows(ScreenPorts& ports,
                                                                     std::shared_ptr<CheckoutTerminal> terminal,
                                                                     OrderListShellLinks links, NavigateTo back) {
  return orderFunctionsPaymentFlows([&ports, links, terminal] {
    OrderFunctions::Services f;
    f.accessPin = std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
    f.view = std::make_shared<QuendaOrderFunctionsView>(ports, links, terminal);
    f.transfer = ports.machine<TransferOrderBloc>().get();
    f.reasons = ports.use<OrderReasonsWriter>();
    f.cashTypeId = [] { return orderListPreference(QStringLiteral("cashid")).value_or(QString()); };
    f.cardTypeId = [] { return orderListPreference(QStringLiteral("slipid")).value_or(QString()); };
    f.edition = ports.editionLookup();
    std::shared_ptr<GetRemoteOrder> read = ports.use<GetRemoteOrder>();
    f.readOrder = [read](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
      RemoteOrderRead got = co_await read->handle(std::move(orderId));
      if (got.failed()) throw std::runtime_error(got.failure->toStdString());
      co_return got.order;
    };
    return std::make_shared<OrderFunctions>(std::move(f));
  }, back);
}
