/*
 * Connects the settings feature to the rest of the application. registerSettingsMachines offers
 * makers for the state machines, settingsFeatureServices builds the closures behind the routes,
 * and the two registerSettingsScreens overloads turn those closures into routes. Little work
 * happens at registration: the closures look up machines, use cases and preferences in ScreenPorts
 * when a route, a page or a button asks for them. Pages mostly ask for their machines at device
 * scope, so sections such as order, reports and general work on the same kinds of shared state.
 * ScreenPorts is captured by reference throughout and must outlive the routes, the makers and the
 * tasks started from them.
 */
#include "display/settings/settings_screens.h"

#include <QCoreApplication>

#include "core/async/guarded.h"
#include "core/formats/venue_date_time_format.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/db/remote_db_constants.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/db_remote_source.h"
#include "data/sources/remote/session_reset.h"
#include "display/settings/account/account_settings_controller.h"
#include "display/settings/appearance/checkout_section.h"
#include "display/settings/appearance/delivery_section.h"
#include "display/settings/appearance/kitchen_section.h"
#include "display/settings/appearance/kiosk_section.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "display/settings/appearance/pin_screen_section.h"
#include "display/settings/appearance/reports_section_controller.h"
#include "display/settings/appearance/yorv/yorv_theme_settings.h"
#include "display/settings/general_settings_controller.h"
#include "display/settings/hardware/hardware_payments_controller.h"
#include "display/settings/hardware/hardware_routes.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "display/settings/hardware/hardware_settings_controller.h"
#include "display/settings/hardware/hardware_settings_logs_controller.h"
#include "display/settings/order_settings_controller.h"
#include "display/settings/tovel_display_options/tovel_display_options_controller.h"
#include "display/settings/tovel_display_options/tovel_display_options_routes.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/exchange/inventory_deletion.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/settings_result.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/order_info.h"
#include "domain/settings/other_settings_bloc.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/sync/sync_tables.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/printer/templates.h"
#include "platform/code_push/stand_in_code_push_updater.h"

// Takes finished services and adds one route for the settings frame plus up to three side routes.
// A side route exists only when its function is set, so leaving one empty removes the screen. The
// frame has no such test: services.frame must be set, because calling an empty std::function
// throws. Each route closure keeps its own copy of services, so the argument need not outlive this
// call.
void registerSettingsScreens(ScreenRoutes& routes, SettingsFeatureServices services) {
  routes.add(screenRoute<SettingsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Settings/SettingsScreen.qml", RecordRule::fromPath,
      {&ApplicationRights::posInterfaceSettings}, [services](const SettingsRouteArgs& args) {
        return std::make_unique<SettingsScreenController>(services.frame(args));
      }));
  if (services.hardwareLogs) {
    routes.add(screenRoute<HardwareSettingsLogsPage>(
        "qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwareSettingsLogsScreen.qml", RecordRule::required,
        {}, [services] { return services.hardwareLogs(); }));
  }
  if (services.tovelOptions) {
    routes.add(screenRoute<TovelDisplayOptionsPage>(
        "qrc:/qt/qml/Velmar/Display/Settings/tovel_display_options/TovelDisplayOptionsScreen.qml",
        RecordRule::fromPath, {&ApplicationRights::posInterfaceSettings}, [services] { return services.tovelOptions(); }));
  }
  // The diagnostics function yields plain services, which are wrapped in their controller here,
  // while the two functions tested above return a finished controller themselves.
  if (services.diagnostics) {
    routes.add(screenRoute<DiagnosticsPage>(
        "qrc:/qt/qml/Velmar/Display/Settings/diagnostics/DiagnosticsScreen.qml", RecordRule::required, {},
        [services] { return std::make_unique<DiagnosticsController>(services.diagnostics()); }));
  }
}

