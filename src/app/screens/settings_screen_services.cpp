/*
 * Builds what the settings section and the reasons-and-notes pages run on. settingsFeatureServices
 * first registers factories for the section's shared machines, then answers a `frame` callback
 * that fetches them at each opening and lists the pages with a maker for each controller. General,
 * account and appearance machines are shared between openings through BlocUtils, while the
 * hardware page gets a machine per visit. Changes flow back through callbacks to the setting
 * holders, the interface machine, the pinger and the shell root. The registry and router are
 * captured by reference or pointer and must outlive all of this.
 */
#include "app/screens/settings_screen_services.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/repositories/devices_repository.h"
#include "display/settings/hardware/hardware_settings_bloc.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/settings/create_remote_setting.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/settings/update_remote_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "app/registry/register_payment_services.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printer/printer_windows.h"
#include "hardware/terminal/terminal.h"
#include "hardware/printer/printer_utils_impl_new.h"
#include "hardware/printing/printer_lan_services.h"
#include "display/settings/hardware/hardware_payments_controller.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/settings/device_utils.h"
#include "platform/star/star_prnt.h"
#include "domain/usecases/devices/reference_lists.h"

#include <QCoreApplication>

#include "app/gui/shell_dialog_host.h"
#include "app/gui/shell_root.h"
#include "app/gui/inactivity_guard.h"
#include "app/gui/interface_state.h"
#include "app/l10n/locale_utils.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_router.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"
#include "data/db/local_db.h"
#include "data/db/remote_db_constants.h"
#include "app/router/velmar_layout.h"
#include "data/db/server_pinger.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/socket/socket_client.h"
#include "app/router/app_dialogs.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"
#include "display/logs/logs_routes.h"
#include "display/pin/auth_pin_bloc.h"
#include "display/printouts/printouts_routes.h"
#include "display/order/order_custom_item_bloc.h"
#include "display/settings/account/account_settings_controller.h"
#include "display/settings/account/account_sign_out.h"
#include "display/settings/general_settings_controller.h"
#include "display/settings/hardware/hardware_settings_controller.h"
#include "display/settings/order_settings_controller.h"
#include "domain/settings/device_utils.h"
#include "hardware/printing/reports/receipt_test.h"
#include "app/registry/register_report_services.h"
#include "domain/navigation/settings_result.h"
#include "domain/navigation/side_drawer.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/order_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/create_remote_setting.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/settings/update_remote_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/sync/sync_tables.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/venue/workplaces.h"
#include "data/db/local_db.h"
#include "platform/code_push/stand_in_code_push_updater.h"

