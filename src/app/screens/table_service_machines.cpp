/*
 * Builds the machines behind the table pages and the callbacks that join those pages to the shell.
 * registerTableServiceMachines puts factories into the registry, and they collect their services
 * when a machine is first made; tableServiceScreenServices and areaConstructorLinks later fetch
 * the machines through BlocUtils::field. The machines reach each other by looking the other one up
 * inside a callback, so none needs another to exist while it is being built. Dialog hosts,
 * settings and preferences are mostly read at the moment of use, and an absent window usually
 * turns the action into nothing.
 */
#include "app/screens/table_service_machines.h"

#include "app/screens/order_list_services.h"
#include "display/order_list/order_list_bloc.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <qcoro/qcorosignal.h>

#include "app/gui/shell_dialog_host.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/app_settings.h"
#include "app/registry/register_checkout_services.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/formats/icu_date_format.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/session_reset.h"
#include "app/gui/interface_state.h"
#include "display/area_constructor/area_constructor_screens.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "display/order/order_stop_list_sheet.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/settings/general_settings_bloc.h"
#include "domain/rights/access_pin_dialog.h"
#include "domain/rights/rights_access.h"
#include "hardware/printing/open_cash_drawer.h"
#include "display/printouts/printouts_bloc.h"
#include "display/table_service/quenda/quenda_menu_flows.h"
#include "display/table_service/quenda/quenda_notifications_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "display/table_guests/table_guests_screens.h"
#include "display/table_service/table_service_logging.h"
#include "display/table_service/table_service_screens.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rights_gate.h"
#include "domain/checkout/checkout_ports.h"
#include "domain/navigation/table_pick_result.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/usecases/notifications/notifications.h"
#include "domain/payment/checkout_terminal.h"
#include "data/repositories/reports_repository.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/table_utils.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/mark_local_table_row_as_deleted.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/floor_plans.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "hardware/printing/printouts_use_cases.h"

namespace {

using TablesDisposeReceiver = ForwardingResetReceiver<TablesDisposeEvent, TablesBloc>;

// The process clock as it stands at each call, so that an installed clock
// (a test's) is the one the tables wait on.
class TableServiceProcessClock : public Clock {
 public:
  QDateTime now() const override { return Clock::instance().now(); }
  qint64 nowMicros() const override { return Clock::instance().nowMicros(); }
  // Forwards the wait itself as well as the readings, so a replaced process clock governs both;
  // mixing the two would let time and waits drift apart.
  QCoro::Task<> sleep(qint64 ms) override { return Clock::instance().sleep(ms); }
};

std::optional<QString> tableServicePreference(const QString& key) { return SharedDB::instance().read(key); }

std::shared_ptr<TableUtils> tableServiceTableUtils(ServiceRegistry& registry) {
  // Every call makes a new helper over the services the registry holds, so the tables machine and
  // the merge machine each own one.
  return std::make_shared<TableUtils>(TableUtils::Services{
      .updateRemoteOrder = registry.get<UpdateRemoteOrder>(),
      .orderMath = registry.get<OrderMath>(),
      .rights = registry.get<OrderRightsGate>(),
      .newId = [] { return OldUtils::getUniqueID(); },
  });
}

std::optional<SEmployee> tableServiceSignedIn() {
  const Json& row = EmployeeUtils::instance().employee();
  // Nobody is signed in when the row is null, not an object, or an object without fields: {}
  // passes the first test and is caught by the second.
  if (!row.is_object() || row.empty()) return std::nullopt;
  return SEmployee::fromJson(row);
}

double tableServiceWindowHeight() {
  // The first visible top-level window counts, in the order Qt lists them. With none visible the
  // height is 0, which callers must accept as "no window".
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->isVisible()) return window->height();
  return 0;
}

QCoro::Task<> tableServicePrintCheck(QString orderId) {
  PaymentReceiptRequest request;
  // The id arrives by value because the coroutine may outlive the caller's string; from here the
  // request owns it.
  request.orderId = std::move(orderId);
  co_await printPaymentReceipt(std::move(request));
}

