/*
 * Fills one router's route table and registers the long-lived machines, linking the two through
 * callbacks. Most machines are registered first, then sign-in, then the terminal payment flow,
 * whose entry is handed to the screens that take money and returned to the caller. Page callbacks
 * use this router's ports, while machines that stay in the registry use ports that follow the
 * latest registration. It can run again with a fresh router: the factories registered directly
 * here check whether their type is already present, and a static pointer moves on to the new
 * router.
 */
#include "app/screens/screen_registration.h"

#include <QPointer>

#include "app/gui/interface_state.h"
#include "app/gui/shell_dialog_host.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/register_print_services.h"
#include "hardware/printing/receipts/report_close_batch.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_router.h"
#include "app/router/app_router_order_route_guard.h"
#include "app/router/velmar_layout.h"
#include "app/screens/app_wide_machines.h"
#include "app/screens/drawer_services.h"
#include "app/screens/shell_links.h"
#include "app/screens/shell_machine_makers.h"
#include "app/screens/screen_services.h"
#include "app/screens/shell_screen_ports.h"
#include "app/screens/employee_machines.h"
#include "app/screens/local_server_services.h"
#include "app/screens/shell_seams.h"
#include "app/state/bloc_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/reasons_and_notes_repository.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/session_reset.h"
#include "data/repositories/settings_repository.h"
#include "core/async/guarded.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/repositories/app_store_repository.h"
#include "display/access_pin/access_pin_screens.h"
#include "display/ai_chat/ai_chat_screens.h"
#include "display/app_store/app_store_screens.h"
#include "display/mini_app/mini_app_screens.h"
#include "display/support_request/call_me_screens.h"
#include "display/master_wizard/master_wizard_screens.h"
#include "display/partner_portal/partner_portal_screens.h"
#include "display/support_screen/support_screens.h"
#include "domain/usecases/sync/sync_table.h"
#include "display/area_constructor/area_constructor_screens.h"
#include "display/barcode_scanner/barcode_scanner_screens.h"
#include "display/checkout/checkout_screens.h"
#include "display/app_settings/app_settings_screens.h"
#include "display/inventory/inventory_screens.h"
#include "display/kiosk/kiosk_screens.h"
#include "display/logs/logs_screens.h"
#include "display/transactions/transactions_screens.h"
#include "display/venue/venue_screens.h"
#include "display/kitchen/kitchen_screens.h"
#include "display/poslink_test/poslink_test_screens.h"
#include "display/reasons_and_notes/reasons_and_notes_screens.h"
#include "display/receipt_options/receipt_options_screens.h"
#include "display/printouts/printouts_screens.h"
#include "display/table_guests/table_guests_screens.h"
#include "display/table_service/table_service_screens.h"
#include "display/terminal/terminal_screens.h"
#include "display/tips/tips_screens.h"
#include "display/order_ready/order_ready_screens.h"
#include "display/customer_screen/customer_screen_screens.h"
#include "app/socket/socket_data.h"
#include "display/delivery/delivery_screens.h"
#include "core/utils/old_utils.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/order/order_bloc.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "hardware/terminal/poslink_test_operations.h"
#include "hardware/terminal/provider_dialogs.h"
#include "ui_kit/status/custom_status_screen_controller.h"

