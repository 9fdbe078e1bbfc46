/*
 * Assembles what the order list, its payment detail and its deletion screen need from the
 * terminal. The screens' services are made of callbacks, which read settings, rights and
 * preferences when they are called, so most changes show without a rebuild. Actions on an order
 * run through OrderFunctions, which opens dialogs and pages by way of the view classes here; those
 * wait for a dialog or page to close before they hand back a result. The detail takes its services
 * from the list's, so the list's factory has to be set first. The router is held by address and
 * must outlive what is built here.
 */
#include "app/screens/order_list_services.h"

#include <QGuiApplication>

#include <qcoro/qcorosignal.h>

#include "app/gui/interface_state.h"
#include "app/navigation/navigation_utils.h"
#include "core/async/guarded.h"
#include "display/order_list/order_list_logging.h"
#include "app/gui/shell_dialog_host.h"
#include "app/registry/app_settings.h"
#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/screens/checkout_action_ports.h"
#include "app/startup/old_platform_info.h"
#include "app/state/bloc_utils.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/orders_repository.h"
#include "display/order_list/order_functions.h"
#include "display/table_service/transfer_order_bloc.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/remove_operations.h"
#include "domain/payment/checkout_terminal.h"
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
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"

namespace {

// The process clock as it stands at each call, so that an installed clock
// (a test's) is the one the list reads.
class OrderListProcessClock : public Clock {
 public:
  // The installed clock is looked up at each call and never stored, so replacing it also reaches
  // screens that already hold this object.
  QDateTime now() const override { return Clock::instance().now(); }
  qint64 nowMicros() const override { return Clock::instance().nowMicros(); }
  QCoro::Task<> sleep(qint64 ms) override { return Clock::instance().sleep(ms); }
};

std::optional<QString> orderListPreference(const QString& key) { return SharedDB::instance().read(key); }

// Gives nullopt when the employee row is no object or is an empty one, so an absent sign-in never
// becomes an SEmployee with blank fields.
std::optional<SEmployee> orderListSignedIn() {
  const Json& row = EmployeeUtils::instance().employee();
  if (!row.is_object() || row.empty()) return std::nullopt;
  return SEmployee::fromJson(row);
}

// An absent preference and an empty one both give "1"; a stored "7" gives "7".
QString orderListCardType() {
  const QString slip = orderListPreference(QStringLiteral("slipid")).value_or(QString());
  return slip.isEmpty() ? QStringLiteral("1") : slip;
}

// Shows `dialog` on the shell's host until it closes; false when no window
// could show it.
QCoro::Task<bool> orderFunctionsShown(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = ShellDialogHost::current();
  // A missing host and a host that refuses the dialog are treated alike: the warning is logged and
  // the caller gets false.
  if (!host || !host->raise(dialog)) {
    qCWarning(lcDisplayOrderList) << "no window for a dialog of the order actions";
    co_return false;
  }
  // A dialog that has closed by now will not send `closed` again, and waiting for it would never
  // end, hence the test first.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return true;
}

// What the order actions open, on the shell's navigator and dialog host:
// the edition's alerts, questions and refund amount, the terminal flow
// (waited for), the tips, the order screen, the waiter picker and the
// tables choosing a transfer's target.
class NavigatorOrderFunctionsView : public OrderFunctionsView {
 public:
  // The view keeps references to the router and its navigator, so it must not outlive them; the
  // terminal is shared and may be null.
  NavigatorOrderFunctionsView(AppRouter& router, std::shared_ptr<CheckoutTerminal> terminal)
      : router_(router), navigator_(router.navigator()), terminal_(std::move(terminal)) {}