namespace {

// Reads one formatting or behaviour holder again after its setting was saved. The key picks the
// holder, for example "tip_use" runs tips.init() and nothing else; a key outside the list finishes
// without touching anything. A setting that gets a holder of its own therefore needs a branch
// here. The key is taken by value because the coroutine can suspend, and a reference to the
// caller's string could be gone when it resumes.
QCoro::Task<> refreshSettingHolder(ScreenPorts& ports, QString key) {
  const SettingHolders holders = ports.settings();
  if (key == QLatin1String("dateFormat"))
    co_await holders.dateFormat.init();
  else if (key == QLatin1String("timeFormat"))
    co_await holders.timeFormat.init();
  else if (key == QLatin1String("tip_use"))
    co_await holders.tips.init();
  else if (key == QLatin1String("reports.use_d_urv_transactions"))
    co_await holders.reports.init();
  else if (key == QLatin1String("currency.symbol"))
    co_await holders.currency.init();
  else if (key == QLatin1String("phone_format"))
    co_await holders.phoneFormat.init();
  else if (key == QLatin1String("app.pop_hide"))
    co_await holders.exitToPin.init();
  else if (key == QLatin1String("app.inactivity_timer"))
    co_await holders.inactivityTimer.init();
}

// Gives the interface machine, or null when the application does not offer one. Callers must test
// the pointer, and in that case they skip the event or keep their default values.
std::shared_ptr<UIBloc> settingsUi(ScreenPorts& ports) {
  return ports.offers<UIBloc>() ? ports.use<UIBloc>() : nullptr;
}

// Returns a function and not the address itself, so the "websocket.url" row is read again at each
// call and a changed address is picked up without rebuilding the services. No row gives nullopt,
// which is why the users of this function are also given a fallback address.
std::function<QCoro::Task<std::optional<QString>>()> accountWebsocketUrl(ScreenPorts& ports) {
  return [&ports]() -> QCoro::Task<std::optional<QString>> {
    const std::optional<CBaseConfig> row =
        co_await ports.use<GetLocalSettings>()->getSettingByApidAndNameConfig(
            QStringLiteral("0"), QStringLiteral("websocket.url"), QStringLiteral("0"));
    if (!row) co_return std::nullopt;
    co_return row->keyValue;
  };
}

// Gathers what the general page needs each time the page is made. Plain values such as the country
// are fixed at that moment, while function members such as interfaceLanguage are asked again
// whenever the page calls them.
GeneralSettingsScreenServices generalPageServices(ScreenPorts& ports, const SettingsShellLinks& links,
                                                  bool fromLogin) {
  GeneralSettingsScreenServices s;
  s.bloc = ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device);
  // This shared_ptr shares ownership with an empty pointer, so it points at the port without
  // owning it: dropping the last copy deletes nothing. The port must therefore outlive every
  // holder of this pointer. The same form is used for accessPin in the other page services.
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  s.fromLogin = fromLogin;
  s.dialogHost = ports.dialogHostLookup();
  s.country = SharedDB::instance().read(QStringLiteral("country")).value_or(QString());
  s.interfaceLanguage = [] { return AppLocalizations::instance().language(); };
  s.setInterfaceLanguage = [&ports](QString code) {
    // The lookup happens when a language is picked, and without a Localization the choice has no
    // effect. The shared pointer and the code are copied into the spawned closure because this
    // plain function returns without waiting for the change to finish.
    std::shared_ptr<Localization> localization =
        ports.offers<Localization>() ? ports.use<Localization>() : nullptr;
    if (!localization) return;
    spawnGuarded([localization, code]() -> QCoro::Task<> { co_await localization->setLocale(code); },
                 QStringLiteral("GeneralSettingsLanguagePicker"), QStringLiteral("LanguagePicker"));
  };
  s.restartViews = links.restartViews;
  s.interfaceState = [&ports](UIEventLoaded event) {
    if (const std::shared_ptr<UIBloc> ui = settingsUi(ports)) ui->add(std::move(event));
  };
  // Lists the taxes as pairs of id and name, which is all the page's choice needs. Without the tax
  // operations the result is an empty list and not a failure.
  s.taxes = [&ports]() -> QCoro::Task<std::vector<TaxesAndFeesTax>> {
    std::vector<TaxesAndFeesTax> choices;
    if (!ports.offers<TaxesAndFeesOperations>()) co_return choices;
    const std::shared_ptr<TaxesAndFeesOperations> taxes = ports.use<TaxesAndFeesOperations>();
    for (const SNDSType& tax : co_await taxes->getAllNDSTypes()) choices.push_back({tax.id, tax.name});
    co_return choices;
  };
  // The row writes need the repository; when it is not offered, settingRows stays unset.
  if (ports.offers<DBRepository>())
    s.settingRows = std::make_shared<TableWrites<CBaseConfig>>(ports.use<DBRepository>(), links.changes);
  // exit(0) tells the Qt event loop to return; it does not end the process on the spot, so code
  // after the call still runs.
  s.exitProcess = [] { QCoreApplication::exit(0); };
  s.openLogs = links.openLogs;
  s.openDiagnostics = [&ports] { ports.navigator().push(routeTo(DiagnosticsPage{})); };
  return s;
}