namespace {

// The shell root is reached as the QObject parent of the current dialog host. Null stands for both
// "no host at the moment" and "the parent is of another type", so callers test the result before
// they use it.
ShellRoot* settingsShellRoot() {
  ShellDialogHost* host = ShellDialogHost::current();
  return host ? qobject_cast<ShellRoot*>(host->parent()) : nullptr;
}

// Runs init() again on the holder that belongs to a setting key, so the running application
// follows a changed row without a restart. For example "tip_use" runs only
// AppSettings::tips().init(). A key that is not in the chain completes without doing anything, so
// a new setting with a holder of its own needs a branch here.
QCoro::Task<> refreshSettingHolder(QString key) {
  if (key == QLatin1String("dateFormat")) co_await AppSettings::dateFormat().init();
  else if (key == QLatin1String("timeFormat")) co_await AppSettings::timeFormat().init();
  else if (key == QLatin1String("tip_use")) co_await AppSettings::tips().init();
  else if (key == QLatin1String("reports.use_d_urv_transactions")) co_await AppSettings::reports().init();
  else if (key == QLatin1String("currency.symbol")) co_await AppSettings::currency().init();
  else if (key == QLatin1String("phone_format")) co_await AppSettings::phoneFormat().init();
  else if (key == QLatin1String("app.pop_hide")) co_await AppSettings::exitToPin().init();
  else if (key == QLatin1String("app.inactivity_timer")) co_await AppSettings::inactivityTimer().init();
}

// Null when no interface machine is registered. Callers test the pointer in their if, which lets
// the settings open and work without it.
std::shared_ptr<UIBloc> settingsUi(ServiceRegistry& registry) {
  return registry.isRegistered<UIBloc>() ? registry.get<UIBloc>() : nullptr;
}

// The account-level "websocket.url" (sales point and workplace "0").
std::function<QCoro::Task<std::optional<QString>>()> accountWebsocketUrl(ServiceRegistry& registry) {
  // Makes a callback and not a value: the row is read from the local settings at each call, so a
  // changed address is seen the next time. GetLocalSettings is also fetched only then.
  return [&registry]() -> QCoro::Task<std::optional<QString>> {
    const std::optional<CBaseConfig> row = co_await registry.get<GetLocalSettings>()->getSettingByApidAndNameConfig(
        QStringLiteral("0"), QStringLiteral("websocket.url"), QStringLiteral("0"));
    // A missing row becomes nullopt, which leaves the choice of a fallback address to the caller.
    // A row that exists passes on its keyValue as it is, even when that is empty.
    if (!row) co_return std::nullopt;
    co_return row->keyValue;
  };
}

// Registers a factory for each shared machine of the section, each behind its own check, so that
// calling settingsFeatureServices again keeps the earlier registrations. The use cases named
// inside a factory are fetched when it runs, so they need not be registered yet at this point. The
// frame and page builders below reach these machines through BlocUtils::field and depend on this
// having run.
void registerSettingsMachines(ServiceRegistry& registry) {
  if (!registry.isRegistered<GeneralSettingsBloc>()) {
    registry.registerFactory<GeneralSettingsBloc>([&registry] {
      GeneralSettingsBloc::Services s;
      s.settings = registry.get<GetLocalSettings>();
      s.update = registry.get<UpdateRemoteSettings>();
      s.create = registry.get<CreateRemoteSetting>();
      s.sync = registry.get<SyncTable>();
      s.codePush = [&registry]() -> std::shared_ptr<CodePushUpdater> {
        return registry.isRegistered<CodePushUpdater>() ? registry.get<CodePushUpdater>()
                                                        : std::make_shared<StandInCodePushUpdater>();
      };
      // The machine knows only setting keys; this function maps a key to the holder that has to be
      // initialised again.
      s.refreshHolder = refreshSettingHolder;
      s.priceFactor = [](double factor) { AppSettings::orderInfo().increasePriceMultiplier = factor; };
      s.pingThreshold = [](int ms) { ServerPinger::instance().setThreshold(ms); };
      s.workplaceLanguage = [&registry](QString code) {
        if (registry.isRegistered<LocaleUtils>()) registry.get<LocaleUtils>()->setLocale(code);
      };
      // The three callbacks that concern the interface language and state fall silent when their
      // target is not registered: nothing is queued for later.
      s.interfaceState = [&registry](UIEventLoaded event) {
        if (const std::shared_ptr<UIBloc> ui = settingsUi(registry)) ui->add(std::move(event));
      };
      s.currencyPosition = [&registry](std::optional<CBaseConfig> row) {
        if (const std::shared_ptr<UIBloc> ui = settingsUi(registry)) ui->setCurrencyPosition(std::move(row));
      };
      // Both the root and its guard may be absent, so each is tested before the timer is
      // restarted. The root is looked up at the call because a restart of the views may have
      // changed the dialog host.
      s.restartInactivity = [] {
        if (ShellRoot* root = settingsShellRoot(); root && root->inactivityGuard()) root->inactivityGuard()->restart();
      };
      return std::make_shared<GeneralSettingsBloc>(std::move(s));
    });
  }
  if (!registry.isRegistered<AppearanceSettingsBloc>()) {
    registry.registerFactory<AppearanceSettingsBloc>([] {
      // A chosen workplace is the one the general settings show next.
      auto bloc = std::make_shared<AppearanceSettingsBloc>([](const QString& apid, const QString& wpid) {
        // The order of the two events matters: the ids must be in place before the load reads
        // them. Choosing apid "3" and wpid "12" sends GeneralSettingsChangeWpId{"3", "12"} first
        // and GeneralSettingsLoadEvent after it; the other way round, the load would still run for
        // the previous workplace.
        const auto general = BlocUtils::field<GeneralSettingsBloc>(BlocUtils::Scope::device);
        general->add(GeneralSettingsChangeWpId{apid, wpid});
        general->add(GeneralSettingsLoadEvent{});
      });
      // A sign-out forgets the chosen section and workplace.
      static std::shared_ptr<ForwardingResetReceiver<AppearanceSettingsDispose, AppearanceSettingsBloc>> disposals;
      // The static keeps the receiver alive after the factory has returned. If the factory ran
      // again, the new receiver, bound to the new machine, would replace the old one here before
      // being attached.
      disposals = std::make_shared<ForwardingResetReceiver<AppearanceSettingsDispose, AppearanceSettingsBloc>>(bloc);
      SessionReset::instance().attach<AppearanceSettingsDispose>(disposals);
      return bloc;
    });
  }
  if (!registry.isRegistered<DiagnosticsSocketBloc>()) {
    registry.registerFactory<DiagnosticsSocketBloc>([&registry] {
      DiagnosticsSocketBloc::Services s;
      s.websocketUrl = accountWebsocketUrl(registry);
      // Read once, when the machine is made, while the address from the settings is read again
      // through websocketUrl at each call.
      s.fallbackAddress = RemoteDBConstants::secureSocketEndpoint();
      // A missing preference is turned into an empty string, so the machine cannot tell "never
      // written" from "written empty". The employee id below is treated the same way.
      s.preference = [](const QString& key) { return SharedDB::instance().read(key).value_or(QString()); };
      s.employeeId = [] { return EmployeeUtils::instance().employeeId().value_or(QString()); };
      return std::make_shared<DiagnosticsSocketBloc>(std::move(s));
      });
    }
  if (!registry.isRegistered<AccountSettingsBloc>()) {
    registry.registerFactory<AccountSettingsBloc>([&registry] {
      AccountSettingsBloc::Services s;
      s.settings = registry.get<GetLocalSettings>();
      s.update = registry.get<UpdateRemoteSettings>();
      s.create = registry.get<CreateRemoteSetting>();
      s.sync = registry.get<SyncTable>();
      // The dump use cases serve the account page alone; the settings ones above are the same
      // types the general machine fetches.
      s.addDump = registry.get<AddRemoteDump>();
      s.dumpList = registry.get<GetRemoteDumpList>();
      s.getDump = registry.get<GetRemoteDump>();
      s.verifySignIn = [] {
        // The hook may not have been set, so it is tested before the call; without it the
        // verification request is dropped.
        if (NavigationUtils::hooks().authVerify) NavigationUtils::hooks().authVerify();
      };
      return std::make_shared<AccountSettingsBloc>(std::move(s));
    });
  }
  if (!registry.isRegistered<HardwareTabsBloc>()) {
    // Needs no services. The settings frame and the hardware page both fetch this machine at
    // device scope and so work on one instance.
    registry.registerFactory<HardwareTabsBloc>([] { return std::make_shared<HardwareTabsBloc>(); });
  }
}

// Called by the page's maker, so it runs once for each controller made. Plain values such as
// `country` are fixed at that moment, while callbacks read their source again when the page uses
// them.
GeneralSettingsScreenServices generalPageServices(ServiceRegistry& registry, AppRouter* router, bool fromLogin) {
  GeneralSettingsScreenServices s;
  s.bloc = BlocUtils::field<GeneralSettingsBloc>(BlocUtils::Scope::device);
  // A shared pointer built on an empty owner: it points at the singleton but has no control block,
  // so releasing the last copy does not delete it. Its use_count is 0, which is why it must not be
  // used to judge ownership.
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
  s.fromLogin = fromLogin;
  // The address of the lookup, not its result: the host is found when a dialog is raised, as it
  // may have changed since the page was opened.
  s.dialogHost = &ShellDialogHost::current;
  s.country = SharedDB::instance().read(QStringLiteral("country")).value_or(QString());
  s.interfaceLanguage = [] { return AppLocalizations::instance().language(); };
  s.setInterfaceLanguage = [&registry](QString code) {
    std::shared_ptr<Localization> localization =
        registry.isRegistered<Localization>() ? registry.get<Localization>() : nullptr;
    // Without a registered Localization the choice has no effect. Otherwise the lambda holds it by
    // shared pointer until setLocale has finished, since the page may be gone by then.
    if (!localization) return;
    spawnGuarded([localization, code]() -> QCoro::Task<> { co_await localization->setLocale(code); },
                 QStringLiteral("GeneralSettingsLanguagePicker"), QStringLiteral("LanguagePicker"));
  };
  s.restartViews = [] {
    // After the event that asked for it: the page that asked is torn down.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
          // The root is looked up when the queued call runs, not when it was posted. If there is
          // none by then, no restart takes place.
          if (ShellRoot* root = settingsShellRoot()) root->restartApp();
        },
        Qt::QueuedConnection);
  };
  s.interfaceState = [&registry](UIEventLoaded event) {
    if (const std::shared_ptr<UIBloc> ui = settingsUi(registry)) ui->add(std::move(event));
  };
  s.taxes = [&registry]() -> QCoro::Task<std::vector<TaxesAndFeesSheet::Choice>> {
    std::vector<TaxesAndFeesSheet::Choice> choices;
    // Without the tax operations the sheet gets an empty list and not an error.
    if (!registry.isRegistered<TaxesAndFeesOperations>()) co_return choices;
    const std::shared_ptr<TaxesAndFeesOperations> taxes = registry.get<TaxesAndFeesOperations>();
    // The awaited list is a temporary that the loop keeps alive to its end. Only id and name are
    // taken over, as the display layer's Choice holds no more of a tax.
    for (const SNDSType& tax : co_await taxes->getAllNDSTypes()) choices.push_back({tax.id, tax.name});
    co_return choices;
  };
  // Ends the event loop with code 0, so the process leaves through the normal way out of the
  // application.
  s.exitProcess = [] { QCoreApplication::exit(0); };
  s.openLogs = [router] { router->navigator().push(routeTo(LogsPage{})); };
  s.openDiagnostics = [router] { router->navigator().push(routeTo(DiagnosticsPage{})); };
  return s;
}