// The router is dereferenced without a check, so it must not be null, and the navigator taken from
// it must outlive the services returned.
TablesTableInfoServices tableServiceInfoServices(ServiceRegistry& registry, AppRouter* shown) {
  TablesTableInfoServices s;
  s.repository =
      std::make_shared<TableInfoBlocRepositoryImpl>(registry.get<GetRemoteOrder>(), registry.get<GetLocalEmployee>());
  s.tables = BlocUtils::field<TablesBloc>();
  s.merge = BlocUtils::field<MergeTablesBloc>();
  // An aliasing shared pointer with no owner: it points at the process-wide instance but never
  // deletes it, which an ordinary shared pointer made from that address would do.
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
  s.navigator = &shown->navigator();
  s.employeeId = []() -> std::optional<QString> {
    const std::optional<SEmployee> employee = tableServiceSignedIn();
    if (!employee) return std::nullopt;
    return employee->id;
  };
  s.printCheck = tableServicePrintCheck;
  Navigator* navigator = &shown->navigator();
  // Hands the caller a task of the navigator's that is tied to the checkout page being closed, so
  // the caller can wait for it before going on.
  s.checkoutLeft = [navigator] { return navigator->closed(QStringLiteral("OrderCheckoutRoute")); };
  // The number that comes with the text is ignored here, since the message dialog is given just
  // the text and an empty title.
  s.showMessage = [](const QString& text, int) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(QString(), text);
  };
  s.windowHeight = tableServiceWindowHeight;
  // The format holders are captured, not the formats, so a changed time or date setting shows at
  // the next call. Both must be registered by now.
  std::shared_ptr<TimeFormatUtils> time = registry.get<TimeFormatUtils>();
  std::shared_ptr<DateFormatUtils> date = registry.get<DateFormatUtils>();
  s.timeFormat = [time] { return time->timeFormat(); };
  s.dateFormat = [date] { return date->dateFormat(); };
  s.locale = [] { return AppLocalizations::instance().language(); };
  return s;
}

// A question through the shell's dialog host; false without a window.
QCoro::Task<bool> quendaShellAsk(QString title, QString text, QString no, QString yes) {
  KitDialogHost* host = ShellDialogHost::current();
  // The dialog takes the yes label before the no label, the reverse of this function's own
  // parameters; keep the swap when editing either list.
  auto question = std::make_shared<KitConfirmDialog>(title, text, yes, no);
  if (!host || !host->raise(question)) co_return false;
  // The wait ends however the dialog is closed, and the answer is read afterwards. The local
  // shared pointer keeps the question alive until then.
  co_await qCoro(question.get(), &KitOverlayDialog::closed);
  co_return question->confirmed();
}

