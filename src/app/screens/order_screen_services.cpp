/*
 * Builds the bundles of callbacks that connect the order page, its client, custom-dish and
 * stop-list dialogs, and a closed order's payments to the application's shared state. Most
 * callbacks look up machines, preferences and settings when they run, so a page that stays open
 * works with what is current at the tap. Order changes travel by event: a dialog or tile calls its
 * callback, which posts to the order machine. The registry and the router are captured by
 * reference or raw pointer, so both must outlive the returned bundles; the terminal is held by a
 * shared pointer instead.
 */
#include "app/screens/order_screen_services.h"

#include <QDate>

#include "app/gui/shell_dialog_host.h"
#include "app/rights/access_pin_utils.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/app_settings.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "app/rights/access_pin_utils.h"
#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/registry/register_report_services.h"
#include "app/screens/order_line_machines.h"
#include "app/screens/order_action_machines.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/formats/icu_date_format.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/money_settings.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/shifts_repository.h"
#include "data/sources/socket/socket_client.h"
#include "display/checkout/order_checkout_interface.h"
#include "display/order/order_logging.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_custom_item_dialogs.h"
#include "display/order/order_reasons_bloc.h"
#include "display/order/order_stop_list_sheet.h"
#include "display/order/stop_list_bloc.h"
#include "display/order/velmar_order_tile_ports.h"
#include "domain/navigation/side_drawer.h"
#include "domain/rights/application_rights.h"
#include "domain/order/order_bloc.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/reports/report_print.h"
#include "data/repositories/db_repository.h"

namespace {

// A key that was never stored reads as an empty string, so callers can't tell it from a stored
// empty value.
QString orderShellPreference(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

// Returns an empty string unless the reply is an object whose `data` is itself an object with an
// `id`. For example `{"data":{}}` and `{"data":null}` both give an empty string, which the shift
// opening below takes as failure. The type checks come before the lookups because a reply may be
// something other than an object.
QString orderShellShiftId(const Json& reply) {
  if (!reply.is_object()) return QString();
  const auto data = reply.find("data");
  if (data == reply.end() || !data->is_object() || !data->contains("id")) return QString();
  return json::textForm((*data)["id"]);
}

OrderItemsBloc::Services orderItemsMachine(ServiceRegistry& registry) {
  OrderItemsBloc::Services s;
  s.items = registry.get<SItemOperations>();
  s.menus = registry.get<GetLocalMenus>();
  s.stopList = registry.get<GetLocalStopList>();
  s.orderSettings = [] { return AppSettings::interfaceSettings().orderSettings(); };
  s.edition = mainEdition;
  // The order machine is looked up for each event rather than captured, so the items machine holds
  // no share of it.
  s.toOrder = [](OrderEvent event) { BlocUtils::field<OrderBloc>()->add(std::move(event)); };
  s.showNoItems = [] {
    // With no dialog service at hand the message is dropped silently; the caller gets no sign of
    // it.
    if (AppDialogs* dialogs = AppDialogs::current()) {
      dialogs->showMessage(AppLocalizations::instance().text(u"orderScreenErrorTitle"),
                           AppLocalizations::instance().text(u"orderOrderScreenOrderGoodsNoItems"));
    }
  };
  return s;
}

void orderShellSnack(const QString& text, int ms) {
  if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, ms);
}

std::shared_ptr<AccessPinPort> orderShellAccessPin() {
  // Aliasing an empty shared pointer gives a pointer to the singleton without any ownership: no
  // control block, a use count of zero, and no delete when the last copy goes. Test such a pointer
  // with `get()` or as a bool, never by its use count.
  return std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
}

OrderClientsViews orderShellClients() {
  return orderClientsViews([](QString clientId) {
    BlocUtils::field<OrderBloc>()->add(OrderEventClientChanged{std::move(clientId)});
  });
}

OrderCustomItemViews orderShellCustomItems() {
  OrderCustomItemViews views;
  views.dishes = BlocUtils::field<OrderCustomItemBloc>();
  views.accessPin = orderShellAccessPin();
  views.dialogHost = &ShellDialogHost::current;
  views.toOrder = [](SItem item) { BlocUtils::field<OrderBloc>()->add(EventTOrderAdded{std::move(item), {}, std::nullopt}); };
  return views;
}

OrderStopListViews orderShellStopList(ServiceRegistry& registry) {
  OrderStopListViews views;
  views.dialogHost = &ShellDialogHost::current;
  views.accessPin = orderShellAccessPin();
  views.itemPictures = [] { return BlocUtils::field<OrderDetailItemBloc>(); };
  views.toOrder = [](OrderEvent event) { BlocUtils::field<OrderBloc>()->add(std::move(event)); };
  // The item id is a by-value parameter, so it lives in the coroutine's frame across the wait, and
  // nothing after the `co_await` reads the captured registry.
  views.storedPrice = [&registry](QString itemId) -> QCoro::Task<std::optional<double>> {
    const std::optional<Row> row = co_await registry.get<DBRepository>()->getRowById(itemId, QStringLiteral("s_items"));
    if (!row) co_return std::nullopt;
    bool ok = false;
    const double price = json::text(*row, "price").toDouble(&ok);
    // Keeps "no usable price" apart from a price of zero: a stored "0" returns 0.0, while a
    // missing row, an empty text or "abc" returns nullopt.
    co_return ok ? std::optional(price) : std::nullopt;
  };
  views.printLabels = [](OrderStopListEditor::Label label, int copies) -> QCoro::Task<> {
    co_await printProductLabels(reportServices(), ProductLabelData{label.name, label.price, label.barcode}, copies);
  };
  return views;
}

}  // namespace