// Mixes values fixed at opening with callbacks. The edition and the fallback socket address are
// read once here; the API address, the socket address and the ping setting are read whenever the
// page asks, so a reconnect to another server shows without reopening the page.
DiagnosticsScreenServices diagnosticsServices(ServiceRegistry& registry, AppRouter* router) {
  DiagnosticsScreenServices s;
  s.socket = BlocUtils::field<DiagnosticsSocketBloc>(BlocUtils::Scope::device);
  // Stays at its default when no interface machine is registered.
  if (const std::shared_ptr<UIBloc> ui = settingsUi(registry)) s.edition = InterfaceState::instance().descriptionOf(ui->edition());
  s.websocketUrl = accountWebsocketUrl(registry);
  s.fallbackSocketAddress = RemoteDBConstants::secureSocketEndpoint();
  s.apiUrl = [] { return RemoteDB::instance().baseUrl().toString(); };
  // Compares an optional with a text: a preference that was never written counts as "not a
  // server", as does any value other than exactly "true".
  s.deviceIsServer = [] { return SharedDB::instance().read(QStringLiteral("is_server_on")) == QStringLiteral("true"); };
  s.serverPing = [&registry]() -> QCoro::Task<std::optional<QString>> {
    const std::optional<CBaseConfig> row =
        co_await registry.get<GetLocalSettings>()->getSettingByNameConfig(QStringLiteral("server_ping"));
    // No row gives nullopt, so the page can tell an unset ping limit from one that is stored.
    if (!row) co_return std::nullopt;
    co_return row->keyValue;
  };
  s.pingReadings = [](QObject* context, std::function<void(int)> reading) {
    // `context` bounds the connection: Qt drops it when that object is destroyed, so a closed page
    // gets no more readings. Without it the pinger, which outlives the page, would go on calling a
    // dead callback.
    QObject::connect(&ServerPinger::instance(), &ServerPinger::reading, context,
                     [reading](PingerState state) { reading(state.timeMs); });
  };
  s.back = [router] { router->navigator().pop(); };
  s.openSocketLogs = [router] { router->navigator().push(routeTo(SocketLogsPage{})); };
  s.reconnect = [] {
    // The button does not wait for the reconnect; a failure is left to spawnGuarded with the
    // button's name.
    spawnGuarded([]() { return SocketClient::instance().reconnectFromDiagnostics(); },
                 QStringLiteral("GeneralSettingsReconnectButton"), QStringLiteral("onPressed"));
  };
  s.checkNetworkHealth = []() { return SocketClient::instance().checkNetworkHealth(); };
  s.snackBar = [](QString text, int ms) {
    // With no dialogs object at the moment the message is dropped and not kept for the next
    // screen.
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, ms, AppDialogs::SnackKind::warning);
  };
  return s;
}