  // This view has no picker of its own and reports no reason; the derived view below replaces the
  // method.
  QCoro::Task<std::optional<QString>> pickVoidReason() override { co_return std::nullopt; }
  QCoro::Task<std::optional<double>> enterRefundAmount() override {
    // The amount sits on the heap because both the dialog's callback and this coroutine hold it,
    // whichever of them ends last.
    auto entered = std::make_shared<std::optional<double>>();
    auto dialog = std::make_shared<QuendaAmountDialog>(
        AppLocalizations::instance().text(u"orderFunctionsRefundAmountTitle"),
        AppLocalizations::instance().text(u"orderFunctionsRefundAmountHint"),
        [entered](double amount) { *entered = amount; });
    // The result can be ignored: when no window shows the dialog, `entered` is still empty and the
    // caller gets nullopt, the same as after closing it without an amount.
    co_await orderFunctionsShown(dialog);
    co_return *entered;
  }
  // Raises the alert and finishes without waiting for it to close, unlike `confirm`, so the caller
  // goes on while the alert is still shown.
  QCoro::Task<> alert(QString title, QString text, QString button) override {
    if (KitDialogHost* host = ShellDialogHost::current())
      host->raise(std::make_shared<KitAlertDialog>(title, text, button, false));
    co_return;
  }
  // The second edition's alert: the dismissal first, then the acceptance;
  // a question without text shows its title alone.
  QCoro::Task<bool> confirm(QString title, QString text, QString dismiss, QString accept) override {
    // Starts as false, so any way of closing other than the accepting action counts as a refusal.
    auto accepted = std::make_shared<bool>(false);
    QList<NewQuendaDialog::Action> actions{NewQuendaDialog::closing(std::move(dismiss)),
                                           {std::move(accept), [accepted](NewQuendaDialog& dialog) {
                                              *accepted = true;
                                              // The flag is set before the close, since closing
                                              // wakes the coroutine that reads it.
                                              dialog.close();
                                            }}};
    auto dialog = std::make_shared<NewQuendaDialog>(
        std::move(title), text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text)),
        std::move(actions), true);
    // A question that could not be shown counts as refused, so no action goes ahead unasked.
    if (!co_await orderFunctionsShown(dialog)) co_return false;
    co_return *accepted;
  }
  // Returns once the flow has ended, or at once when there is no terminal.
  QCoro::Task<> startTerminal(TerminalPaymentInfo info) override {
    if (terminal_) co_await terminal_->run(std::move(info), false);
  }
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
    // The wait has two steps: `open` tells whether the page came up, and `closed` ends when that
    // route is left. A page that did not open is not waited for, as its closing would never come.
    const bool opened = co_await navigator_.open(std::move(page));
    if (opened) co_await navigator_.closed(QString::fromLatin1(OrderTipsRouteArgs::kRoute));
  }
  // Opens the order page in one of two forms. A closed order travels whole as JSON with its table;
  // an open one takes just its type, guest count and local lines.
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
      // Starting from an array keeps the form the same for an order without lines, which gives []
      // and not null.
      Json lines = Json::array();
      for (const TOrder& line : route.localTOrders) lines.push_back(line.toJson());
      args.localTOrders = std::move(lines);
    }
    PageRouteInfo page(routeTo(std::move(args)));
    const bool opened = co_await navigator_.open(std::move(page));
    if (opened) co_await navigator_.closed(QString::fromLatin1(OrderRouteArgs::kRoute));
  }
  QCoro::Task<> pickEmployee(DOrder header) override { co_await shellEmployeePicker(std::move(header)); }
  // The tables page sits on the stack above the list: it is left once the
  // stack is back below it (the transfer goes back to the list, the page's
  // back arrow to the tables).
  QCoro::Task<> openTransferTables() override {
    // The depth is taken before the page opens, as the mark to return to. With 2 names on the
    // stack, the tables make it 3, and the wait goes on until the size is 2 or less.
    const qsizetype below = router_.stackNames().size();
    TablesRouteArgs args;
    args.isTransferCheck = true;
    // If the tables do not open, the stack has not grown for this page and there is nothing to
    // wait for. Otherwise the size is tested again after each change of the router, so pages
    // opened above the tables do not end the wait.
    if (!co_await navigator_.open(routeTo(std::move(args)))) co_return;
    while (router_.stackNames().size() > below) co_await qCoro(&router_, &AppRouter::changed);
  }
  // Replaces the whole stack, so the list is not left underneath to go back to.
  void pushToTableService() override { navigator_.replaceAll(TablesRouteArgs{}); }

 private:
  AppRouter& router_;
  Navigator& navigator_;
  std::shared_ptr<CheckoutTerminal> terminal_;
};