// Fills the diagnostics screen from ports and from the shell's links. The links arrive by
// reference, so the closures here copy the single members they need and never capture links
// itself, which may be gone when a button is pressed.
DiagnosticsScreenServices diagnosticsServices(ScreenPorts& ports, const SettingsShellLinks& links) {
  DiagnosticsScreenServices s;
  s.socket = ports.machine<DiagnosticsSocketBloc>(ScreenPorts::Scope::device);
  // Without an interface machine the edition keeps the default of the services struct.
  if (const std::shared_ptr<UIBloc> ui = settingsUi(ports)) s.edition = ports.editionOf(ui->edition());
  s.websocketUrl = accountWebsocketUrl(ports);
  s.fallbackSocketAddress = RemoteDBConstants::secureSocketEndpoint();
  s.apiUrl = links.apiUrl;
  // Only the exact text "true" counts. A missing preference is an empty optional, which compares
  // unequal to the string, so an unset device reports false, just as one holding "1" would.
  s.deviceIsServer = [] {
    return SharedDB::instance().read(QStringLiteral("is_server_on")) == QStringLiteral("true");
  };
  s.serverPing = [&ports]() -> QCoro::Task<std::optional<QString>> {
    const std::optional<CBaseConfig> row =
        co_await ports.use<GetLocalSettings>()->getSettingByNameConfig(QStringLiteral("server_ping"));
    if (!row) co_return std::nullopt;
    co_return row->keyValue;
  };
  s.pingReadings = links.pingReadings;
  s.back = [&ports] { ports.navigator().pop(); };
  s.openSocketLogs = links.openSocketLogs;
  // The reconnect function is copied into the closure under its own name, and spawnGuarded starts
  // it because a button handler cannot await.
  s.reconnect = [reconnect = links.reconnectSocket] {
    spawnGuarded(reconnect, QStringLiteral("GeneralSettingsReconnectButton"), QStringLiteral("onPressed"));
  };
  s.checkNetworkHealth = links.checkNetworkHealth;
  s.snackBar = [&ports](QString text, int ms) {
    ports.showSnackBar(text, ms, ScreenPorts::SnackKind::warning);
  };
  return s;
}

// Fills the hardware page and records its machine in shown, the slot that the hardware logs screen
// reads. The slot holds a weak pointer, so recording the machine does not keep it alive after its
// page is gone, and a later visit overwrites the slot with its own machine. The function
// links.hardwareRepository is called without a test and must be set.
HardwareSettingsScreenServices hardwarePageServices(
    ScreenPorts& ports, const SettingsShellLinks& links, bool fromLogin,
    const std::shared_ptr<std::weak_ptr<HardwareSettingsBloc>>& shown) {
  HardwareSettingsScreenServices s;
  // A new machine for each visit of the page, loaded at once.
  s.bloc = std::make_shared<HardwareSettingsBloc>(links.hardwareRepository());
  *shown = s.bloc;
  // Unlike the page's own machine, the tab machine is asked for at device scope. The settings
  // frame makes the same request and reads its hardwareTab from it, so a private instance here
  // would cut the page's tabs off from the frame.
  s.tabs = ports.machine<HardwareTabsBloc>(ScreenPorts::Scope::device);
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  s.fromLogin = fromLogin;
  s.dialogHost = ports.dialogHostLookup();
  s.country = SharedDB::instance().read(QStringLiteral("country")).value_or(QString());
  // The holders are fetched at each call, so a date or time format changed while the page is open
  // is used the next time a date is written.
  s.dateTimeFormat = [&ports] {
    const SettingHolders holders = ports.settings();
    return venueDateTimeFormat(holders.dateFormat, holders.timeFormat);
  };
  s.device = hardwareDeviceFacts(ports.device());
  s.printerNeedsPort = ports.device().printerNeedsPort();
  s.openPrintQueue = links.openPrintQueue;
  // This line must stay below the ones that set bloc, accessPin and dialogHost: the payments part
  // receives those same objects, and moved higher it would be given empty ones. It then works on
  // the very machine the page shows.
  s.payments = links.hardwarePayments(s.bloc, s.accessPin, s.dialogHost, fromLogin);
  return s;
}

// Fills the account page. The signed-in login and the local-server right are functions, so the
// page sees their present values and not those from the moment it was made.
AccountSettingsScreenServices accountPageServices(ScreenPorts& ports, const SettingsShellLinks& links,
                                                  bool fromLogin) {
  AccountSettingsScreenServices s;
  s.bloc = ports.machine<AccountSettingsBloc>(ScreenPorts::Scope::device);
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  s.fromLogin = fromLogin;
  s.dialogHost = ports.dialogHostLookup();
  s.signedInLogin = [&ports] { return ports.settings().drawer.login; };
  s.viewsLocalServer = [] { return ApplicationRights::posInterfaceServerSettings.view; };
  // Tells whether at least one employee row is stored on the device. The table is checked first
  // because selecting from a table that does not exist is an SQL error, and LIMIT 1 is enough
  // since only the presence of a row matters. No database or no table both answer false. The
  // reference db is taken before the first co_await, so the later steps read it from the
  // coroutine's own frame and not through the closure.
  s.holdsEmployees = [localDb = links.localDb]() -> QCoro::Task<bool> {
    if (!localDb) co_return false;
    LocalDB& db = *localDb;
    if (!co_await db.checkTableIsExist(QStringLiteral("s_employee"))) co_return false;
    co_return !(co_await db.rawQuery(QStringLiteral("SELECT id FROM s_employee LIMIT 1"))).empty();
  };
  // The local-server screens are opened by their paths.
  s.openLocalServer = [pushPath = links.pushPath](bool client) {
    // The flag picks the screen: true opens "/server-client" and false opens "/server". The path
    // is worked out before the task starts and is copied into it.
    const QString path = client ? QStringLiteral("/server-client") : QStringLiteral("/server");
    spawnGuarded([pushPath, path]() -> QCoro::Task<> { co_await pushPath(path); },
                 QStringLiteral("AccountSettingsScreen"), QStringLiteral("AccountSettingsLocalServerButton"));
  };
  s.restartViews = links.restartViews;
  return s;
}