// Takes no registry: the use cases come in through the two factories at the end of the document,
// which read them with sl.
HardwareSettingsScreenServices hardwarePageServices(AppRouter* router, bool fromLogin) {
  HardwareSettingsScreenServices s;
  // A new machine for each visit of the page, loaded at once.
  s.bloc = std::make_shared<HardwareSettingsBloc>(HardwareSettingsBlocRepositoryFactory::create());
  s.tabs = BlocUtils::field<HardwareTabsBloc>(BlocUtils::Scope::device);
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
  s.fromLogin = fromLogin;
  s.dialogHost = &ShellDialogHost::current;
  s.country = SharedDB::instance().read(QStringLiteral("country")).value_or(QString());
  s.device = hardwareDeviceFacts(AppSettings::device());
  // Device facts are copied into plain values here, so the page decides by them without reaching
  // for the device holder.
  s.printerNeedsPort = AppSettings::device().printerNeedsPort();
  s.openPrintQueue = [router] { router->navigator().push(routeTo(PrintoutPage{})); };
  // Must come after bloc, accessPin and dialogHost are set, since these are passed on. The
  // payments part and the page thereby work on one machine; passing an unset bloc would leave the
  // payments part without any.
  s.payments = HardwarePaymentsServicesFactory::create(s.bloc, s.accessPin, s.dialogHost, fromLogin);
  return s;
}