// The second edition's lists ask their void reason in its own picker.
class QuendaOrderFunctionsView : public NavigatorOrderFunctionsView {
 public:
  using NavigatorOrderFunctionsView::NavigatorOrderFunctionsView;

  // The one method that differs from the base view; the caller waits until the picker returns, and
  // an empty result means no reason was given.
  QCoro::Task<std::optional<QString>> pickVoidReason() override {
    co_return co_await quendaReasonPicker(ReasonType::voided);
  }
};

}  // namespace

// Gathers the list's data sources and order changes into one repository. The use cases are fetched
// here, so they must be registered already, while the callbacks for preferences, rights and tips
// read the current value at each call.
std::shared_ptr<OrderListRepository> makeOrderListRepository(ServiceRegistry& registry) {
  OrderListRepository::Services s;
  s.remoteOrders = registry.get<GetRemoteOrders>();
  s.objects = registry.get<GetLocalObjects>();
  s.paymentTypes = registry.get<TypesOfPaymentsOperations>();
  s.clients = registry.get<GetLocalClients>();
  s.orderCounts = registry.get<GetOrderTypeCount>();
  s.fiscal = registry.get<GetLocalFiscalization>();
  std::shared_ptr<GetLocalEmployees> employees = registry.get<GetLocalEmployees>();
  s.employees = [employees]() -> QCoro::Task<std::vector<SEmployee>> {
    // The filter leaves out employees marked as deleted, so the list's names come from the others
    // alone.
    std::vector<SEmployee> live = co_await employees->handle(QStringLiteral("mark_deleted = 0"));
    co_return live;
  };
  s.preference = orderListPreference;
  // Gives nullopt when nobody is signed in, where the list screen's callback of the same name
  // gives an empty string.
  s.signedInEmployeeId = []() -> std::optional<QString> {
    const std::optional<SEmployee> employee = orderListSignedIn();
    if (!employee) return std::nullopt;
    return employee->id;
  };
  s.edition = InterfaceState::shownEdition;
  s.tipsInUse = [] { return AppSettings::tips().tipsEnabled(); };
  s.mayViewOthers = [] { return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view; };
  s.mayEditOthers = [] { return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.edit; };
  std::shared_ptr<RemoveOperations> remove = registry.get<RemoveOperations>();
  // The header and lines pass by reference through to the removal, so the caller must keep both
  // alive until the task has ended, and sees what the removal changes in them.
  s.removeDOrder = [remove](DOrder& header, std::vector<TOrder>& lines, QString reason,
                            RemoveDOrderOptions options) -> QCoro::Task<> {
    co_await remove->removeDOrder(header, lines, std::move(reason), std::move(options));
  };
  std::shared_ptr<OrderKitchenTicket> kitchen = registry.get<OrderKitchenTicket>();
  s.printKitchen = [kitchen](QString orderId) -> QCoro::Task<> { co_await kitchen->handle(std::move(orderId)); };
  s.updateRemoteOrder = registry.get<UpdateRemoteOrder>();
  s.reasons = registry.get<OrderReasonsWriter>();
  return std::make_shared<OrderListRepository>(std::move(s));
}