// Serves two sections with one controller type: kds gets the kitchen options and any other value
// gets the order-ready options, so calling this for a third section would silently show the
// latter. The options are handed over as a pointer to a shared table and not as a copy, while the
// defaults are looked up for the exact section passed in.
KitchenSectionServices kitchenSectionServices(ScreenPorts& ports, AppearanceSettings section) {
  KitchenSectionServices s;
  s.bloc = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
  s.options = section == AppearanceSettings::kds ? &KitchenSection::kitchenOptions()
                                                 : &KitchenSection::orderReadyOptions();
  s.defaults = appearanceSettingsDefaults(section);
  s.dialogHost = ports.dialogHostLookup();
  // Without the printer use case the printers function stays empty, so it has to be tested before
  // it is called.
  if (ports.offers<GetLocalPrinters>()) {
    std::shared_ptr<GetLocalPrinters> printers = ports.use<GetLocalPrinters>();
    s.printers = [printers] { return printers->handle(); };
  }
  return s;
}

// Fills the theme page and, where possible, its inventory deletion. The deletion needs the local
// database, the remote source and the table sync together; if one of the three is absent, the
// deletion function stays empty and the page is built without it.
YorvThemeSettingsController::Services yorvThemeServices(ScreenPorts& ports, const SettingsShellLinks& links) {
  YorvThemeSettingsController::Services s;
  s.bloc = ports.machine<YorvThemeSettingsBloc>(ScreenPorts::Scope::device);
  s.showFailure = [&ports](QString text) { ports.showSnackBar(text, 4000, ScreenPorts::SnackKind::warning); };
  s.inventory.dialogHost = ports.dialogHostLookup();
  s.inventory.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  if (links.localDb && ports.offers<DBRemoteSource>() && ports.offers<SyncTables>()) {
    LocalDB* db = links.localDb;
    std::shared_ptr<DBRemoteSource> remote = ports.use<DBRemoteSource>();
    std::shared_ptr<SyncTables> tables = ports.use<SyncTables>();
    // Each call builds a new InventoryDeletion. The remote source and the table sync are kept
    // alive by the shared pointers in the closure, but db is a plain pointer, so the database
    // itself must outlive the page.
    s.inventory.deletion = [db, remote, tables] {
      InventoryDeletion::Services d;
      d.query = [db](QString sql) { return db->rawQuery(std::move(sql)); };
      // The wrapper awaits the update and drops whatever it returns, since the deletion only needs
      // to know when sending has finished.
      d.send = [remote](std::vector<Json> rows, QString table) -> QCoro::Task<> {
        co_await remote->updateMultipleRows(std::move(rows), std::move(table));
      };
      d.pull = [tables](QStringList names) { return tables->syncTableByList(std::move(names), true, false); };
      return InventoryDeletion(std::move(d));
    };
  }
  return s;
}

}  // namespace