// After the event that asked for it: the page that asked is torn down.
void restartSettingsViews() {
  // The call is posted to the application object, which outlives the page that asked, and runs
  // once control is back in the event loop. Called directly, restartApp would tear down the page
  // while its own handler is still on the stack.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        if (ShellRoot* root = settingsShellRoot()) root->restartApp();
      },
      Qt::QueuedConnection);
}

// The account machine is the shared one, so its state carries over from one opening of the page to
// the next. The rights and the login are read through callbacks, because a sign-in may change them
// while the page's services exist.
AccountSettingsScreenServices accountPageServices(AppRouter* router, bool fromLogin) {
  AccountSettingsScreenServices s;
  s.bloc = BlocUtils::field<AccountSettingsBloc>(BlocUtils::Scope::device);
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
  s.fromLogin = fromLogin;
  s.dialogHost = &ShellDialogHost::current;
  s.signedInLogin = [] { return AppSettings::drawer().login; };
  s.viewsLocalServer = [] { return ApplicationRights::posInterfaceServerSettings.view; };
  s.holdsEmployees = []() -> QCoro::Task<bool> {
    LocalDB& db = LocalDB::instance();
    // The table is checked first because a query on a table that does not exist would fail. A
    // missing table and an empty one give the same answer: false.
    if (!co_await db.checkTableIsExist(QStringLiteral("s_employee"))) co_return false;
    // LIMIT 1 is enough, as only the presence of a row matters: with 0 rows the result is empty
    // and the answer false, with 1 or 500 rows it is true after reading one.
    co_return !(co_await db.rawQuery(QStringLiteral("SELECT id FROM s_employee LIMIT 1"))).empty();
  };
  // The local-server screens are opened by their paths.
  s.openLocalServer = [router](bool client) {
    // The flag picks the side: true opens "/server-client", false opens "/server". The path is
    // captured by value, since the push goes on after the button's handler has returned.
    const QString path = client ? QStringLiteral("/server-client") : QStringLiteral("/server");
    spawnGuarded([router, path]() -> QCoro::Task<> { co_await router->pushPath(path); },
                 QStringLiteral("AccountSettingsScreen"), QStringLiteral("AccountSettingsLocalServerButton"));
  };
  s.restartViews = restartSettingsViews;
  return s;
}

}  // namespace

// Collects the actions that AccountSignOut::run needs from outside the display layer. Filling the
// struct does nothing by itself; the order in which the steps happen is decided by run.
AccountSignOut::Steps accountSignOutSteps(ServiceRegistry& registry, AppRouter* router) {
  AccountSignOut::Steps steps;
  steps.clearCustomItemDefault = [] {
    // isHeld is asked first, so that a sign-out does not go through field for a machine nobody has
    // opened. With no such machine there is no default to clear.
    if (BlocUtils::isHeld<OrderCustomItemBloc>()) BlocUtils::field<OrderCustomItemBloc>()->add(OrderCustomItemClearDefault{});
  };
  steps.clearTables = [&registry](QStringList tables) -> QCoro::Task<> {
    // When the synchronisation is not registered the step completes at once and the local tables
    // stay as they are.
    if (registry.isRegistered<SyncTables>()) co_await registry.get<SyncTables>()->clearTableByList(tables);
  };
  steps.stopDeliveryTimer = [] {
    // The delivery feature sets this hook; unset, there is no timer to stop through it.
    if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
  };
  steps.restartViews = restartSettingsViews;
  // Awaited, so whoever runs the steps can tell when the way back to the sign-in is finished.
  steps.popToAuth = [router]() -> QCoro::Task<> { co_await NavigationUtils::popToAuth(*router); };
  return steps;
}