// The Quenda menus' guarded actions on the terminal's services.
QuendaMenuPorts quendaShellPorts(ServiceRegistry& registry, std::shared_ptr<ClockTimeBloc> clock, Navigator* nav) {
  // Ports for the cash drawer, the pending tips and the device totals stay empty when their
  // service is not registered at this moment; registering it later does not fill them for ports
  // already built.
  QuendaMenuPorts p;
  p.accessPin = &AccessPinUtils::instance();
  if (registry.isRegistered<OpenCashDrawer>()) {
    std::shared_ptr<OpenCashDrawer> drawer = registry.get<OpenCashDrawer>();
    p.openCashDrawer = [drawer]() { return drawer->open(); };
  }
  // The close batch's figures and request: the shift's order counts and the
  // terminal flow's batch close on the shift's devices.
  if (registry.isRegistered<GetOrderTypeCount>()) {
    std::shared_ptr<GetOrderTypeCount> counts = registry.get<GetOrderTypeCount>();
    p.pendingTipChecks = [counts]() {
      // The preference and the tips setting are read when the figure is asked for, not when the
      // port is built. A missing preference is passed on as an empty string.
      return quendaPendingTipChecks(counts, tableServicePreference(QStringLiteral("apid")).value_or(QString()),
                                    AppSettings::tips().tipsEnabled());
    };
  }
  // The device choice's labels: each default device's takings in the shift.
  if (registry.isRegistered<GetPaymentDevices>() && registry.isRegistered<ReportsRepository>()) {
    std::shared_ptr<GetPaymentDevices> devices = registry.get<GetPaymentDevices>();
    std::shared_ptr<ReportsRepository> reports = registry.get<ReportsRepository>();
    p.deviceTotals = [devices, reports]() -> QCoro::Task<Json> {
      const std::optional<SPaymentDevices> found = co_await devices->getDefaultDevices();
      std::vector<QString> ids;
      // With no default devices the list stays empty and the totals are still asked for, so the
      // caller gets that function's answer for zero devices.
      if (found)
        for (const SPaymentDevice& device : found->list) ids.push_back(device.id);
      co_return co_await quendaDeviceTotals(reports, std::move(ids));
    };
  }
  // This port is set in every case and checks for the terminal when called, so a terminal
  // registered after the ports were built is still used.
  p.startCloseBatch = [&registry](std::optional<Json> deviceTotals) {
    if (!registry.isRegistered<CheckoutTerminal>()) return;
    TerminalReportInfo request;
    request.reportType = TerminalReportType::closeBatch;
    request.navigateTo = NavigateTo::reports;
    // Absent totals stay absent in the request; they are not turned into an empty object.
    request.data = std::move(deviceTotals);
    registry.get<CheckoutTerminal>()->handleReport(request);
  };
  p.openOrders = [nav] {
    if (!nav) return;
    OrderListRouteArgs args;
    args.isTableService = false;
    // The order list takes the place of the current page instead of lying on top of it, so going
    // back does not lead to the page it replaced. The navigation is started without waiting.
    spawnGuarded([nav, args]() -> QCoro::Task<> { co_await nav->replace(PageRouteInfo(routeTo(args))); },
                 lcDisplayTableService(), QStringLiteral("QuendaTables"), QStringLiteral("openOrders"));
  };
  p.ask = quendaShellAsk;
  p.alert = [](QString title, QString text) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(title, text);
  };
  p.showMessage = [](QString text) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, 4000);
  };
  p.askPin = []() -> QCoro::Task<std::optional<QString>> {
    const std::shared_ptr<AccessPinDialog> dialog = AccessPinUtils::instance().dialog();
    // Without a dialog the result is empty, so the caller must treat a missing PIN as no answer
    // and not as a wrong one.
    if (!dialog) co_return std::nullopt;
    AccessPinDialog::Prompt prompt;
    prompt.title = AppLocalizations::instance().format(QStringLiteral("tableServiceQuendaClockOut"));
    prompt.pinLabel = AppLocalizations::instance().format(QStringLiteral("clockTimeContentYourPin"));
    const std::optional<QString> pin = co_await dialog->askPin(prompt);
    // Closed here as soon as askPin returns, with or without a PIN; the PIN is already copied, and
    // what follows no longer needs the dialog.
    dialog->close();
    co_return pin;
  };
  p.updateMenu = [&registry] {
    if (!registry.isRegistered<AuthPinBloc>()) return;
    // The request goes to the sign-in machine as an event, so this returns without knowing whether
    // the menu update succeeded.
    BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device)->add(EventSynced{false});
  };
  p.findPin = [](QString pin) { return RightsAccess::pinLookup().find(std::move(pin)); };
  p.signedInEmployeeId = [] {
    const DrawerInfo& info = AppSettings::drawer();
    // An empty id means that no employee is signed in; compare it with care, since an empty id on
    // the other side would match.
    return info.employee ? info.employee->id : QString();
  };
  p.clockOut = [clock] {
    // The clock machine is the one given when the ports were built. If there was none, clocking
    // out does nothing.
    if (clock) clock->add(ClockTimeClockOut{});
  };
  return p;
}

// The Vantor order panel's details from an open-orders list machine of the
// page's own.
class OrderListVantorDetails : public VantorOrderDetails {
 public:
  explicit OrderListVantorDetails(std::shared_ptr<OrderListBloc> list) : list_(std::move(list)) {}