namespace {

// A token the back office rejects signs the employee out too.
using AuthPinLogoutReceiver = ForwardingResetReceiver<AuthPinLogout, AuthPinBloc>;

// The kit's status page, whose ways out reload the order or the checkout.
void registerStatusScreen(ScreenRoutes& routes, ScreenPorts& ports) {
  // The page needs its route arguments, hence the required record. A controller is made for each
  // opening from the status, the optional text (empty when absent) and the edition's id. Its
  // callbacks keep a reference to the ports, which must therefore outlive the page.
  routes.add(screenRoute<CustomStatusRouteArgs>(
      "qrc:/qt/qml/Velmar/UiKit/status/CustomStatusScreen.qml", RecordRule::required, {},
      [&ports](const CustomStatusRouteArgs& args) {
        CustomStatusScreenController::Actions actions;
        actions.reloadOrder = [&ports] { ports.machine<OrderBloc>()->add(OrderEventReloaded{}); };
        actions.reloadCheckout = [&ports] { ports.machine<NewOrderCheckoutBloc>()->add(ReloadEvent{}); };
        Navigator* navigator = &ports.navigator();
        actions.back = [navigator] { navigator->pop(); };
        return std::make_unique<CustomStatusScreenController>(args.status, args.data.value_or(QString()),
                                                              ports.edition().id, actions);
      }));
}

// The application store of the whole run: its cache and change notices
// outlive the pages; made at its first read.
void registerAppStoreRepository(ServiceRegistry& registry) {
  if (registry.isRegistered<AppStoreRemoteRepository>()) return;
  // A shared cell that the factory closure captures. The first call fills it and later calls
  // return the same object, so a registered factory behaves like a singleton that is built on
  // first use.
  auto made = std::make_shared<std::shared_ptr<AppStoreRemoteRepository>>();
  registry.registerFactory<AppStoreRemoteRepository>([made, &registry] {
    if (*made) return *made;
    auto pull = [&registry] {
      // Checked when the pull runs, not when the repository is made: without a registered sync use
      // case an installation simply triggers no pull.
      if (!registry.isRegistered<SyncTable>()) return;
      std::shared_ptr<SyncTable> sync = registry.get<SyncTable>();
      // The closure holds its own share of the use case, independent of the local variable that
      // goes away when `pull` returns.
      spawnGuarded([sync] { return sync->handle(QStringLiteral("apps")); }, QStringLiteral("AppStoreRemoteRepository"),
                   QStringLiteral("installApplication"));
    };
    *made = std::make_shared<AppStoreRemoteRepository>(std::make_shared<AppStoreRemoteDataSourceImpl>(), pull);
    return *made;
  });
}

}  // namespace