SettingsFeatureServices settingsFeatureServices(ServiceRegistry& registry, AppRouter& router) {
  // Has to come first: the frame below fetches the appearance and hardware-tab machines, which
  // needs their factories in the registry.
  registerSettingsMachines(registry);
  AppRouter* shown = &router;
  SettingsFeatureServices services;
  // Runs at each opening of the settings. `args` is valid only during this call, so whatever a
  // later callback needs from it is copied out. `shown` is captured by value, a pointer to a
  // router that must outlive the services.
  services.frame = [&registry, shown](const SettingsRouteArgs& args) {
    SettingsScreenServices s;
    s.appearance = BlocUtils::field<AppearanceSettingsBloc>(BlocUtils::Scope::device);
    s.hardwareTabs = BlocUtils::field<HardwareTabsBloc>(BlocUtils::Scope::device);
    s.search = [] {
      // Built at the first search, in the language of that moment.
      static std::shared_ptr<SettingsSearchTable> table;
      if (!table) table = std::make_shared<SettingsSearchTable>();
      return table;
    };
    s.fromLogin = args.fromLogin;
    // Edition and brightness are a snapshot for this opening; without an interface machine both
    // keep their defaults.
    if (const std::shared_ptr<UIBloc> ui = settingsUi(registry)) {
      s.edition = InterfaceState::instance().descriptionOf(ui->edition());
      s.brightness = ui->brightness();
    }
    // An unset workplace becomes an empty id, so the frame has no optional to deal with.
    s.wpid = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
    // The operations are fetched inside the coroutine, when the frame asks for a workplace, so
    // opening the settings does not require them yet.
    s.workplace = [&registry](QString id) -> QCoro::Task<std::optional<TWorkplace>> {
      co_return co_await registry.get<TWorkplacesOperations>()->getLocalWorkplaceById(std::move(id));
    };
    s.workplaces = [&registry]() -> QCoro::Task<std::vector<TWorkplace>> {
      co_return co_await registry.get<TWorkplacesOperations>()->getLocalWorkplaces();
    };
    s.backToSignIn = [shown, &registry] {
      // The PIN machine's next synchronisation only applies the theme again.
      if (registry.isRegistered<AuthPinBloc>())
        BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device)->themeOnlyOnNextSync = true;
      // The result is accepted before the pop, so that it is already in place when the screen
      // underneath resumes. The PIN machine's flag is set before both, ahead of any
      // synchronisation the return may start.
      SettingsResult::accept();
      shown->navigator().pop();
    };
    s.backToPin = [shown] {
      // Goes back to the PIN screen through the whole-stack navigation and not by a single pop, so
      // it does not matter what lies under the settings.
      spawnGuarded([shown]() { return NavigationUtils::popToAuthPin(*shown); }, QStringLiteral("SettingsScreen"),
                   QStringLiteral("_settingsLeadingWidget"));
    };
    s.tovelMenu = [shown] {
      // The menu replaces the settings on the stack instead of being pushed on top, so leaving the
      // menu does not lead back here.
      VantorMenuEmployeeRouteArgs menu;
      menu.header = true;
      menu.server = true;
      menu.fromLogin = false;
      spawnGuarded([shown, menu]() -> QCoro::Task<> { co_await shown->navigator().replace(routeTo(menu)); },
                   QStringLiteral("SettingsScreen"), QStringLiteral("_settingsLeadingWidget"));
    };
    s.openDrawer = [&registry] {
      // The drawer is registered apart from the settings; without it the button has no effect.
      if (registry.isRegistered<SideDrawer>()) registry.get<SideDrawer>()->open();
    };
    s.signOut = [&registry, shown] {
      // The steps are built at the tap, and the coroutine runs on after the tap's handler has
      // returned, hence the captured pointer to the router.
      spawnGuarded([&registry, shown]() -> QCoro::Task<> { co_await AccountSignOut::run(accountSignOutSteps(registry, shown)); },
                   QStringLiteral("AccountSettingsExitButton"), QStringLiteral("onTap"));
    };
    // Copied because the page makers below run after this call, when the reference to `args` may
    // no longer be valid.
    const bool fromLogin = args.fromLogin;
    // Each section's page: the later sections add theirs here.
    s.pages.push_back({AppearanceSettings::general,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/GeneralSettingsScreen.qml")),
                       [&registry, shown, fromLogin]() -> std::unique_ptr<QObject> {
                         // Each maker builds its services together with the controller, so a
                         // section that is not opened costs nothing beyond its entry in the list.
                         // The caller owns the controller through the unique_ptr.
                         return std::make_unique<GeneralSettingsController>(
                             generalPageServices(registry, shown, fromLogin));
                       }});
    s.pages.push_back({AppearanceSettings::hardware,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwareSettingsScreen.qml")),
                       [shown, fromLogin]() -> std::unique_ptr<QObject> {
                         // Making this controller also makes a new hardware machine, so what was
                         // left unsaved in the machine of an earlier visit does not come back.
                         return std::make_unique<HardwareSettingsController>(hardwarePageServices(shown, fromLogin));
                       }});
    s.pages.push_back({AppearanceSettings::account,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/account/AccountSettingsScreen.qml")),
                       [shown, fromLogin]() -> std::unique_ptr<QObject> {
                         // In contrast to the hardware page, this one joins the machine that is
                         // kept for the device.
                         return std::make_unique<AccountSettingsController>(accountPageServices(shown, fromLogin));
                       }});
    s.pages.push_back({AppearanceSettings::order,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceOrder.qml")),
                       [fromLogin]() -> std::unique_ptr<QObject> {
                         // The order page has no machine of its own: it works on the general
                         // settings machine, so both pages see the same loaded rows and either
                         // one's changes.
                         OrderSettingsScreenServices order;
                         order.general = BlocUtils::field<GeneralSettingsBloc>(BlocUtils::Scope::device);
                         order.accessPin =
                             std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
                         order.fromLogin = fromLogin;
                         return std::make_unique<OrderSettingsController>(std::move(order));
                       }});
    return s;
  };
  // Built at each opening, which refreshes the values that diagnosticsServices fixes at the start.
  services.diagnostics = [&registry, shown] { return diagnosticsServices(registry, shown); };
  return services;
}

