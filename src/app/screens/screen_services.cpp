/*
 * Fills the bundles of services that the sign-in, PIN and clock-time features are built from,
 * joining their callbacks to use cases, application singletons and the router. Use cases fetched
 * while a bundle is filled must be registered by then; several optional ones are guarded by
 * isRegistered, and values that change while the terminal runs are read inside lambdas at each
 * call. Asynchronous work started from a plain callback goes through spawnGuarded. The lambdas
 * keep the registry by reference and the router or its ports by pointer, so these must outlive the
 * machines and screens that receive them.
 */
#include "app/screens/screen_services.h"


#include "app/gui/interface_state.h"
#include "app/gui/root_navigation.h"
#include "app/gui/shell_dialog_host.h"
#include "app/l10n/locale_utils.h"
#include "app/navigation/navigation_utils.h"
#include "app/startup/entry_point.h"
#include "app/logging/logging_methods.h"
#include "app/registry/app_settings.h"
#include "app/screens/shell_screen_ports.h"
#include "display/support_screen/support_screens.h"
#include "domain/payment/order_out_api.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_report_services.h"
#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/screens/device_clock_status_source.h"
#include "app/startup/account_database.h"
#include "app/startup/sign_in_machine.h"
#include "app/startup/local_servers.h"
#include "app/state/bloc_utils.h"
#include "app/state/employee_session.h"
#include "domain/settings/ui_bloc.h"
#include "core/async/guarded.h"
#include "core/formats/icu_date_format.h"
#include "core/json/json.h"
#include "core/l10n/localization.h"
#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/status_notifier.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_interceptor.h"
#include "data/db/shared_db.h"
#include "data/repositories/auth_repository.h"
#include "data/sources/remote/back_office_link.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/devices_repository.h"
#include "data/repositories/shifts_repository.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/session_reset.h"
#include "data/sources/socket/socket_client.h"
#include "domain/clock_time/clock_time_logging.h"
#include "domain/clock_time/kept_clock_events.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/work_routes.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/rights_access.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/other_settings_bloc.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer.h"
#include "hardware/printing/get_remote_print_queue.h"
#include "hardware/printing/printouts_use_cases.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/reports/report_waiter_clock_time_stamp.h"
#include "platform/code_push/stand_in_code_push_updater.h"
#include "server/socket_server.h"

namespace {

// The machine of type T that BlocUtils keeps for `scope`, made by the
// feature's `make` the first time.
template <typename T>
MachineHolder<T> keptFor(ServiceRegistry& registry, BlocUtils::Scope scope) {
  return [&registry, scope](std::function<std::shared_ptr<T>()> make) {
    // The first factory registered for T wins: a later `make` for the same type is dropped, so two
    // features asking for one T get the machine of whichever asked first.
    if (!registry.isRegistered<T>()) registry.registerFactory<T>(std::move(make));
    return BlocUtils::field<T>(scope);
  };
}

std::optional<QString> preference(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key));
}

// Runs when the clock-time machine is made, not when it is registered, so the use cases fetched
// here need to be in the registry only by the first read of that machine.
ClockTimeBloc::Services clockTimeMachine(ServiceRegistry& registry) {
  ClockTimeBloc::Services s;
  s.transactions = registry.get<GetRemoteTransactions>();
  s.positions = registry.get<GetLocalEmployeePositions>();
  s.employee = registry.get<GetLocalEmployee>();
  s.timeCards = registry.get<GetRemoteTimeCards>();
  s.createTransaction = registry.get<CreateRemoteTransaction>();
  s.orderCounts = registry.get<GetOrderTypeCount>();
  s.employees = registry.get<GetLocalEmployees>();
  // Optional: without a registration `kept` stays as default-constructed, whereas the use cases
  // around it are fetched without a check.
  if (registry.isRegistered<KeptClockEvents>()) s.kept = registry.get<KeptClockEvents>();
  // The use case is fetched once and held by the lambda, but the time is asked of it again at each
  // call, so no old reading is reused.
  s.serverTime = [serverTime = registry.get<GetDBDateTime>()] { return serverTime->handle(); };
  s.connectionType = [] { return RemoteDB::setEndpoint(); };
  s.signedInEmployeeId = [] { return EmployeeUtils::instance().employeeId(); };
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.tipsInUse = [] { return AppSettings::tips().tipsEnabled(); };
  // The holders are read at each call: a sign-in may change the patterns.
  s.formatDate = [](const QDateTime& time) { return AppSettings::dateFormat().dateFormatter().format(time); };
  s.formatTime = [](const QDateTime& time) { return AppSettings::timeFormat().timeFormatter().format(time); };
  // Turns the machine's own stamp into the note the report takes, so the domain layer needs to
  // know nothing of printing. The employee is moved out of the by-value argument; the two times
  // and the direction are carried over as they are.
  s.stamp = [](ClockTimeStamp stamp) {
    WaiterClockTimeStamp note;
    note.employee = std::move(stamp.employee);
    note.clockOut = stamp.clockOut;
    note.clockIn = stamp.clockIn;
    note.isClockOut = stamp.isClockOut;
    auto report = std::make_shared<ReportWaiterClockTimeStamp>(reportServices(), std::move(note));
    // Printing goes on after the callback has returned. The lambda's shared pointer keeps the
    // report alive meanwhile, and a failure ends in spawnGuarded and does not reach the clock-time
    // machine.
    spawnGuarded([report] { return report->handle(); }, QStringLiteral("ClockTimeBloc"),
                 QStringLiteral("stamp"));
  };
  s.unreachableSentence = [](std::exception_ptr failure) { return BackOfficeLink::instance().sentenceFor(failure); };
  return s;
}