  void load(std::function<void()> changed) override {
    // Subscribed before the load event is added, so no state that follows from it can be missed.
    // The subscription is kept in watch_, and another load() replaces it, leaving the latest
    // callback in charge.
    watch_ = list_->onState([changed](const OrderListState&) {
      if (changed) changed();
    });
    OrderListLoad open;
    open.orderListType = OrderListType::open;
    list_->add(open);
  }

  std::optional<Entry> find(const QString& orderId) const override {
    const OrderListState& state = list_->state();
    // The result is empty both while no list has been loaded and when the order is not among the
    // open ones. Callers can't tell these apart and should ask again after the changed callback.
    if (!state.sOrderList) return std::nullopt;
    for (const SOrderList& entry : *state.sOrderList) {
      // A linear search by order id; the first match wins and supplies the client's name together
      // with the tables.
      if (entry.aOrder.dOrder.id != orderId) continue;
      return Entry{entry.clientName, entry.aOrder.tOrders};
    }
    return std::nullopt;
  }

 private:
  std::shared_ptr<OrderListBloc> list_;
  Subscription watch_;
};

// The Quenda notifications dialog on `tab`, its printout actions through the
// printouts machine with the notifications flag.
void quendaShellNotifications(ServiceRegistry& registry, NotificationsTab tab) {
  KitDialogHost* host = ShellDialogHost::current();
  // Checked before anything is built, so without a window no notifications machine is fetched and
  // no dialog made.
  if (!host) return;
  QuendaNotificationsDialog::Services d;
  d.notifications = BlocUtils::field<NotificationsBloc>();
  std::shared_ptr<TimeFormatUtils> time = registry.get<TimeFormatUtils>();
  std::shared_ptr<DateFormatUtils> date = registry.get<DateFormatUtils>();
  d.formatTime = [time](const QDateTime& at) { return time->timeFormatter().format(at); };
  d.formatDate = [date](const QDateTime& at) { return date->dateFormatter().format(at); };
  d.ask = quendaShellAsk;
  // The printouts machine exists once the print queue screen made it.
  auto printouts = [&registry]() -> std::shared_ptr<PrintoutsBloc> {
    // Looked up at each action, so a machine that appears while the dialog is open is found. The
    // registration check comes first because field() would otherwise ask for a type nobody
    // registered.
    if (!registry.isRegistered<PrintoutsBloc>()) return nullptr;
    return BlocUtils::field<PrintoutsBloc>(BlocUtils::Scope::device);
  };
  d.printout = [printouts](QuendaNotificationsDialog::PrintoutAction action, QString id) {
    const std::shared_ptr<PrintoutsBloc> machine = printouts();
    // A single action is dropped silently without a machine, whereas the menu's bulk removal below
    // reports that case to its caller.
    if (!machine) return;
    switch (action) {
      case QuendaNotificationsDialog::Remove: machine->add(PrintoutsRemovePrintoutEvent{id, true}); break;
      case QuendaNotificationsDialog::Reprint: machine->add(PrintoutsReprintPrintoutEvent{id, true}); break;
      case QuendaNotificationsDialog::Stop: machine->add(PrintoutsStopPrintoutEvent{id, true}); break;
      // Viewing asks for the printout's image and changes nothing in the queue, so its event
      // carries no flag, unlike the other three.
      case QuendaNotificationsDialog::View: machine->add(PrintoutsGetPrintDataImageEvent{id}); break;
    }
  };
  d.menuPorts.ask = quendaShellAsk;
  d.menuPorts.showMessage = [](QString text) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, 4000);
  };
  d.menuPorts.workplaceId = [] {
    const DrawerInfo& info = AppSettings::drawer();
    return info.workplace ? std::optional<QString>(info.workplace->id) : std::nullopt;
  };
  d.menuPorts.removePrintouts = [printouts](std::vector<QString> ids) -> QCoro::Task<> {
    const std::shared_ptr<PrintoutsBloc> machine = printouts();
    // Thrown inside the coroutine, so the failure reaches whoever awaits the task; a plain return
    // would look like a finished removal.
    if (!machine) throw std::runtime_error("The print queue is not available");
    // One event per printout, in the given order. The task ends once they are added and does not
    // wait for the outcome; an empty list completes at once.
    for (const QString& id : ids) machine->add(PrintoutsRemovePrintoutEvent{id, true});
    co_return;
  };
  host->raise(std::make_shared<QuendaNotificationsDialog>(std::move(d), tab));
}

}  // namespace