// The one place where the clients views are put together: the order page passes a callback that
// posts a client change to the order machine, other callers pass their own. `chosen` is stored in
// the views, so whatever it captures must live as long as they do.
OrderClientsViews orderClientsViews(std::function<void(QString clientId)> chosen) {
  OrderClientsViews views;
  views.clients = BlocUtils::field<OrderClientsBloc>();
  views.dialogHost = &ShellDialogHost::current;
  views.toOrder = std::move(chosen);
  views.snack = orderShellSnack;
  views.requiredFields = orderClientRequiredFields;
  // The phone mask and today's date are functions, not values, so a form opened after a settings
  // change or past midnight gets the current ones.
  views.phoneMask = [] { return AppSettings::phoneFormat().format(); };
  views.today = [] { return QDate::currentDate(); };
  return views;
}

// The three operations share one small factory closure, and each returned callback holds its own
// copy of it. Through that copy the terminal stays alive as long as any of the callbacks does,
// even if the caller drops its pointer.
ClosedOrderCheckout closedOrderCheckout(AppRouter& router, std::shared_ptr<CheckoutTerminal> terminal) {
  AppRouter* shown = &router;
  // Read at each tap: the sales point's payment types follow its settings.
  auto checkout = [shown, terminal] {
    OrderCheckoutInterface::Context context;
    // The context takes a raw pointer; it is backed by the `terminal` share captured in this
    // closure.
    context.terminal = terminal.get();
    context.navigator = &shown->navigator();
    context.cashId = orderShellPreference("cashid");
    context.slipId = orderShellPreference("slipid");
    context.edition = mainEdition();
    return OrderCheckoutInterface(std::move(context));
  };
  ClosedOrderCheckout out;
  // Without a terminal `voidPayment` stays unset, so a user of the bundle must test it before
  // calling. The refund and the tip change are set either way, with a null terminal in their
  // context.
  if (terminal) {
    out.voidPayment = [checkout](const AOrder& order, const TOrderPriceType& payment) {
      // A void returns to the closed order, while the refund and the tip change below return to
      // the order list.
      checkout().onVoidTap(order, NavigateTo::closedOrder, payment);
    };
  }
  out.refund = [checkout](const AOrder& order, const TOrderPriceType& payment, double amount) {
    checkout().onRefundTap(order, NavigateTo::orderList, std::nullopt, payment, amount);
  };
  out.adjustTips = [checkout](const AOrder& order, const TOrderPriceType& payment) {
    checkout().onAdjustTap(order, NavigateTo::orderList, payment);
  };
  return out;
}