// Offers one maker for each settings machine; no machine is built here. The use cases are looked
// up inside the makers, so they must be available by the time a machine is first requested, not
// when this function runs. Because links is a reference, each maker copies what it needs from it:
// capturing it by reference could leave the maker with a dangling one.
void registerSettingsMachines(ScreenMachineMakers& makers, ScreenPorts& ports,
                              const SettingsShellLinks& links) {
  makers.offer<YorvThemeSettingsBloc>([&ports] {
    YorvThemeSettingsBloc::Services s;
    // Each use case is taken out once and moves into its own small function, which shares
    // ownership of it. The theme machine then depends only on four plain functions, and the use
    // cases live at least as long as those functions do.
    std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
    s.read = [settings](QString key) { return settings->getSettingByNameConfig(std::move(key)); };
    std::shared_ptr<ScopedSettingWrite> create = ports.use<ScopedSettingWrite>();
    s.create = [create](QString key, QString value) { return create->handle(std::move(key), std::move(value)); };
    std::shared_ptr<SettingRowChange> update = ports.use<SettingRowChange>();
    s.update = [update](Json columns, QString id) { return update->handle(std::move(columns), std::move(id)); };
    std::shared_ptr<SyncTable> sync = ports.use<SyncTable>();
    s.pull = [sync](QString table) { return sync->handle(std::move(table)); };
    return std::make_shared<YorvThemeSettingsBloc>(std::move(s));
  });
  makers.offer<GeneralSettingsBloc>([&ports, pingThreshold = links.pingThreshold,
                                     workplaceLanguage = links.workplaceLanguage,
                                     restartInactivity = links.restartInactivity,
                                     restartRequired = links.restartRequired] {
    GeneralSettingsBloc::Services s;
    s.settings = ports.use<GetLocalSettings>();
    s.update = ports.use<SettingRowChange>();
    s.create = ports.use<ScopedSettingWrite>();
    s.sync = ports.use<SyncTable>();
    s.codePush = [&ports]() -> std::shared_ptr<CodePushUpdater> {
      return ports.offers<CodePushUpdater>() ? ports.use<CodePushUpdater>()
                                             : std::make_shared<StandInCodePushUpdater>();
    };
    s.refreshHolder = [&ports](QString key) { return refreshSettingHolder(ports, std::move(key)); };
    s.priceFactor = [&ports](double factor) { ports.settings().orderInfo.increasePriceMultiplier = factor; };
    s.pingThreshold = pingThreshold;
    s.workplaceLanguage = workplaceLanguage;
    s.interfaceState = [&ports](UIEventLoaded event) {
      if (const std::shared_ptr<UIBloc> ui = settingsUi(ports)) ui->add(std::move(event));
    };
    s.currencyPosition = [&ports](std::optional<CBaseConfig> row) {
      if (const std::shared_ptr<UIBloc> ui = settingsUi(ports)) ui->setCurrencyPosition(std::move(row));
    };
    s.restartInactivity = restartInactivity;
    s.restartRequired = restartRequired;
    return std::make_shared<GeneralSettingsBloc>(std::move(s));
  });
  makers.offer<AppearanceSettingsBloc>([&ports, links] {
    AppearanceSettingsBloc::Services s;
    s.addImage = ports.use<AddRemoteImage>();
    s.update = ports.use<SettingRowChange>();
    s.settings = ports.use<GetLocalSettings>();
    s.create = ports.use<ScopedSettingWrite>();
    s.sync = ports.use<SyncTable>();
    // A missing preference and one stored as empty text look the same to the machine: both arrive
    // as an empty string.
    s.preference = [](QString key) { return SharedDB::instance().read(key).value_or(QString()); };
    s.holders = [&ports]() -> std::optional<SettingHolders> { return ports.settings(); };
    s.socketSend = links.socketSend;
    s.pinScreenOptions = links.pinScreenOptions;
    s.kioskOptions = links.kioskOptions;
    s.orderReadyOptions = links.orderReadyOptions;
    if (ports.offers<AutoGratuityOperations>()) s.autoGratuity = ports.use<AutoGratuityOperations>();
    s.builtInTemplate = &Templates::builtInTemplate;
    // A chosen workplace is the one the general settings show next.
    s.workplaceChosen = [&ports](const QString& apid, const QString& wpid) {
      // The general machine is looked up when a workplace is chosen, so building the appearance
      // machine does not by itself require the general one. The order of the two events matters:
      // the new ids are added first and the load second, otherwise the load would stand in the
      // queue ahead of the workplace it is meant for.
      const auto general = ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device);
      general->add(GeneralSettingsChangeWpId{apid, wpid});
      general->add(GeneralSettingsLoadEvent{});
    };
    auto bloc = std::make_shared<AppearanceSettingsBloc>(std::move(s));
    // A sign-out forgets the chosen section and workplace.
    static std::shared_ptr<ForwardingResetReceiver<AppearanceSettingsDispose, AppearanceSettingsBloc>>
        disposals;
    // The receiver is tied to the machine just built and kept in a static variable, so it lasts
    // after the maker returns. If the maker runs again, the static moves on to the receiver of the
    // new machine. Without a sessionReset in the links nothing is attached, and the machine gets
    // no sign-out through this path.
    disposals =
        std::make_shared<ForwardingResetReceiver<AppearanceSettingsDispose, AppearanceSettingsBloc>>(bloc);
    if (links.sessionReset) links.sessionReset->attach<AppearanceSettingsDispose>(disposals);
    return bloc;
  });
  makers.offer<DiagnosticsSocketBloc>([&ports] {
    DiagnosticsSocketBloc::Services s;
    s.websocketUrl = accountWebsocketUrl(ports);
    s.fallbackAddress = RemoteDBConstants::secureSocketEndpoint();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key).value_or(QString()); };
    // The employee is asked for at each use, so a sign-in after the machine was built is noticed;
    // with nobody signed in the id is empty text.
    s.employeeId = [&ports] { return ports.signedIn().employeeId().value_or(QString()); };
    return std::make_shared<DiagnosticsSocketBloc>(std::move(s));
  });
  makers.offer<AccountSettingsBloc>([&ports, verifySignIn = links.verifySignIn, database = links.localDb] {
    AccountSettingsBloc::Services s;
    s.settings = ports.use<GetLocalSettings>();
    s.update = ports.use<SettingRowChange>();
    s.create = ports.use<ScopedSettingWrite>();
    s.sync = ports.use<SyncTable>();
    s.addDump = ports.use<AddRemoteDump>();
    s.dumpList = ports.use<GetRemoteDumpList>();
    s.getDump = ports.use<GetRemoteDump>();
    s.verifySignIn = verifySignIn;
    s.database = database;
    return std::make_shared<AccountSettingsBloc>(std::move(s));
  });
  makers.offer<HardwareTabsBloc>([] { return std::make_shared<HardwareTabsBloc>(); });
}