// Makes a new machine with a repository of its own at each call. `navigator` may be null for a
// screen that must not open orders, such as the deletion screen.
std::shared_ptr<OrderListBloc> makeOrderListBloc(ServiceRegistry& registry, Navigator* navigator) {
  OrderListBloc::Services b;
  b.repository = makeOrderListRepository(registry);
  b.edition = InterfaceState::shownEdition;
  b.tipsInUse = [] { return AppSettings::tips().tipsEnabled(); };
  b.currentEmployee = orderListSignedIn;
  b.openOrder = [navigator](OrderListOpenOrder open) {
    // The callback is set in either case, and without a navigator a request to open an order does
    // nothing.
    if (!navigator) return;
    OrderRouteArgs args;
    // Tells the order page to lead back to the list when it is done.
    args.navigateTo = NavigateTo::orderList;
    args.dOrderType = open.dOrder.order_type;
    args.dOrder = open.dOrder.toJson();
    args.objectId = open.objectId;
    navigator->push(std::move(args));
  };
  return std::make_shared<OrderListBloc>(std::move(b));
}

OrderListScreensServices orderListScreensServices(ServiceRegistry& registry, AppRouter& router,
                                                  std::shared_ptr<CheckoutTerminal> terminal) {
  // The callbacks below outlive this call, so they capture this pointer by value and not the
  // reference parameter.
  AppRouter* shown = &router;
  OrderListScreensServices services;
  // Each call builds a fresh set of services, with its own clock object, around the shared router,
  // registry and terminal.
  services.listScreen = [&registry, shown, terminal] {
    Navigator* navigator = &shown->navigator();
    OrderListScreenServices s;
    s.makeBloc = [&registry, navigator] { return makeOrderListBloc(registry, navigator); };
    s.edition = InterfaceState::shownEdition;
    s.clock = std::make_shared<OrderListProcessClock>();
    s.navigator = navigator;
    s.dialogHost = &ShellDialogHost::current;
    // The drawer is optional: the screen gets null where none is registered, and does not own the
    // pointer otherwise.
    s.drawer = registry.isRegistered<SideDrawer>() ? registry.get<SideDrawer>().get() : nullptr;
    // The deleter does nothing because the object is a singleton; the default one would delete it
    // when the last screen lets go.
    s.accessPin = std::shared_ptr<AccessPinPort>(&AccessPinUtils::instance(), [](AccessPinPort*) {});
    // The PIN port is copied into the capture by name, so that the callback does not hold `s`, the
    // object it is stored in. Each call makes new OrderFunctions with a new view.
    s.functions = [&registry, shown, terminal, accessPin = s.accessPin] {
      OrderFunctions::Services f;
      f.accessPin = accessPin;
      f.view = std::make_shared<NavigatorOrderFunctionsView>(*shown, terminal);
      f.transfer = BlocUtils::field<TransferOrderBloc>().get();
      f.reasons = registry.get<OrderReasonsWriter>();
      // An unset id gives an empty string for cash and for card here, while the list's own card
      // type falls back to "1".
      f.cashTypeId = [] { return orderListPreference(QStringLiteral("cashid")).value_or(QString()); };
      f.cardTypeId = [] { return orderListPreference(QStringLiteral("slipid")).value_or(QString()); };
      f.edition = InterfaceState::shownEdition;
      std::shared_ptr<GetRemoteOrder> read = registry.get<GetRemoteOrder>();
      f.readOrder = [read](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
        RemoteOrderRead got = co_await read->handle(std::move(orderId));
        // A failed read is thrown, so the order action that asked is cut short; the detail's
        // `readOrder` gives nullopt for the same failure.
        if (got.failed()) throw std::runtime_error(got.failure->toStdString());
        co_return got.order;
      };
      return std::make_shared<OrderFunctions>(std::move(f));
    };
    s.signedInEmployeeId = [] {
      const std::optional<SEmployee> employee = orderListSignedIn();
      return employee ? employee->id : QString();
    };
    s.cardTypeId = orderListCardType;
    s.tipsInUse = [] { return AppSettings::tips().tipsEnabled(); };
    // The use case is fetched once and shared with the callback, which keeps it alive.
    std::shared_ptr<GetRemoteBatch> batch = registry.get<GetRemoteBatch>();
    s.batchOpen = [batch](TOrderPriceType payment) -> QCoro::Task<bool> {
      const bool open = co_await batch->checkBatchOpenedForPriceType(std::move(payment));
      co_return open;
    };
    // Prints a copy of the receipt with each payment, and returns when the printing task has
    // ended. A new ReceiptPayment is made for each call, as its arguments belong to one order.
    s.reprint = [&registry](QString orderId) -> QCoro::Task<> {
      ReceiptPaymentArgs args;
      args.orderId = std::move(orderId);
      args.printEachPayment = true;
      args.isCopy = true;
      std::shared_ptr<ReceiptPayment> receipt = registry.get<ReceiptPaymentFactory>()->make(args);
      co_await receipt->handle();
    };
    // Voids one payment by running the terminal flow with `isVoid` set. Absent values become
    // neutral ones: no price type gives an empty id and no sum gives 0.
    s.voidPayment = [terminal](AOrder order, TOrderPriceType payment, QString note) -> QCoro::Task<> {
      TerminalPaymentInfo info;
      info.pricetypeid = payment.pricetypeid.value_or(QString());
      info.amount = payment.sum.value_or(0);
      info.tipAmount = payment.tip_amount;
      info.tipId = payment.tip_id;
      info.paymentId = payment.id;
      info.paymentData = payment.payment_data;
      info.aOrderReference = std::move(order);
      info.isVoid = true;
      // The empty test matters when neither id is known: "" equals "", and the payment would pass
      // for cash. With the cash id "3", a payment of type "3" is cash and one of type "4" is not.
      const QString cash = orderListPreference(QStringLiteral("cashid")).value_or(QString());
      info.isCash = !cash.isEmpty() && info.pricetypeid == cash;
      info.withTips = true;
      info.reopenOrder = true;
      info.last = true;
      info.note = std::move(note);
      info.navigateTo = NavigateTo::orderList;
      // Without a terminal the call ends here and nothing is voided.
      if (terminal) co_await terminal->run(std::move(info), false);
    };
    s.snack = [](QString text) {
      if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, 1000);
    };
    s.timePattern = [] { return AppSettings::timeFormat().timeFormat(); };
    s.datePattern = [] { return AppSettings::dateFormat().dateFormat(); };
    // Depth and position are read from the same stack. With the names tables, list, detail the
    // depth is 3 and the list's position is 1; a list on top has position depth - 1, and one not
    // on the stack gives -1.
    s.stackDepth = [shown] { return static_cast<int>(shown->stackNames().size()); };
    s.listPosition = [shown] {
      return static_cast<int>(shown->stackNames().lastIndexOf(QString::fromLatin1(OrderListRouteArgs::kRoute)));
    };
    s.locale = [] { return AppLocalizations::instance().language(); };
    s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    // Gives the view that asks for a void reason in a picker; otherwise it behaves as the one
    // `functions` uses.
    s.quendaViews = [shown, terminal]() -> std::shared_ptr<OrderFunctionsView> {
      return std::make_shared<QuendaOrderFunctionsView>(*shown, terminal);
    };
    // The package's version; a desktop build without one shows the build's.
    s.appVersion = [&registry] {
      // The registration is tested first, so a missing platform object leads to the build's
      // version just as an empty version text does.
      const QString version =
          registry.isRegistered<OldPlatformInfo>() ? registry.get<OldPlatformInfo>()->version() : QString();
      return version.isEmpty() ? BuildUtils::buildVersion() : version;
    };
    // Differs from `reprint` in printing the bill, and in letting the caller choose whether each
    // payment is printed.
    s.reprintBill = [&registry](QString orderId, bool eachPayment) -> QCoro::Task<> {
      ReceiptPaymentArgs args;
      args.orderId = std::move(orderId);
      args.printEachPayment = eachPayment;
      args.isCopy = true;
      args.isBill = true;
      std::shared_ptr<ReceiptPayment> receipt = registry.get<ReceiptPaymentFactory>()->make(args);
      co_await receipt->handle();
    };
    // The patterns and the locale are plain values here, taken when this is called; a later change
    // of the settings needs another call to show.
    s.vantor = [shown] {
      VantorOrderListServices v;
      v.dialogHost = &ShellDialogHost::current;
      v.clock = std::make_shared<OrderListProcessClock>();
      v.switchUser = [shown] {
        // The hook is optional, so it is tested before use. It runs before the switch begins, so
        // the delivery timer is asked to stop before the pages are left.
        if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
        // The switch is spawned and runs on after this callback returns, with errors reported
        // under the names given.
        spawnGuarded([shown] { return NavigationUtils::popToAuthPin(*shown); }, lcDisplayOrderList(),
                     QStringLiteral("OrderListVantorScreen"), QStringLiteral("switchUser"));
      };
      v.foreground = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
      v.datePattern = AppSettings::dateFormat().dateFormat();
      v.timePattern = AppSettings::timeFormat().timeFormat();
      v.locale = AppLocalizations::instance().language();
      return v;
    };
    return s;
  };
  // `services` is captured by copy at this point, so `listScreen` has to be assigned above; set
  // later, it would be empty in the copy. The copy also avoids a reference to a local that is gone
  // after the return.
  services.detail = [services, terminal] {
    // Builds a set of list services for this detail alone and copies parts of it, so both screens
    // format, print and void in the same way.
    const OrderListScreenServices list = services.listScreen();
    DravonOrderDetailServices s;
    // The checkout engine is looked up at each use, not held by the services.
    s.engine = [] { return BlocUtils::field<NewOrderCheckoutBloc>(); };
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
    s.readOrder = [](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
      RemoteOrderRead got = co_await ServiceRegistry::instance().get<GetRemoteOrder>()->handle(std::move(orderId));
      // The detail gets nullopt for a failed read, and so has to tell a missing order from a
      // loaded one itself.
      if (got.failed()) co_return std::nullopt;
      co_return got.order;
    };
    // The new total goes to the machine held for the device, and not to one of the signed-in
    // employee.
    s.drawerOrderUpdated = [](double total) {
      BlocUtils::field<DrawerOrderBloc>(BlocUtils::Scope::device)->add(DrawerOrderUpdated{total});
    };
    return s;
  };
  // Makes the services of the deletion screen, which has a delete repository beside an ordinary
  // list machine.
  services.deletion = [&registry, shown] {
    Navigator* navigator = &shown->navigator();
    OrderListDeletionServices s;
    // A new repository is made at each call, and the use cases it needs are fetched then, not when
    // the screen's services are built.
    s.repository = [&registry] {
      OrderListDeleteRepository::Services r;
      r.remoteOrders = registry.get<GetRemoteOrders>();
      r.orders = registry.get<OrdersRepository>();
      r.paymentTypes = registry.get<TypesOfPaymentsOperations>();
      r.objects = registry.get<GetLocalObjects>();
      r.employee = registry.get<GetLocalEmployee>();
      r.clients = registry.get<GetLocalClients>();
      r.preference = orderListPreference;
      return std::make_shared<OrderListDeleteRepository>(std::move(r));
    };
    // The null navigator turns off the opening of orders in the list machine used here.
    s.makeBloc = [&registry] { return makeOrderListBloc(registry, nullptr); };
    s.clock = std::make_shared<OrderListProcessClock>();
    s.navigator = navigator;
    s.dialogHost = &ShellDialogHost::current;
    s.accessPin = std::shared_ptr<AccessPinPort>(&AccessPinUtils::instance(), [](AccessPinPort*) {});
    // The flag picks the kind of message, so a refused deletion is told apart from a finished one;
    // both show for 1000 ms.
    s.snack = [](QString text, bool success) {
      if (AppDialogs* dialogs = AppDialogs::current()) {
        dialogs->showSnackBar(text, 1000, success ? AppDialogs::SnackKind::success : AppDialogs::SnackKind::refusal);
      }
    };
    s.timePattern = [] { return AppSettings::timeFormat().timeFormat(); };
    s.locale = [] { return AppLocalizations::instance().language(); };
    return s;
  };
  // The callbacks hold the registry by reference and the router by address, so both must live as
  // long as the returned services.
  return services;
}