// Runs the whole registration in one pass, and the order of the calls matters: several results
// made on the way (the sign-in machine, the receipt links, the payments, the holder for a covered
// order list) are captured by later steps. The router and the registry are captured by reference
// in many callbacks, so both must outlive the pages and machines made from them.
std::shared_ptr<CheckoutTerminal> registerScreens(AppRouter& router, ServiceRegistry& registry) {
  ScreenPorts& ports = ShellScreenPorts::of(registry, router);
  registerStatusScreen(router, ports);
  registerTableServiceMachines(registry, router);
  // The machines outlive this route table: they are made with ports that
  // follow the route table registered last.
  ScreenPorts& machinePorts = ShellMachinePorts::following(registry, router);
  registerAppWideMachines(registry, machinePorts);
  ShellMachineMakers makers(registry);
  registerOrderMachines(makers, machinePorts);
  // Inventory changes reach the order menu and the kiosk menu through these two links; both use
  // the machines' ports, since the inventory machines outlive this route table.
  registerInventoryMachines(makers, machinePorts,
                            InventoryMachineLinks{.reloadOrderMenu = [&machinePorts] { reloadOrderMenu(machinePorts); },
                                                  .catalogueChanged = [&machinePorts] { reloadKioskMenu(machinePorts); }});
  registerReceiptOptionsMachines(makers, machinePorts);
  registerReportsMachines(makers, machinePorts);
  registerVenueMachines(makers, machinePorts);
  registerPrintoutsMachines(makers, machinePorts, printoutsMachineLinks(machinePorts));
  registerSettingsMachines(makers, machinePorts, settingsShellLinks(registry, router));
  const AuthMachine auth = registerAuthScreens(router, authScreenServices(registry, router));
  // `auth` is a function that returns the sign-in machine, so the hooks look the machine up when
  // they fire. Setting the hooks again on a later registration replaces the earlier ones.
  NavigationUtils::hooks().authInit = [auth] { auth()->add(AuthInit{}); };
  NavigationUtils::hooks().authVerify = [auth] { auth()->add(AuthVerified{false}); };
  // The PIN sign-in: one machine of the device, made at its first read; the
  // "/pin" page takes it from BlocUtils.
  // The router of the latest registration: a test registers the screens
  // again with a fresh router, the factory stays.
  static QPointer<AppRouter> shown;
  // Set on every run, outside the check below, so a factory registered earlier sees the new
  // router. The pointer is a QPointer and turns null when its router is destroyed; the callbacks
  // below then report "not on the PIN page" and an empty path.
  shown = &router;
  if (!registry.isRegistered<AuthPinBloc>()) {
    registry.registerFactory<AuthPinBloc>([&registry] {
      AuthPinBloc::Services services = authPinMachineServices(registry);
      services.onPinRoute = [] { return shown && shown->currentName() == QLatin1String("AuthPinRoute"); };
      services.sync.currentRoutePath = [] { return shown ? shown->currentPath() : QString(); };
      auto bloc = std::make_shared<AuthPinBloc>(std::move(services));
      static std::shared_ptr<AuthPinLogoutReceiver> logouts;
      // Kept in a static so that the receiver stays alive after the factory returns. If the
      // factory runs again, the receiver for the new machine takes its place.
      logouts = std::make_shared<AuthPinLogoutReceiver>(bloc);
      SessionReset::instance().attach<AuthPinLogout>(logouts);
      // A terminal started during an outage synchronises once the server answers.
      static QMetaObject::Connection answers;
      // Drops the connection of an earlier machine, so one outage's end doesn't wake two of them.
      // On the first run the connection is still empty and this does nothing.
      QObject::disconnect(answers);
      // The machine is the connection's context, so Qt drops the connection when the machine is
      // destroyed. The closure holds a weak pointer because a shared one would let the connection
      // keep its own machine alive.
      answers = QObject::connect(&BackOfficeLink::instance(), &BackOfficeLink::cameBack, bloc.get(),
                                 [held = std::weak_ptr<AuthPinBloc>(bloc)] {
                                   if (const std::shared_ptr<AuthPinBloc> pin = held.lock()) pin->serverAnswersAgain();
                                 });
      return bloc;
    });
  }
  registerPinScreens(router, ports, pinScreenLinks(registry, router, auth));
  // An access PIN that asked to sign its employee in submits that PIN as a
  // login to the device's PIN sign-in.
  AccessPinUtils::instance().setSignIn([](const QString& pin) {
    // Goes to the device-scoped machine, so the PIN is handled by the same login path as one typed
    // on the PIN page. The event is only posted here; the result shows in that machine's state.
    EventPinSubmitted login;
    login.pin = pin;
    BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device)->add(std::move(login));
  });
  // The screens that take money open the terminal screen, whose "no
  // receipt" exit is the receipt step's: the flow is made before them.
  const ReceiptOptionsShellLinks receiptLinks = receiptOptionsShellLinks();
  // The receipt step's finish is captured once and may be empty, hence the test before the call.
  // The edition is read when the exit is taken.
  const TerminalNoReceipt noReceipt = [finish = receiptOptionsFinish(ports, receiptLinks), &ports](
                                          NavigateTo navigateTo, AOrder order) {
    if (finish) finish(navigateTo, std::move(order), ports.edition());
  };
  // One payment flow for the whole route table: checkout, tips, transactions, orders, the order
  // list and the customer screen all get this same entry, and the caller receives it at the end.
  const TerminalPayments payments = makeTerminalPayments(ports, noReceipt);
  // Every settings scope hands its order settings to the payment flow.
  registerAppSettingsScreens({[&registry]() -> std::shared_ptr<SettingsRepository> {
                                // The repository is looked up when the settings ask for it, and
                                // null stands for "not registered yet", so the settings screens
                                // can be registered before it.
                                if (!registry.isRegistered<SettingsRepository>()) return nullptr;
                                return registry.get<SettingsRepository>();
                              },
                              [&machinePorts](std::shared_ptr<SettingsOrder> order) {
                                // The device scope matters here: whichever scope the settings
                                // belong to, they land in the one terminal machine of the device.
                                machinePorts.machine<TerminalBloc>(ScreenPorts::Scope::device)
                                    ->setOrderSettings(std::move(order));
                              }});
  CheckoutShellLinks checkoutLinks = checkoutShellLinks(ports);
  checkoutLinks.stackNames = [&router] { return router.stackNames(); };
  // A list page covered by the checkout it opened keeps its machine here.
  auto coveredOrderList = std::make_shared<OrderListKeptMachine>();
  // Looks in the shared holder with the route names on the stack at that moment. The order list's
  // links further down get the same holder, which is how the checkout finds the list page it
  // covers.
  checkoutLinks.enclosingOrderList = [coveredOrderList, &router] {
    return orderListUnderCheckout(*coveredOrderList, router.stackNames());
  };
  registerCheckoutScreens(router, ports, payments.entry, std::move(checkoutLinks));
  registerTipsScreens(router, ports, payments.entry);
  registerReceiptOptionsScreens(router, ports, receiptLinks);
  registerTerminalScreens(router, ports, noReceipt, payments);
  registerLogsScreens(router, ports);
  ReportsShellLinks reportsLinks = reportsShellLinks(router);
  // The same flows as the transactions page gets below, except that these name the end of day as
  // the place to return to.
  reportsLinks.eodFlows = makeTransactionPaymentFlows(ports, payments.entry, orderListShellLinks(registry, router, ports),
                                                      NavigateTo::endOfDay);
  registerReportsScreens(router, ports, reportsLinks);
  // The batch close's result, shown over the terminal screen and printed
  // from there; made over the machines' ports, which follow the route table
  // registered last.
  if (!registry.isRegistered<BatchReportDialog>()) {
    // Registered once and kept across later registrations, which is why it is built on the
    // machines' ports and not on those of this router.
    registry.registerFactory<BatchReportDialog>([&machinePorts, dateTime = reportsShellLinks(router).dateTime]() {
      return batchResultDialog(machinePorts, dateTime, [](Json report) -> QCoro::Task<> {
        // A printer is made for each print and held in the coroutine's frame until the printing is
        // finished.
        std::shared_ptr<ReportCloseBatch> printer =
            sl<ReportCloseBatchFactory>()->make(Json::object(), AppTerminalTypeProvider::none, false);
        co_await printer->print(std::move(report));
      });
    });
  }
  registerTransactionsScreens(
      router, ports, payments.entry,
      makeTransactionPaymentFlows(ports, payments.entry, orderListShellLinks(registry, router, ports)));
  registerKitchenScreens(router, ports, machinePorts, kitchenShellLinks(machinePorts));
  registerBarcodeScannerScreens(router, ports);
  registerPrintoutsScreens(router, ports);
  registerClockTimeMachine(registry);
  std::shared_ptr<WaiterReportViews> waiterReports = makeWaiterReportViews(ports, reportsShellLinks(router));
  registerClockTimeScreens(router, ports, waiterReports);
  TableServiceLinks tables = tableServiceLinks(registry, router);
  // The table service and the clock-time screens share one set of report views, so both show the
  // shift report through the same object.
  tables.shiftReport = [waiterReports] { waiterReports->showShiftReport(); };
  registerTableServiceScreens(router, ports, std::move(tables));
  registerAreaConstructorScreens(router, ports, areaConstructorLinks(ports));
  registerTableGuestsScreens(router, ports);
  registerOrderScreens(router, ports, orderShellLinks(router, ports, payments.entry));
  router.guardRoute(QString::fromLatin1(OrderRouteArgs::kRoute), std::make_shared<AppRouterOrderRouteGuard>());
  OrderListShellLinks orderListLinks = orderListShellLinks(registry, router, ports);
  // Must be the same holder that the checkout's lookup captured above; with a separate one the
  // checkout would never find the covered list's machine.
  orderListLinks.covered = coveredOrderList;
  registerOrderListScreens(router, ports, payments.entry, std::move(orderListLinks));
  registerVantorMenuScreens(router, vantorMenuScreenServices(registry, router));
  registerDravonHomeScreens(router, dravonHomeScreenServices(registry, router));
  registerInventoryScreens(router, ports, inventoryShellLinks(router));
  registerVenueScreens(router, ports, venueShellLinks(router));
  registerSettingsScreens(router, ports, settingsShellLinks(registry, router));
  registerLocalServerScreens(router, ports, localServerLinks(router, auth));
  // Inside the layout callback `shown` is a plain pointer to this call's router, not the static
  // one above. The layout is asked for at each call, so a resized window is taken into account.
  registerReasonsAndNotesScreens(router, ports, std::make_shared<ReasonsAndNotesRepository>(LocalDB::instance()),
                                 [shown = &router] { return isWideLayout(shown->layout()); });
  registerPosLinkTestScreens(router, ports);
  registerCallMeScreens(router, ports);
  MasterWizardShellLinks wizardLinks;
  wizardLinks.forgetPinEmployee = [] {
    // The hook is tested when the wizard uses it, not now, since it may be set later or not at
    // all.
    if (NavigationUtils::hooks().forgetPinEmployee) NavigationUtils::hooks().forgetPinEmployee();
  };
  // Passes true, where the `authVerify` hook above passes false: this is the first launch.
  wizardLinks.verifyFirstLaunch = [auth] { auth()->add(AuthVerified{true}); };
  registerMasterWizardScreens(router, ports, std::move(wizardLinks));
  PartnerPortalShellLinks portalLinks = partnerPortalShellLinks(registry, router);
  portalLinks.loginAsMerchant = [auth](VelmarUserMerchant merchant) {
    // The portal's merchant is wrapped as a user and posted to the sign-in machine, so this login
    // runs through the same machine as the ordinary one.
    auth()->add(LoginWithVelmarUser{VelmarUser(std::move(merchant))});
  };
  registerPartnerPortalScreens(router, ports, std::move(portalLinks));
  registerSupportScreens(router, ports);
  registerAiChatScreens(router, ports);
  registerAppStoreRepository(registry);
  registerAppStoreScreens(router, ports);
  registerMiniAppScreens(router, ports);
  registerOrderReadyScreens(router, ports, ChangeStreams::instance());
  CustomerScreenLinks customerScreen;
  customerScreen.messages = [](QObject* context, std::function<void(const MesSocket&)> onMessage) {
    // The subscriber's own object is the context, so messages stop when it is destroyed. The
    // connection is returned as well, for a subscriber that wants to stop earlier.
    return QObject::connect(&SocketData::instance(), &SocketData::received, context, std::move(onMessage));
  };
  registerCustomerScreenScreens(router, ports, payments.entry, std::move(customerScreen));
  registerKioskScreens(router, ports,
                       [](bool guest) { BottomStatusBarStream::instance().setGuestFacing(guest); });
  registerDeliveryScreens(router, ports);
  // The router is the context here, so the notices stop with it; a registration with a fresh
  // router makes its own connection.
  QObject::connect(&ChangeStreams::instance(), &ChangeStreams::changed, &router,
                   [&ports](const QString& notice) { takeDeliveryChangeNotice(ports, notice); });
  return payments.entry;
}

// Can be called repeatedly: a dialog type that is already registered is kept. The dialogs receive
// the function that finds the dialog host rather than a host, so this may run before any window
// exists.
void registerProviderDialogs(ServiceRegistry& registry) {
  const TerminalProviderDialogs dialogs = terminalProviderDialogs(&ShellDialogHost::current);
  if (!registry.isRegistered<QrPaymentDialog>())
    registry.registerSingleton<QrPaymentDialog>(dialogs.qrPayment);
  if (!registry.isRegistered<InstantFundingDialog>()) {
    registry.registerSingleton<InstantFundingDialog>(dialogs.instantFunding);
  }
}

std::shared_ptr<AccessPinDialog> rootAccessPinDialog() {
  // Here too the host is passed as a function, so the dialog doesn't hold on to the window that
  // was current when it was made.
  return makeAccessPinDialog(&ShellDialogHost::current);
}