void registerTableServiceMachines(ServiceRegistry& registry, AppRouter& router) {
  // The router of the latest registration: a test registers the screens
  // again with a fresh router, the factories stay.
  static QPointer<AppRouter> shown;
  // Set before the early return below, so that a repeated registration still points the existing
  // factories at the new router. When that router is destroyed the pointer turns null and
  // currentPath answers with an empty string.
  shown = &router;
  // The tables machine stands for the whole group: if it is registered, none of the factories
  // below is added. Keep it in step with them, since a registry holding it alone would never get
  // the rest.
  if (registry.isRegistered<TablesBloc>()) return;

  // The factory body runs when the machine is made, so the services it fetches need not be
  // registered yet at this point, but they must be by then. The registry is held by reference and
  // must outlive the factories.
  registry.registerFactory<TablesBloc>([&registry] {
    TablesBloc::Services s;
    s.objects = registry.get<GetLocalObjects>();
    s.settings = registry.get<GetLocalSettings>();
    s.employees = registry.get<GetLocalEmployees>();
    s.remoteOrders = registry.get<GetRemoteOrders>();
    s.remoteOrder = registry.get<GetRemoteOrder>();
    s.updateOrder = registry.get<UpdateRemoteOrder>();
    s.repository = registry.get<DBRepository>();
    s.syncTable = registry.get<SyncTable>();
    s.tableUtils = tableServiceTableUtils(registry);
    s.reasons = registry.get<OrderReasonsWriter>();
    s.clock = std::make_shared<TableServiceProcessClock>();
    s.preference = tableServicePreference;
    s.signedInEmployee = tableServiceSignedIn;
    s.currentPath = [] { return shown ? shown->currentPath() : QString(); };
    s.showMessage = [](const QString& text, int) {
      if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(QString(), text);
    };
    // The transfer machine is fetched when a transfer completes and not while the tables machine
    // is being built, so neither has to exist before the other.
    s.transferCompleted = [] { BlocUtils::field<TransferOrderBloc>()->add(TransferOrderDispose{true}); };
    auto bloc = std::make_shared<TablesBloc>(std::move(s));
    static std::shared_ptr<TablesDisposeReceiver> disposals;
    // The static holds one receiver, that of the latest tables machine. Making a new machine
    // replaces it, so the session reset's dispose event is directed at the machine in use and the
    // receiver outlives this factory call.
    disposals = std::make_shared<TablesDisposeReceiver>(bloc);
    SessionReset::instance().attach<TablesDisposeEvent>(disposals);
    return bloc;
  });
  registry.registerFactory<MergeTablesBloc>([&registry] {
    MergeTablesBloc::Services s;
    // Made for this machine alone, while the object operations and the table sync inside it come
    // from the registry.
    s.mergeTables = std::make_shared<MergeTables>(registry.get<SObjectOperations>(), registry.get<SyncTable>());
    s.objects = registry.get<GetLocalObjects>();
    s.remoteOrder = registry.get<GetRemoteOrder>();
    s.tableUtils = tableServiceTableUtils(registry);
    s.reasons = registry.get<OrderReasonsWriter>();
    // A merge changes what the tables page shows, so the tables machine is told to load again. It
    // is looked up at that moment, which avoids a cycle while the two are built.
    s.reloadTables = [] { BlocUtils::field<TablesBloc>()->add(TablesLoadEvent{}); };
    return std::make_shared<MergeTablesBloc>(std::move(s));
  });
  registry.registerFactory<TransferOrderBloc>([] { return std::make_shared<TransferOrderBloc>(); });
  registry.registerFactory<ToGoMenuBloc>([&registry] {
    ToGoMenuBloc::Services s;
    s.remoteOrder = registry.get<GetRemoteOrder>();
    s.preference = tableServicePreference;
    // The holder is fetched once, and its format is read on each call, so a new mask applies
    // without rebuilding the menu's machine.
    std::shared_ptr<PhoneFormatUtils> phone = registry.get<PhoneFormatUtils>();
    s.phoneMask = [phone] { return phone->format(); };
    return std::make_shared<ToGoMenuBloc>(std::move(s));
  });
  registry.registerFactory<DrawerOrderBloc>([] { return std::make_shared<DrawerOrderBloc>(); });
  registry.registerFactory<NotificationsBloc>([&registry] {
    NotificationsBloc::Services s;
    s.createRemote = registry.get<CreateRemoteNotification>();
    s.localNotifications = registry.get<GetLocalNotifications>();
    s.syncTable = registry.get<SyncTable>();
    s.zLogs = registry.get<GetLocalZLogs>();
    s.printouts = registry.get<GetRemotePrintouts>();
    s.updateRemote = registry.get<UpdateRemoteNotifications>();
    s.markDeleted = registry.get<MarkLocalTableRowAsDeleted>();
    s.preference = tableServicePreference;
    return std::make_shared<NotificationsBloc>(std::move(s));
  });
}