ReasonsAndNotesScreens reasonsAndNotesScreens(ServiceRegistry& registry, AppRouter& router) {
  // One repository for the run, as every page of the section reads the same database.
  auto repository = std::make_shared<ReasonsAndNotesRepository>(LocalDB::instance());
  AppRouter* shown = &router;
  ReasonsAndNotesScreens screens;
  // Captured by value, so the callback shares ownership: the repository lives as long as any copy
  // of the callback or any page's services.
  screens.services = [&registry, shown, repository] {
    ReasonsAndNotesScreenServices s;
    s.repository = repository;
    // Asked anew at each use, since the layout can change while the page is open.
    s.wide = [shown] { return isWideLayout(shown->layout()); };
    s.openDrawer = [&registry] {
      if (registry.isRegistered<SideDrawer>()) registry.get<SideDrawer>()->open();
    };
    return s;
  };
  return screens;
}

// The hardware settings reach the registry's use cases and printer driver from here:
// the display layer does not see the registry.
HardwareSettingsBlocRepository HardwareSettingsBlocRepositoryFactory::create() {
  HardwareSettingsBlocRepository r;
  // These lookups run at once, so the use cases from here to syncTable must be registered before
  // the hardware page is opened. The groups further down are checked first, and their callbacks
  // stay empty when something is missing; whoever calls one has to test it.
  r.createRemoteSetting = sl<CreateRemoteSetting>();
  r.createRemotePaymentDevices = sl<CreateRemotePaymentDevices>();
  r.createRemotePrinters = sl<CreateRemotePrinters>();
  r.deleteRemotePaymentDevices = sl<DeleteRemotePaymentDevices>();
  r.deleteRemotePrinters = sl<DeleteRemotePrinters>();
  r.updateRemoteSettings = sl<UpdateRemoteSettings>();
  r.updateRemotePaymentDevices = sl<UpdateRemotePaymentDevices>();
  r.updateRemotePrinters = sl<UpdateRemotePrinters>();
  r.getLocalSettings = sl<GetLocalSettings>();
  r.getLocalPrinters = sl<GetLocalPrinters>();
  r.getLocalPaymentDevices = sl<GetLocalPaymentDevices>();
  r.syncTable = sl<SyncTable>();
  // The test object lives in the coroutine's frame, so it stays alive until printing has finished,
  // although the page's call has long returned. The printer is taken by value for the same reason.
  r.receiptTest = [](SPrinter printer) -> QCoro::Task<> {
    ReceiptTest test(reportServices(), std::move(printer));
    co_await test.handle();
  };
  r.printerList = [](QString address, QString port) { return PrinterWindows::getPrinterList(address, port); };
  r.typesOfPayments = sl<TypesOfPaymentsOperations>();
  // Without terminal providers terminalOperations is left unset, and the rest of the repository is
  // still filled.
  if (ServiceRegistry::instance().isRegistered<TerminalProviders>())
    r.terminalOperations = Terminal::operations(sl<TerminalProviders>());
  r.useSunmi(sunmiUtils());
  if (ServiceRegistry::instance().isRegistered<GetLocalWorkplace>()) {
    r.workplaceName = [](QString id) -> QCoro::Task<QString> {
      const std::optional<TWorkplace> workplace = co_await sl<GetLocalWorkplace>()->handle(id);
      // Falls back to the id, so there is a text to show in each case. For id "7": a row named
      // "Bar" gives "Bar", a row with an empty name gives "7", and no row gives "7" too.
      co_return workplace && !workplace->name.isEmpty() ? workplace->name : id;
    };
  }
  if (ServiceRegistry::instance().isRegistered<Printer::Options>()) {
    // Shared by the two checks below. It makes a new driver for each check from the registered
    // devices repository, busy flag and options, so an option registered for the printer is read
    // at the moment of the check.
    const auto printer = [] {
      return std::make_shared<Printer>(sl<DevicesRepository>(), *sl<PrintBusyFlag>(), BottomStatusBarStream::instance(),
                                       *sl<Printer::Options>());
    };
    r.checkCorrectSettings = [printer](AppPrinterType kind,
                                       QString address) -> QCoro::Task<std::optional<HardwareSettingsPrinterProblem>> {
      const std::shared_ptr<Printer> driver = printer();
      // The driver answers no status when nothing is wrong, and that is passed on as nullopt. The
      // local shared pointer keeps the driver alive until the check has finished.
      const std::optional<PrinterStatusType> status = co_await driver->checkCorrectSettings(kind, address);
      if (!status) co_return std::nullopt;
      // Gives the message together with a flag that is true only for incorrectType, so the page
      // can tell a wrong printer type from the other problems without comparing texts.
      co_return HardwareSettingsPrinterProblem{printerStatusMessage(*status),
                                               *status == PrinterStatusType::incorrectType};
    };
    r.testConnectDevices = [printer]() -> QCoro::Task<> {
      const std::shared_ptr<Printer> driver = printer();
      co_await driver->testConnectDevices();
    };
  }
  return r;
}