// Translates where the sign-in leads into the state and flag that RootNavigation::followSignIn
// takes. The PIN and partner-portal destinations share the success state and differ only in the
// second value: pin gives {success, false}, partnerPortal gives {success, true}.
AuthSignIn signInOf(AuthDestination destination) {
  switch (destination) {
    case AuthDestination::signIn:
      return {AuthSignInState::initial, false};
    case AuthDestination::pin:
      return {AuthSignInState::success, false};
    case AuthDestination::partnerPortal:
      return {AuthSignInState::success, true};
    case AuthDestination::chooseWorkplace:
      return {AuthSignInState::chooseWorkplace, false};
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets the
  // compiler warn when a new destination is added without a case.
  return {};
}


}  // namespace

AuthLinks authLinks(ServiceRegistry& registry, AppRouter& router) {
  AuthLinks links;
  // A lookup and not a finished bundle: the links can be made while the use cases are still
  // unregistered, as long as they are there once the machine is asked for.
  links.machine = [&registry] { return authMachineServices(registry); };
  // The application's one language: the picker switches every screen, and
  // the choice is kept for the next start.
  links.setLanguage = [&registry](QString code) {
    // The picker can be used before a Localization is registered; the choice is then dropped
    // without an error.
    if (!registry.isRegistered<Localization>()) return;
    std::shared_ptr<Localization> localization = registry.get<Localization>();
    spawnGuarded([localization, code]() { return localization->setLocale(code); },
                 QStringLiteral("AuthScreen"), QStringLiteral("setLocale"));
  };
  links.setRetrying = [](bool retrying) { BackOfficeLink::instance().setRetrying(retrying); };
  links.restart = [] { restartEntryPoint(); };
  links.restartRequired = [] { StatusNotifierRestart::instance().setRestartRequired(); };
  // A refusal before this sign-in has been read; it is not carried onto
  // the next screens.
  links.signInWentThrough = [] { BottomStatusBarStream::instance().clearError(); };
  AppRouter* shown = &router;
  // For the PIN destination the drawer's employee is cleared before the navigation starts, so the
  // PIN screen does not open with the previous employee still in the drawer. The navigation itself
  // is not waited for.
  links.follow = [shown](AuthDestination destination) {
    if (destination == AuthDestination::pin) AppSettings::drawer().clearEmployee();
    spawnGuarded(
        [shown, destination]() { return RootNavigation::followSignIn(signInOf(destination), *shown); },
        QStringLiteral("MainApp"), QStringLiteral("AuthBloc.listener"));
  };
  // A plain pointer to the application's one instance: the links do not own it and must not delete
  // it.
  links.sessionReset = &SessionReset::instance();
  return links;
}

AuthScreenServices authScreenServices(ServiceRegistry& registry, AppRouter& router) {
  // Calls the other overload, which takes ports and links, so the two halves of the sign-in are
  // joined here and nowhere else in this file.
  return authScreenServices(ShellScreenPorts::of(registry, router), authLinks(registry, router));
}