TableServiceScreenServices tableServiceScreenServices(ServiceRegistry& registry, AppRouter& router) {
  // A plain pointer, captured by the callbacks below without a guard: the router has to outlive
  // the returned services and every page built from them.
  AppRouter* shown = &router;
  TableServiceScreenServices services;
  services.tablesScreen = [&registry, shown] {
    TablesScreenServices s;
    // These four machines are fetched from their factories each time a page asks for its services,
    // so registerTableServiceMachines must have run before the first page opens.
    s.tables = BlocUtils::field<TablesBloc>();
    s.merge = BlocUtils::field<MergeTablesBloc>();
    s.transfer = BlocUtils::field<TransferOrderBloc>();
    s.notifications = BlocUtils::field<NotificationsBloc>();
    s.clock = std::make_shared<TableServiceProcessClock>();
    s.navigator = &shown->navigator();
    // The function itself is passed, not its result, so the page finds the host that exists when
    // it raises a dialog.
    s.dialogHost = &ShellDialogHost::current;
    s.drawer = registry.isRegistered<SideDrawer>() ? registry.get<SideDrawer>().get() : nullptr;
    s.openedOrderTotal = [](double total) {
      BlocUtils::field<DrawerOrderBloc>(BlocUtils::Scope::device)->add(DrawerOrderUpdated{total});
    };
    s.editedOrderId = []() -> std::optional<QString> {
      // Taken as a copy, so the pointer that get_if returns stays valid until the id is read. A
      // state other than OrderLoaded means no order is being edited.
      const OrderState state = BlocUtils::field<OrderBloc>()->state();
      if (const auto* loaded = std::get_if<OrderLoaded>(&state.kind)) return loaded->dOrder.id;
      return std::nullopt;
    };
    s.exitToPin = [shown] {
      // The navigation is a task and the callback a plain function, so it is started in the
      // background, with the guard given the names to report it under.
      spawnGuarded([shown] { return NavigationUtils::popToAuthPin(*shown); }, lcDisplayTableService(),
                   QStringLiteral("TablesScreen"), QStringLiteral("exit"));
    };
    s.showMessage = [](const QString& text) {
      if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(QString(), text);
    };
    // The page that asked for a table reads it from the tables state it
    // handed over; the tables page only closes.
    // The page delivers the pick to its opener (TablePickResult) before it closes.
    s.returnTable = [shown](const SObjectWithOrderId&) { shown->navigator().pop(); };
    s.backToTables = [shown] {
      spawnGuarded([shown] { return NavigationUtils::popToTableService(*shown); }, lcDisplayTableService(),
                   QStringLiteral("TablesScreen"), QStringLiteral("backToTables"));
    };
    s.backToOrderList = [shown] { shown->navigator().popUntilRouteWithName(QStringLiteral("OrderListRoute")); };
    s.locale = [] { return AppLocalizations::instance().language(); };
    // Built on demand for each table's details, so the page holds no such services while none are
    // open.
    s.tableInfo = [&registry, shown] { return tableServiceInfoServices(registry, shown); };
    s.appearance = &InterfaceState::instance();
    // Stays null when no time clock is registered, and the menu ports built further down then make
    // clocking out a call without effect.
    if (registry.isRegistered<ClockTimeBloc>()) s.clockTime = BlocUtils::field<ClockTimeBloc>(BlocUtils::Scope::device);
    s.accessPin = &AccessPinUtils::instance();
    s.accountLogin = [] { return AppSettings::drawer().login; };
    s.workplaceName = [] {
      const DrawerInfo& info = AppSettings::drawer();
      return info.workplace ? info.workplace->name : QString();
    };
    s.openNotifications = [&registry](NotificationsTab tab) { quendaShellNotifications(registry, tab); };
    // Must come after clockTime is set, because the ports take their own copy of that pointer;
    // built earlier, they would hold a null one and never clock out.
    s.quendaPorts = quendaShellPorts(registry, s.clockTime, &shown->navigator());
    std::shared_ptr<TimeFormatUtils> time = registry.get<TimeFormatUtils>();
    s.formatTime = [time](const QDateTime& at) { return time->timeFormatter().format(at); };
    s.stopDeliveryTimer = [] {
      // The hook is optional, and calling an empty std::function would throw.
      if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
    };
    s.vantorOrders = [&registry, shown]() -> std::shared_ptr<VantorOrderDetails> {
      // Each call makes a separate open-orders machine, so the panel's loading leaves the order
      // list page's own filter and state alone.
      return std::make_shared<OrderListVantorDetails>(makeOrderListBloc(registry, &shown->navigator()));
    };
    s.showErrorSnack = [](const QString& text) {
      if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, 1000);
    };
    s.openSettings = [shown] {
      SettingsRouteArgs args;
      args.fromLogin = true;
      shown->navigator().push(std::move(args));
    };
    return s;
  };
  return services;
}