// Builds the closures behind the routes without asking ports for anything yet; that happens when a
// closure runs. The links are taken by value and copied into the closures, which stay in the
// routes long after the caller's copy is gone.
SettingsFeatureServices settingsFeatureServices(ScreenPorts& ports, SettingsShellLinks links) {
  SettingsFeatureServices services;
  // The hardware page shown last, whose state the hardware logs list.
  auto hardwareShown = std::make_shared<std::weak_ptr<HardwareSettingsBloc>>();
  services.hardwareLogs = [&ports, hardwareShown]() {
    // Locking turns the weak slot into an owning pointer, so the machine cannot vanish while its
    // logs are read. If no hardware page was shown, or its machine is already gone, the logs
    // screen opens with an empty list.
    const std::shared_ptr<HardwareSettingsBloc> bloc = hardwareShown->lock();
    return std::make_unique<HardwareSettingsLogsController>(bloc ? bloc->state().logs : QStringList(),
                                                            ports.navigator());
  };
  // Runs for each opening of the settings route, so the edition, the brightness and the workplace
  // preference are read afresh. The machines come from device scope, which lets their state carry
  // on between openings.
  services.frame = [&ports, links, hardwareShown](const SettingsRouteArgs& args) {
    SettingsScreenServices s;
    s.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
    s.hardwareTabs = ports.machine<HardwareTabsBloc>(ScreenPorts::Scope::device);
    s.search = [] {
      // Built at the first search, in the language of that moment.
      static std::shared_ptr<SettingsSearchTable> table;
      if (!table) table = std::make_shared<SettingsSearchTable>();
      return table;
    };
    s.fromLogin = args.fromLogin;
    // Without an interface machine the frame keeps the defaults of its struct: the main edition
    // and light brightness.
    if (const std::shared_ptr<UIBloc> ui = settingsUi(ports)) {
      s.edition = ports.editionOf(ui->edition());
      s.brightness = ui->brightness();
    }
    // Empty text means that the device has no workplace of its own. The frame then offers the
    // drop-down, whereas a stored id leads it to that workplace with the picker hidden.
    s.wpid = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
    s.workplace = [&ports](QString id) -> QCoro::Task<std::optional<TWorkplace>> {
      co_return co_await ports.use<TWorkplacesOperations>()->getLocalWorkplaceById(std::move(id));
    };
    s.workplaces = [&ports]() -> QCoro::Task<std::vector<TWorkplace>> {
      co_return co_await ports.use<TWorkplacesOperations>()->getLocalWorkplaces();
    };
    s.backToSignIn = [&ports] {
      // The PIN machine's next synchronisation only applies the theme again.
      if (ports.offers<AuthPinBloc>())
        ports.machine<AuthPinBloc>(ScreenPorts::Scope::device)->themeOnlyOnNextSync = true;
      // The result is accepted before the page is popped, so it is already in place when the route
      // closes. Both steps run even when no PIN machine is offered, because the test above guards
      // only the flag.
      SettingsResult::accept();
      ports.navigator().pop();
    };
    s.backToPin = [popToPin = links.popToPin] {
      spawnGuarded(popToPin, QStringLiteral("SettingsScreen"), QStringLiteral("_settingsLeadingWidget"));
    };
    // Replaces the settings route with the menu instead of pushing on top of it, so going back
    // from the menu does not return here. The arguments are copied into the task, which can
    // outlive the button press.
    s.tovelMenu = [&ports] {
      const VantorMenuEmployeeRouteArgs menu = VantorMenuEmployeeRouteArgs::withParts(true, false);
      spawnGuarded([&ports, menu]() -> QCoro::Task<> { co_await ports.navigator().replace(routeTo(menu)); },
                   QStringLiteral("SettingsScreen"), QStringLiteral("_settingsLeadingWidget"));
    };
    // The drawer is asked for at each press because it can be absent; then the button does
    // nothing.
    s.openDrawer = [&ports] {
      if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
    };
    // The links hold a function that makes the sign-out steps, and it is called inside the task,
    // so the steps are put together at the press and not when the frame opens.
    s.signOut = [signOutSteps = links.signOutSteps] {
      spawnGuarded([signOutSteps]() -> QCoro::Task<> { co_await AccountSignOut::run(signOutSteps()); },
                   QStringLiteral("AccountSettingsExitButton"), QStringLiteral("onTap"));
    };
    s.reloadGeneral = [&ports] {
      ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device)->add(GeneralSettingsLoadEvent{});
    };
    // The second argument is in milliseconds, as the ms parameter of the diagnostics snack bar
    // shows, so a failure is displayed with a duration of four seconds.
    s.showFailure = [&ports](QString text) { ports.showSnackBar(text, 4000, ScreenPorts::SnackKind::warning); };
    // Copied out of args because the page functions below run later, each time a section is shown,
    // when the reference to the route arguments may no longer be valid.
    const bool fromLogin = args.fromLogin;
    // Each section's page: the later sections add theirs here.
    s.pages.push_back({AppearanceSettings::general,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/GeneralSettingsScreen.qml")),
                       [&ports, links, fromLogin]() -> std::unique_ptr<QObject> {
                         return std::make_unique<GeneralSettingsController>(
                             generalPageServices(ports, links, fromLogin));
                       }});
    s.pages.push_back(
        {AppearanceSettings::hardware,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwareSettingsScreen.qml")),
         [&ports, links, fromLogin, hardwareShown]() -> std::unique_ptr<QObject> {
           return std::make_unique<HardwareSettingsController>(
               hardwarePageServices(ports, links, fromLogin, hardwareShown));
         }});
    s.pages.push_back(
        {AppearanceSettings::account,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/account/AccountSettingsScreen.qml")),
         [&ports, links, fromLogin]() -> std::unique_ptr<QObject> {
           return std::make_unique<AccountSettingsController>(accountPageServices(ports, links, fromLogin));
         }});
    s.pages.push_back(
        {AppearanceSettings::order,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceOrder.qml")),
         [&ports, settingsOf = links.settingsOf, fromLogin]() -> std::unique_ptr<QObject> {
           // The page and its section part must work on the same objects, so section takes general
           // and accessPin from order instead of fetching its own. The section is moved into order
           // only after its last field is set.
           OrderSettingsScreenServices order;
           order.general = ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device);
           order.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
           order.fromLogin = fromLogin;
           order.settingsOf = settingsOf;
           OrderSectionServices section;
           section.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
           section.general = order.general;
           section.accessPin = order.accessPin;
           section.dialogHost = ports.dialogHostLookup();
           // The right is read once, when the page is made; a change of rights shows the next time
           // the section is opened.
           section.showsAutoGratuity = ApplicationRights::posOrderAutoGratuity.view;
           order.section = std::move(section);
           return std::make_unique<OrderSettingsController>(std::move(order));
         }});
    s.pages.push_back(
        {AppearanceSettings::reports,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsAppearanceReports.qml")),
         [&ports, print = links.printTemplate, fromLogin]() -> std::unique_ptr<QObject> {
           ReportsSectionServices reports;
           reports.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
           reports.general = ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device);
           reports.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
           reports.fromLogin = fromLogin;
           reports.dialogHost = ports.dialogHostLookup();
           reports.printTemplate = print;
           return std::make_unique<ReportsSectionController>(std::move(reports));
         }});
    s.pages.push_back(
        {AppearanceSettings::kiosk,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsAppearanceKiosk.qml")),
         [&ports, links]() -> std::unique_ptr<QObject> {
           KioskSectionServices kiosk;
           kiosk.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
           kiosk.dialogHost = ports.dialogHostLookup();
           // The menus and the catalogue items are fetched through their use cases only when the
           // page calls these functions, so opening the kiosk section does not need either list to
           // be loaded first.
           kiosk.menus = [&ports]() { return ports.use<GetLocalMenus>()->getAllMenus(); };
           kiosk.catalogueRoots = [&ports]() {
             return ports.use<SItemOperations>()->getItemsWithPictureJoin(QStringLiteral("0"));
           };
           kiosk.pickPicture = links.pickPicture;
           kiosk.restartViews = links.restartViews;
           return std::make_unique<KioskSectionController>(std::move(kiosk));
         }});
    // The delivery, AI and checkout sections edit appearance settings only, so the shared machine
    // and the dialog host are all they receive; neither the sign-in flag nor the access PIN is
    // passed to them.
    s.pages.push_back(
        {AppearanceSettings::delivery,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsAppearanceDelivery.qml")),
         [&ports]() -> std::unique_ptr<QObject> {
           return std::make_unique<DeliverySectionController>(
               ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device), ports.dialogHostLookup());
         }});
    s.pages.push_back(
        {AppearanceSettings::pinScreen,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsAppearancePinScreen.qml")),
         [&ports, links]() -> std::unique_ptr<QObject> {
           PinScreenSectionServices pin;
           pin.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
           pin.dialogHost = ports.dialogHostLookup();
           pin.pickPicture = links.pickPicture;
           pin.restartViews = links.restartViews;
           return std::make_unique<PinScreenSectionController>(std::move(pin));
         }});
    s.pages.push_back(
        {AppearanceSettings::ai,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsAppearanceAI.qml")),
         [&ports]() -> std::unique_ptr<QObject> {
           return std::make_unique<AiSectionController>(
               ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device), ports.dialogHostLookup());
         }});
    s.pages.push_back(
        {AppearanceSettings::checkout,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsAppearanceCheckoutScreen.qml")),
         [&ports]() -> std::unique_ptr<QObject> {
           return std::make_unique<CheckoutSectionController>(
               ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device), ports.dialogHostLookup());
         }});
    s.pages.push_back({AppearanceSettings::kds,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceKitchen.qml")),
                       [&ports]() -> std::unique_ptr<QObject> {
                         return std::make_unique<KitchenSectionController>(
                             kitchenSectionServices(ports, AppearanceSettings::kds));
                       }});
    // Uses the same controller type as the kds page with another QML file. The section passed to
    // kitchenSectionServices is what selects the options and defaults, so it must match the
    // section named at the start of this entry.
    s.pages.push_back({AppearanceSettings::orderready,
                       QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceOrderReady.qml")),
                       [&ports]() -> std::unique_ptr<QObject> {
                         return std::make_unique<KitchenSectionController>(
                             kitchenSectionServices(ports, AppearanceSettings::orderready));
                       }});
    s.pages.push_back(
        {AppearanceSettings::theme3,
         QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/yorv/SettingsAppearanceYorvTheme.qml")),
         [&ports, links]() -> std::unique_ptr<QObject> {
           return std::make_unique<YorvThemeSettingsController>(yorvThemeServices(ports, links));
         }});
    // Pages from the shell are appended after the built-in ones in the order given, so they extend
    // the list without changing the positions above.
    for (const SettingsPage& page : links.sectionPages) s.pages.push_back(page);
    return s;
  };
  services.diagnostics = [&ports, links] { return diagnosticsServices(ports, links); };
  // Opens the display options as a route of their own, outside the frame, yet on the same
  // device-scope appearance and general machines. The other settings machine is optional and stays
  // unset when it is not offered.
  services.tovelOptions = [&ports]() -> std::unique_ptr<QObject> {
    TovelDisplayOptionsServices s;
    s.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
    s.general = ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device);
    if (ports.offers<OtherSettingsBloc>()) s.other = ports.use<OtherSettingsBloc>();
    s.menu = [&ports] {
      const VantorMenuEmployeeRouteArgs menu = VantorMenuEmployeeRouteArgs::withParts(true, false);
      spawnGuarded([&ports, menu]() -> QCoro::Task<> { co_await ports.navigator().replace(routeTo(menu)); },
                   QStringLiteral("TovelDisplayOptionsScreen"), QStringLiteral("menu"));
    };
    return std::make_unique<TovelDisplayOptionsController>(std::move(s));
  };
  return services;
}