AuthPinBloc::Services authPinMachineServices(ServiceRegistry& registry) {
  AuthPinBloc::Services s;
  // The use cases from here to `shifts` are fetched at once, so this function must not be called
  // before start-up has registered them and the ShiftsRepository.
  s.employees = registry.get<GetLocalEmployees>();
  s.workplace = registry.get<GetLocalWorkplace>();
  s.salesPoint = registry.get<GetLocalSAutomatedPoint>();
  s.settings = registry.get<GetLocalSettings>();
  s.createShift = std::make_shared<CreateDChanges>(registry.get<ShiftsRepository>());
  s.shifts = std::make_shared<GetDChanges>(registry.get<ShiftsRepository>());
  // Not owned: the machine points at the lookup that RightsAccess keeps.
  s.pinLookup = &RightsAccess::pinLookup();
  s.read = [](const QString& key) { return SharedDB::instance().read(key); };
  s.write = [](QString key, QString value) {
    return SharedDB::instance().write(std::move(key), std::move(value));
  };
  s.currentEmployeeId = [] { return EmployeeUtils::instance().employeeId(); };
  s.pinAccepted = [](QString employeeId) { return EmployeeSession::pinAccepted(std::move(employeeId)); };
  s.showEmployee = [](const SEmployee& employee) { AppSettings::drawer().employee = employee; };
  // Sent without waiting, so a slow or failing socket does not hold up the PIN sign-in. Both
  // arguments are captured by value because the send outlives this call.
  s.sendSocketMessage = [](QStringList data, QString kind) {
    spawnGuarded([data, kind]() { return SocketClient::sendMessageToSocket(data, kind); },
                 QStringLiteral("AuthPinBloc"), QStringLiteral("sendMessageToSocket"));
  };
  s.defineEmployee = [&registry](const TWorkplace& workplace, const SEmployee& employee) {
    // Without the other-settings machine there is nothing to tell, and the event is skipped; the
    // check has to come before field, which needs a registered type.
    if (!registry.isRegistered<OtherSettingsBloc>()) return;
    BlocUtils::field<OtherSettingsBloc>(BlocUtils::Scope::device)
        ->add(OtherSettingsDefineEmployee{workplace, employee});
  };
  // The function itself is handed over, not its result, so the edition is asked for at each use.
  s.edition = InterfaceState::shownEdition;
  s.clearRights = [] { ApplicationRights::resetRights(); };
  s.forgetEmployee = [] { EmployeeUtils::instance().reset(); };
  s.applyWorkplaceLanguage = workplaceLanguage(registry);
  // Takes a lookup instead of the machine. It relies on registerClockTimeMachine having run before
  // the source first asks for the clock state.
  s.clock = std::make_shared<DeviceClockStatusSource>(
      [] { return BlocUtils::field<ClockTimeBloc>(BlocUtils::Scope::device); });
  s.sync = authPinSyncServices(registry);
  return s;
}

PinScreenLinks pinScreenLinks(ServiceRegistry& registry, AppRouter& router, AuthMachine auth) {
  PinScreenLinks links;
  // The machine is looked up when "Back" is pressed, not when the links are made.
  links.signOut = [auth] { auth()->add(AuthReset{}); };
  links.setEmployeeLocale = [&registry]() -> QCoro::Task<> {
    if (!registry.isRegistered<LocaleUtils>()) co_return;
    // The local shared pointer keeps the object alive while the coroutine is suspended in
    // setEmployeeLocale.
    std::shared_ptr<LocaleUtils> locale = registry.get<LocaleUtils>();
    co_await locale->setEmployeeLocale();
  };
  // Kept as a pointer so that the support callback can capture it by value; the dialog's services
  // are then built anew at each opening. The ports must outlive the PIN screen.
  ScreenPorts* ports = &ShellScreenPorts::of(registry, router);
  links.openSupport = [ports] { showVelmarSupportDialog(supportScreenServices(*ports)); };
  links.serverAway = [] { return BackOfficeLink::instance().offline(); };
  return links;
}

void registerClockTimeMachine(ServiceRegistry& registry) {
  // Registered now and made at the first read, so that the whole shell
  // reaches the one machine as BlocUtils::field<ClockTimeBloc>(BlocUtils::Scope::device).
  if (!registry.isRegistered<ClockTimeBloc>()) {
    // The check above makes a repeated call harmless: the first factory stays. This one captures
    // the registry by reference and reads it only when the machine is made.
    registry.registerFactory<ClockTimeBloc>(
        [&registry] { return std::make_shared<ClockTimeBloc>(clockTimeMachine(registry)); });
  }
}