HardwareSettingsRules::DeviceFacts hardwareDeviceFacts(const DeviceUtils& device) {
  // Two names differ from their source: `sunmiP2` comes from isP2A11 and `valor` from
  // isNewlandOrQti. Designated initialisers must follow the order in which DeviceFacts declares
  // its fields, so a new fact has to be put in its place.
  return {.sunmi = device.isSunmi, .sunmiP2 = device.isP2A11, .valor = device.isNewlandOrQti, .pax = device.isPax};
}

HardwarePaymentsServices HardwarePaymentsServicesFactory::create(std::shared_ptr<HardwareSettingsBloc> bloc,
                                                                 std::shared_ptr<AccessPinPort> accessPin,
                                                                 KitDialogHostLookup dialogHost, bool fromLogin) {
  // Receives the machine, the access-PIN port and the host lookup from the hardware page, so that
  // both parts act on the same ones. The arguments are taken by value and moved in.
  HardwarePaymentsServices s;
  s.bloc = std::move(bloc);
  s.accessPin = std::move(accessPin);
  s.dialogHost = std::move(dialogHost);
  s.fromLogin = fromLogin;
  s.paymentTypes = []() -> QCoro::Task<std::vector<STypesPayment>> {
    co_return co_await sl<TypesOfPaymentsOperations>()->getLocalTypesOfPayments();
  };
  // A callback here, whereas the page itself holds the country as a value read at opening.
  s.country = [] { return SharedDB::instance().read(QStringLiteral("country")).value_or(QString()); };
  s.facts = hardwareDeviceFacts(AppSettings::device());
  s.closeBatch = [](SPaymentDevice d) -> QCoro::Task<> {
    // Without the payment flow the batch is not closed and the coroutine ends quietly; the caller
    // gets no sign of the difference.
    if (!ServiceRegistry::instance().isRegistered<CheckoutTerminal>()) co_return;
    TerminalReportInfo report;
    report.reportType = TerminalReportType::closeBatch;
    // Says where the flow is to lead after the report, here to the reports and not back to a
    // payment.
    report.navigateTo = NavigateTo::reports;
    sl<CheckoutTerminal>()->handleReport(report, std::move(d));
  };
  s.deviceInfo = []() -> QCoro::Task<QStringList> {
    const DeviceInfo info = co_await AppSettings::device().getDeviceInfo();
    QStringList lines;
    const Json facts = info.toJson();
    // Flattens the device's facts into lines for display: each entry becomes its key, a colon with
    // a space, and the text form of its value. The loop reads `facts`, a named copy of the JSON,
    // because iterating over two calls of toJson() would compare iterators of different objects.
    for (auto it = facts.begin(); it != facts.end(); ++it)
      lines << json::qs(it.key()) + QStringLiteral(": ") + json::textForm(it.value());
    co_return lines;
  };
  s.search.lanScan = [](quint16 port) -> QCoro::Task<std::optional<QStringList>> {
    // No address is given, only the port to look for. The optional result is passed on unchanged,
    // so the controller can still tell "no list" from an empty one.
    co_return co_await PrinterLanServices::getServersStream(std::nullopt, port);
  };
  if (ServiceRegistry::instance().isRegistered<Printer::Options>()) {
    s.search.starDiscovery = [](StarPortType type) -> QCoro::Task<std::vector<PortInfo>> {
      // A local of the coroutine, so it stays alive until the discovery has ended. It borrows the
      // messenger from the printer options, which is why the callback is set only when these are
      // registered.
      StarPrnt star(sl<Printer::Options>()->messenger);
      co_return co_await star.portDiscovery(type);
    };
  }
  // Where this printer helper is not registered, bluetoothScan stays empty, so it must be tested
  // before it is called.
  if (ServiceRegistry::instance().isRegistered<PrinterUtilsImplNew>()) {
    s.search.bluetoothScan = []() -> QCoro::Task<std::optional<std::vector<PrinterExtra>>> {
      co_return co_await sl<PrinterUtilsImplNew>()->scanBLE();
    };
  }
  return s;
}