// Passes an image address to the general settings machine from outside the settings screens. When
// no such machine is offered the call does nothing.
void storeTablesBackground(ScreenPorts& ports, const QString& address) {
  if (!ports.offers<GeneralSettingsBloc>()) return;
  const auto settings = ports.machine<GeneralSettingsBloc>(ScreenPorts::Scope::device);
  // A machine still in its first state has loaded nothing, so a load is added ahead of the image:
  // it then receives two events, load and image. In any other state it receives the image alone,
  // which avoids loading the settings again for each picture.
  if (settings->state().status == GeneralSettingsBlocStatus::intitial) settings->add(GeneralSettingsLoadEvent{});
  settings->add(GeneralSettingsImageBackground{address});
}

// Copies the device flags into the plain facts that the hardware rules work with, so the rules do
// not depend on DeviceUtils. The fields are named in the initialiser, and C++ requires them in the
// order in which DeviceFacts declares them.
HardwareSettingsRules::DeviceFacts hardwareDeviceFacts(const DeviceUtils& device) {
  return {.sunmi = device.isSunmi,
          .sunmiP2 = device.isP2A11,
          .valor = device.isNewlandOrQti,
          .pax = device.isPax};
}

// The entry for the application shell: builds the services from the links and passes them to the
// other overload. It does not offer the machines; registerSettingsMachines does that. The two
// calls may come in either order, as long as both are done before the first settings route opens.
void registerSettingsScreens(ScreenRoutes& routes, ScreenPorts& ports, SettingsShellLinks links) {
  registerSettingsScreens(routes, settingsFeatureServices(ports, std::move(links)));
}