namespace {

// The plans' background picture: the setting the tables read, a picture
// file or an address picked in the picture dialog.
void areaConstructorBackground(AreaConstructorLinks& links) {
  // Without a stored picture the answer is an empty string, which is how the links say that there
  // is no background.
  links.background = [] { return BlocUtils::field<TablesBloc>()->state().backgroundImage.value_or(QString()); };
  // Both sources end in one callback: a picture file arrives as a QByteArray and an address as a
  // QString, and the receiver tells them apart by the type inside the QVariant. Without a window
  // the callback is never called.
  links.pickPicture = [](std::function<void(QVariant)> take) {
    KitDialogHost* host = ShellDialogHost::current();
    if (!host) return;
    // Every address reaches the editor, which refuses one that is no web address.
    host->raise(std::make_shared<OrderPictureSourceDialog>([take](QByteArray bytes) { take(QVariant(bytes)); },
                                                           [take](QString address) {
                                                             take(QVariant(address));
                                                             return true;
                                                           }));
  };
  links.setBackground = [](const QString& address) {
    // The links are made without a registry parameter, so the process-wide one is asked. If the
    // settings machine is not registered there, the choice is not stored.
    if (!ServiceRegistry::instance().isRegistered<GeneralSettingsBloc>()) return;
    const auto settings = BlocUtils::field<GeneralSettingsBloc>(BlocUtils::Scope::device);
    // A row already stored is updated rather than written twice: the
    // settings are read first when nothing read them yet.
    if (settings->state().status == GeneralSettingsBlocStatus::intitial) settings->add(GeneralSettingsLoadEvent{});
    settings->add(GeneralSettingsImageBackground{address});
  };
}

}  // namespace

AreaConstructorLinks areaConstructorLinks() {
  AreaConstructorLinks links;
  // The tables machine is fetched when the link is used, so the links may be made early. There is
  // no registration check, so its factory must exist before the first call.
  links.showTablesRoom = [](int room) { BlocUtils::field<TablesBloc>()->add(TablesChangeTabIndexEvent{room}); };
  links.reloadTables = [] { BlocUtils::field<TablesBloc>()->add(TablesLoadEvent{}); };
  areaConstructorBackground(links);
  return links;
}