// Nothing is built here yet: the result holds two factories, one for the order page and one for
// the split page. The page's factory looks up its machines when it is called, so call it once the
// signed-in employee's machines can be found.
OrderFeatureServices orderFeatureServices(ServiceRegistry& registry, AppRouter& router,
                                          std::shared_ptr<CheckoutTerminal> terminal) {
  AppRouter* shown = &router;
  OrderFeatureServices services;
  services.screen = [&registry, shown, terminal] {
    // Runs for each page that is built, so the check keeps a later page from registering the
    // factory again. It must come before the lookup of the items machine below, which needs the
    // factory.
    if (!registry.isRegistered<OrderItemsBloc>()) {
      registry.registerFactory<OrderItemsBloc>(
          [&registry] { return std::make_shared<OrderItemsBloc>(orderItemsMachine(registry)); });
    }
    OrderScreenServices s;
    s.order = BlocUtils::field<OrderBloc>();
    s.items = BlocUtils::field<OrderItemsBloc>();
    // A finished move is followed where the move machine is registered (it
    // loads the destination into the order engine), so the page does not
    // load it a second time.
    s.navigator = &shown->navigator();
    s.dialogHost = &ShellDialogHost::current;
    // The drawer is optional: the page receives null when no drawer is registered.
    s.drawer = registry.isRegistered<SideDrawer>() ? registry.get<SideDrawer>().get() : nullptr;
    VelmarOrderTilePorts::Services tiles;
    tiles.dialogHost = &ShellDialogHost::current;
    tiles.toOrder = [](OrderEvent event) { BlocUtils::field<OrderBloc>()->add(std::move(event)); };
    // Line increments go to the line machine, not to the order machine that takes the other tile
    // events. The line tools below post the same event, so the tile and the line's own keys follow
    // one path.
    tiles.incrementLine = [](QString lineId, double step) {
      BlocUtils::field<TOrderBloc>()->add(TOrderIncremented{std::move(lineId), step});
    };
    tiles.itemPictures = [] { return BlocUtils::field<OrderDetailItemBloc>(); };
    tiles.itemStopList = [&registry](SItem item) {
      // The views are built at the tap and moved into the closure together with a copy of the
      // item, so the editor doesn't depend on the tile that opened it.
      spawnGuarded([views = orderShellStopList(registry), item]() { return openOrderStopListEditor(views, item); },
                   lcDisplayOrder(), QStringLiteral("OrderStopListWidget"), QStringLiteral("open"));
    };
    tiles.clients = orderShellClients;
    s.tiles = std::make_shared<VelmarOrderTilePorts>(std::move(tiles));
    s.lineTools.incrementLine = [](QString lineId, double step) {
      BlocUtils::field<TOrderBloc>()->add(TOrderIncremented{std::move(lineId), step});
    };
    s.lineTools.setNote = [](QString lineId, QString note) {
      BlocUtils::field<OrderNoteBloc>()->add(EventSetTOrderNote{std::move(lineId), std::move(note)});
    };
    s.lineTools.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
    s.lineTools.countedItem = [&registry](QString itemId) -> QCoro::Task<bool> {
      const std::optional<SStopList> row = co_await registry.get<GetLocalStopList>()->handle(std::move(itemId));
      // An item counts as tracked when its stop-list row carries a quantity, whatever the number:
      // a stored quantity of 0 gives true. No row, or a row without a quantity, gives false.
      co_return row && row->stock_quantity.has_value();
    };
    s.lineTools.returnToStock = [](TOrder line) -> QCoro::Task<> {
      co_await BlocUtils::field<StopListBloc>()->onReturnToStopList(std::move(line));
    };
    // Reads the notes from the device-scoped machine, the same one that `loadReasons` below sends
    // its load event to. Both must name the same scope, or the list would be read from a machine
    // that was not asked to load. Until the load is done this returns whatever the state holds.
    s.lineTools.reasons = [] { return BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device)->state().notes; };
    s.lineTools.modifiersOf = [&registry](QString itemId, QString parentId) -> QCoro::Task<std::vector<SModifier>> {
      co_return co_await registry.get<CatalogueRepository>()->getModifiersByItemId(itemId, parentId);
    };
    s.modifiersOf = [&registry](SItem item) -> QCoro::Task<std::vector<SModifier>> {
      co_return co_await registry.get<CatalogueRepository>()->getModifiersByItemId(item.id, item.parentid);
    };
    s.loadReasons = [] {
      BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device)->add(OrderReasonsLoadEvent{});
    };
    s.resetCustomerScreen = []() -> QCoro::Task<> {
      co_await SocketClient::sendMessageToSocket({QStringLiteral("customer_screen"), QStringLiteral("reset")},
                                                 QStringLiteral("for_customer_screen"));
    };
    s.edition = mainEdition;
    s.orderSettings = [] { return AppSettings::interfaceSettings().orderSettings(); };
    // Creates a shift on behalf of the signed-in employee and remembers its id. The id is written
    // to `changeid` just when the reply holds one, so a failed attempt returns false and leaves
    // the stored shift as it was. True is returned after the write has finished, which lets the
    // caller read the new shift straight away.
    s.openShift = [&registry]() -> QCoro::Task<bool> {
      // With nobody signed in, the request goes out with an empty employee id.
      const QString employee = EmployeeUtils::instance().employeeId().value_or(QString());
      CreateDChanges create(registry.get<ShiftsRepository>());
      const Json reply =
          co_await create.handle(orderShellPreference("apid"), employee, orderShellPreference("wpid"));
      const QString shift = orderShellShiftId(reply);
      if (shift.isEmpty()) co_return false;
      co_await SharedDB::instance().write(QStringLiteral("changeid"), shift);
      co_return true;
    };
    s.printReceipt = [&registry](QString orderId) -> QCoro::Task<> {
      ReceiptPaymentArgs args;
      args.orderId = std::move(orderId);
      // The local share keeps the receipt object alive in the coroutine's frame until `handle()`
      // has finished.
      std::shared_ptr<ReceiptPayment> receipt = registry.get<ReceiptPaymentFactory>()->make(args);
      co_await receipt->handle();
    };
    s.popToTables = [shown] {
      // Popping back is a task, so it is spawned with a guard that names the screen and the call
      // in the log category; the push below is a plain call.
      spawnGuarded([shown] { return NavigationUtils::popToTableService(*shown); }, lcDisplayOrder(),
                   QStringLiteral("VelmarOrderScreen"), QStringLiteral("popToTableService"));
    };
    s.pushToTables = [shown] { NavigationUtils::pushToTableService(*shown); };
    s.popToDelivery = [shown] {
      spawnGuarded([shown] { return NavigationUtils::popToDelivery(*shown); }, lcDisplayOrder(),
                   QStringLiteral("VelmarOrderScreen"), QStringLiteral("popToDelivery"));
    };
    s.backToDelivery = [shown] {
      // The pages above the root are popped first, then the remaining stack is replaced by the
      // delivery page.
      shown->popUntilRoot();
      shown->navigator().replaceAll(DeliveryPage{});
    };
    s.backToOrderList = [shown] { shown->navigator().popUntilRouteWithName(QStringLiteral("OrderListRoute")); };
    s.signedIn = [] { return EmployeeUtils::instance().employeeId().has_value(); };
    s.quickOrderTime = [](const QDateTime& time) {
      return AppSettings::dateFormat().dateFormatter().format(time) + QLatin1Char(' ') +
             AppSettings::timeFormat().timeFormatter().format(time);
    };
    // Another way to hand out the singleton without owning it: this pointer has a control block
    // and counts its copies, but its deleter does nothing.
    s.actions.accessPin = std::shared_ptr<AccessPinPort>(&AccessPinUtils::instance(), [](AccessPinPort*) {});
    s.actions.snack = [](const QString& text, int ms) {
      if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, ms);
    };
    s.actions.actions[OrderActionsRules::OrderAction::changeClient] = [](OrderLoaded state) -> QCoro::Task<> {
      // The order's present client id goes along with the views; a choice comes back through their
      // callback as a client change event, not as a result here.
      co_await pickOrderClient(orderShellClients(), state.dOrder.clientid);
    };
    s.actions.actions[OrderActionsRules::OrderAction::customItems] = [](OrderLoaded) -> QCoro::Task<> {
      openOrderCustomItems(orderShellCustomItems());
      // Makes the lambda a coroutine, as the action's signature asks for a task. It completes as
      // soon as the opening call returns.
      co_return;
    };
    s.closed.accessPin = orderShellAccessPin();
    s.closed.checkout = closedOrderCheckout(*shown, terminal);
    s.closed.currency = [] { return MoneySettings::current().currencySymbol.value_or(QStringLiteral("$")); };
    s.closed.context = [] {
      ClosedOrderRules::PaymentContext context;
      // The card type is the same `slipid` preference that the checkout context above takes as its
      // slip id, so the rules that offer an action and the operation that runs it agree on it.
      context.cardTypeId = orderShellPreference("slipid");
      // Tips and rights are read at each call, so a change of either shows the next time the page
      // asks.
      context.tipsInUse = AppSettings::tips().tipsEnabled();
      context.mayVoid = ApplicationRights::posOrderVoidPayment.view;
      context.mayRefund = ApplicationRights::posOrderRefundPayment.view;
      context.mayAdjustTips = ApplicationRights::posOrderAdjustTips.view;
      context.mayChangeTips = ApplicationRights::posOrderAllowChangeTips.view;
      return context;
    };
    s.actions.context = [] {
      OrderActionsRules::MenuContext context;
      context.currencySymbol = MoneySettings::current().currencySymbol.value_or(QStringLiteral("$"));
      return context;
    };
    // The flows join the entries set above (the client and custom dishes)
    // rather than replace them.
    s.actions.actions.merge(OrderActionsFlows::actions(orderActionsPorts(registry, *shown)));
    // The line's "%" key opens the discounts dialog in its line mode, which
    // applies through the engine and writes the audit row once it was taken.
    s.lineTools.lineDiscounts = [&registry, shown](OrderLineTools::LineDiscount discount) {
      const OrderLoaded* state = BlocUtils::field<OrderBloc>()->state().as<OrderLoaded>();
      // Two cases end in the warning: the order machine is in a state other than loaded, so `as`
      // yields null, or the dialog reports that it could not open. The null test must stay first,
      // since the call dereferences the state.
      if (!state || !OrderActionsFlows::openLineDiscounts(orderActionsPorts(registry, *shown), *state, discount.line)) {
        qCWarning(lcDisplayOrder) << "no window for the line discounts dialog";
      }
    };
    s.changePrice = [&registry, shown](TOrder line) {
      // The ports are made at the tap and owned by the closure, along with a copy of the line, so
      // a reload of the order doesn't change the line being priced.
      spawnGuarded([ports = orderActionsPorts(registry, *shown), line]() { return OrderActionsFlows::changePrice(ports, line); },
                   lcDisplayOrder(), QStringLiteral("OrderItemPrice"), QStringLiteral("changePrice"));
    };
    return s;
  };
  services.split = [shown] {
    OrderSplitScreenController::Services s;
    // The split page doesn't touch the order itself: a confirmed split goes to the order machine
    // as an event, and leaving is a separate callback that pops one page.
    s.confirmed = [](OrderEventSplitted event) { BlocUtils::field<OrderBloc>()->add(std::move(event)); };
    s.leave = [shown] { shown->navigator().pop(); };
    return s;
  };
  return services;
}
