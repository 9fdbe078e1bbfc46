/*
 * Wires the terminal together at start-up: it fills the service registry with factories, then
 * opens the preferences and the account's database and installs the parts that run beside the
 * screens. The factories hold lookups, not objects, so a service is put together when it is asked
 * for and registrations may refer to one another in any order. That matters because registration
 * runs before the preferences are read. A failed database opening is put aside until the other
 * steps are done and is then thrown to whoever awaits configureDependencies.
 */
#include "app/registry/configure_dependencies.h"

#include "data/repositories/partner_portal_container.h"

#include "app/registry/register_local_server.h"
#include "core/async/guarded.h"

#include "app/logging/logging_setup.h"
#include "app/logging/logging_sink.h"
#include "app/logging/sync_log_uploader.h"
#include "app/registry/app_settings.h"
#include "app/registry/register_checkout_services.h"
#include "app/registry/register_data_checkers.h"
#include "app/registry/register_device_services.h"
#include "app/registry/register_exchange_services.h"
#include "app/registry/register_order_services.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_reference_use_cases.h"
#include "app/registry/register_setting_holders.h"
#include "app/registry/register_settings_store.h"
#include "app/registry/service_registry.h"
#include "app/registry/settings_back_office.h"
#include "app/registry/unowned.h"
#include "app/registry/work_loop_jobs.h"
#include "app/socket/paired_display_answers.h"
#include "app/socket/socket_data.h"
#include "app/socket/socket_environment.h"
#include "app/startup/account_database.h"
#include "app/startup/local_servers.h"
#include "app/startup/old_platform_info.h"
#include "app/state/bloc_utils.h"
#include "app/state/work_loop.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/dio_client.h"
#include "data/db/shared_db.h"
#include "data/repositories/api_request_repository_impl.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/clients_repository_impl.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/repositories/notifications_repository_impl.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/repositories/shifts_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/sync_repository.h"
#include "data/repositories/venue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/settings_local_source.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/auth_remote_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/venue_pin_source.h"
#include "data/sources/remote/settings_remote_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/rights_access.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/create_structure.h"
#include "domain/usecases/sync/delete_local_data.h"
#include "domain/usecases/sync/get_structure.h"
#include "domain/usecases/sync/mark_local_table_row_as_deleted.h"
#include "domain/usecases/sync/remote_order_uploader.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/sync/sync_tables.h"

// From app/router/app_router.h, whose route types clash with the order records included here.
AppRouter* appRouter();

namespace {

void registerSingletons(ServiceRegistry& r) {
  r.registerFactory<SharedDB>([]() { return unowned(SharedDB::instance()); });
  r.registerSingleton<EmployeeUtils>(unowned(EmployeeUtils::instance()));
  // The editors' writes announce the tables they changed, so that lists over
  // them read again.
  r.registerSingleton<ChangeStreams>(unowned(ChangeStreams::instance()));
  r.registerSingleton<OldPlatformInfo>(std::make_shared<OldPlatformInfo>());
  // Created at the first lookup, once the preferences are read.
  r.registerFactory<DioClient>([]() { return RemoteDB::shared(); });
  // The partner portal's repositories, one set for the run, made at the
  // first lookup: the preferences (the knowledge base's address among them)
  // are read only after the services are registered.
  auto portal = std::make_shared<std::shared_ptr<PartnerPortalContainer>>();
  // The lambda holds a shared pointer to the slot, so its copies share that slot too. The first
  // lookup fills it and later ones return the same container, although the registration is a
  // factory.
  r.registerFactory<PartnerPortalContainer>([portal] {
    if (!*portal) *portal = PartnerPortalContainerFactory::create();
    return *portal;
  });
  registerSettingHolders(r);
}

// The PINs of a terminal that writes through the venue's server (a client,
// or the server terminal itself) are checked by that server, which keeps
// the hashes and the settings password and so knows who signed in where;
// any other terminal checks its own copy.
QCoro::Task<std::optional<PinMatch>> checkPinAtVenueServer(QString pin, bool settingsPassword) {
  // An empty result means that no server gave a verdict, either because none applies or because no
  // answer came. It is kept apart from Kind::none, which is the server's own answer that nothing
  // matched, so the two must not be merged.
  if (!VenuePinSource::applies()) co_return std::nullopt;
  const std::optional<VenuePinAnswer> answer =
      co_await VenuePinSource::check(std::move(pin), settingsPassword);
  if (!answer) co_return std::nullopt;
  PinMatch match;
  match.employee = answer->employee;
  match.settingsPassword = answer->settingsPassword;
  // The kinds are matched by name, so the two enums need not share their order or numbers. A kind
  // added to the answer needs a case here, or the match keeps the kind it was constructed with.
  switch (answer->kind) {
    case VenuePinAnswer::Kind::none: match.kind = PinMatch::Kind::none; break;
    case VenuePinAnswer::Kind::one: match.kind = PinMatch::Kind::one; break;
    case VenuePinAnswer::Kind::several: match.kind = PinMatch::Kind::several; break;
  }
  co_return match;
}

// A repository over the local and the remote source of reference data.
template <typename Interface, typename Impl>
void overSources(ServiceRegistry& r) {
  // Both sources are looked up inside the lambda, on each call of the factory, so they need not be
  // registered before it. An Impl used here must have a constructor that takes the local source
  // first and the remote one second.
  r.registerFactory<Interface>(
      []() { return std::make_shared<Impl>(sl<DBLocalSourceImpl>(), sl<DBRemoteSource>()); });
}

void registerSourcesAndRepositories(ServiceRegistry& r) {
  r.registerFactory<DBLocalSource>([]() { return std::make_shared<DBLocalSourceImpl>(); });
  r.registerFactory<DBRemoteSource>([]() { return std::make_shared<DBRemoteSourceImpl>(); });
  // The same class again under its concrete type, which is the one overSources asks for. The two
  // registrations make separate objects, so state kept in one would not be seen through the other.
  r.registerFactory<DBLocalSourceImpl>([]() { return std::make_shared<DBLocalSourceImpl>(); });
  overSources<DBRepository, DBRepositoryImpl>(r);
  overSources<CatalogueRepository, CatalogueRepositoryImpl>(r);
  overSources<VenueRepository, VenueRepositoryImpl>(r);
  overSources<StaffRepository, StaffRepositoryImpl>(r);
  overSources<DevicesRepository, DevicesRepositoryImpl>(r);
  overSources<ClientsRepository, ClientsRepositoryImpl>(r);
  overSources<NotificationsRepository, NotificationsRepositoryImpl>(r);
  overSources<LocalSettingsRepository, LocalSettingsRepositoryImpl>(r);
  overSources<ShiftsRepository, ShiftsRepositoryImpl>(r);
  // Reports have a remote source only, so they do not go through overSources.
  r.registerFactory<ReportsRepository>(
      []() { return std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>()); });
  r.registerFactory<ApiRequestRepository>([]() {
    return std::make_shared<ApiRequestRepositoryImpl>(
        std::make_shared<ApiRequestLocalSource>(LocalDB::instance()));
  });
  r.registerFactory<SyncRepository>([]() {
    return std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncLocalSource>(LocalDB::instance()),
                                                std::make_shared<UploadRemoteSource>());
  });
  // Rights code gets a function instead of a repository: the lookup happens when the function is
  // called, not during registration.
  RightsAccess::installRepository([]() { return sl<DBRepository>(); });
  RightsAccess::pinLookup().setServerCheck(&checkPinAtVenueServer);
  r.registerFactory<AuthRemoteSource>([]() { return std::make_shared<AuthRemoteSourceImpl>(); });
  r.registerFactory<AuthRepository>(
      []() { return std::make_shared<AuthRepositoryImpl>(sl<AuthRemoteSource>()); });
  r.registerFactory<SettingsRemoteSource>(
      []() { return std::make_shared<SettingsRemoteSource>(sl<DBRemoteSource>()); });
  // Takes a SettingsLocalSource that is looked up when the factory runs, so it may be registered
  // later than this line.
  r.registerFactory<SettingsRepositoryDeprecated>([]() {
    return std::make_shared<SettingsRepositoryDeprecatedImpl>(sl<SettingsRemoteSource>(),
                                                              sl<SettingsLocalSource>());
  });
}

void registerUseCases(ServiceRegistry& r) {
  r.registerFactory<GetLocalSettings>(
      []() { return std::make_shared<GetLocalSettings>(sl<LocalSettingsRepository>()); });
  r.registerFactory<ScopedSettingWrite>([]() {
    return std::make_shared<ScopedSettingWrite>(sl<SettingsRepositoryDeprecated>(), sl<DBRepository>());
  });
  r.registerFactory<SettingRowChange>(
      []() { return std::make_shared<SettingRowChange>(sl<DBRepository>()); });
  // The database opener is handed over as a function, so making an Auth opens nothing by itself.
  r.registerFactory<Auth>(
      []() { return std::make_shared<Auth>(sl<AuthRepository>(), &AccountDatabase::open); });
  // The hooks for pulled tables are fetched when the factory runs, so each SyncTables gets them as
  // they stand at that moment. SyncTable below does the same.
  r.registerFactory<SyncTables>([]() {
    return std::make_shared<SyncTables>(sl<LocalSettingsRepository>(), sl<SyncRepository>(),
                                        sl<SettingsRepositoryDeprecated>(), BottomStatusBarStream::instance(),
                                        SettingsBackOffice::pulledHooks());
  });
  r.registerFactory<SyncTable>([]() {
    return std::make_shared<SyncTable>(sl<DBRepository>(), sl<SyncRepository>(),
                                       SettingsBackOffice::pulledHooks());
  });
  r.registerFactory<GetStructure>([]() { return std::make_shared<GetStructure>(sl<DBRepository>()); });
  r.registerFactory<CreateStructure>([]() {
    return std::make_shared<CreateStructure>(sl<GetStructure>(), sl<SyncRepository>(),
                                             BottomStatusBarStream::instance());
  });
  r.registerFactory<MarkLocalTableRowAsDeleted>(
      []() { return std::make_shared<MarkLocalTableRowAsDeleted>(sl<DBRepository>()); });
  r.registerFactory<DeleteLocalData>([]() { return std::make_shared<DeleteLocalData>(); });
  // This one is given an uploader for remote orders, which SyncLogUploader leaves out when it
  // builds its own SyncLocalServer for the log table. Code that has to send orders should
  // therefore take the registered one.
  r.registerFactory<SyncLocalServer>([]() {
    auto orders = std::make_shared<RemoteOrderUploader>(sl<CreateRemoteOrder>(), sl<UpdateRemoteOrder>());
    return std::make_shared<SyncLocalServer>(sl<DBRepository>(), sl<SyncRepository>(),
                                             BottomStatusBarStream::instance(), std::move(orders));
  });
  registerReferenceUseCases(r);
}

// Awaits the work and turns any exception into a stored pointer, so that the caller can go on and
// decide later. On success the pointer is left as it was. It is held by reference across the
// suspension, so the caller's variable has to outlive this coroutine; awaiting it at once, as
// configureDependencies does, ensures that.
QCoro::Task<> keepFailure(QCoro::Task<> work, std::exception_ptr& failure) {
  try {
    co_await std::move(work);
  } catch (...) {
    failure = std::current_exception();
  }
}

}  // namespace

void registerServices() {
  ServiceRegistry& r = ServiceRegistry::instance();
  // The creator looks the type up in the registry at each call, so it can be set before anything
  // is registered.
  BlocUtils::setCreator([](const std::type_index& type) { return ServiceRegistry::instance().get(type); });
  registerSingletons(r);
  registerSourcesAndRepositories(r);
  registerUseCases(r);
  registerSettingsStore(r);
  registerOrderServices(r);
  registerCheckoutServices(r);
  registerDeviceServices(r);
  registerPrintServices(r);
  registerDataCheckers(r);
  registerExchangeServices(r);
  // Comes after the registrations, so that a lookup made from here can find any service registered
  // above.
  installDataCheckers();
}

// Returns nothing in spite of its name: it moves the stored flag on by one start. An empty flag
// becomes "true"; at the next start a "true" without a token becomes "false" and stays so. A
// "true" with a token remains "true". In the condition below, the "or" binds tighter than the "?",
// so both cases lead to "true".
QCoro::Task<> isFirstLaunch() {
  SharedDB& prefs = SharedDB::instance();
  const QString current = prefs.read(QStringLiteral("first_launch")).value_or(QString());
  // A sign-in's "true" asks the synchronisation after the next PIN for a
  // full pull; only that synchronisation may take it back, however often
  // the terminal starts before it runs.
  const bool signInWaitsForItsPull =
      current == QLatin1String("true") && !prefs.read(QStringLiteral("token")).value_or(QString()).isEmpty();
  co_await prefs.write(QStringLiteral("first_launch"), current.isEmpty() || signInWaitsForItsPull
                                                           ? QStringLiteral("true")
                                                           : QStringLiteral("false"));
}

// The start-up step that main hands to AppStartup. The order counts: services first, then the
// preferences, then the database, and after these the parts that look up services or read
// preferences. An exception from a step other than the database opening leaves at once, and the
// steps after it do not run.
QCoro::Task<> configureDependencies() {
  registerServices();
  SharedDB& prefs = SharedDB::instance();
  // Awaited before the first read of a preference in this function. The registrations above ran
  // without them, so a factory that needs a stored value has to read it at lookup.
  co_await prefs.init();
  // Without its database the terminal has nothing to show or to serve; the
  // rest of the set-up still runs, and the failure is this step's.
  std::exception_ptr noDatabase;
  co_await keepFailure(AccountDatabase::openStored(), noDatabase);
  // Installing the logging may give no sink, and then there is nothing to attach an uploader to.
  // The uploader's repositories are looked up here once and are kept by it through shared
  // pointers.
  if (auto sink = LoggingSetup::install())
    sink->setUploader(std::make_shared<SyncLogUploader>(sl<DBRepository>(), sl<SyncRepository>()));
  SettingsBackOffice::install();
  SocketData::install(AppSettings::customerScreen(), AppSettings::device());
  // The terminal payment flow waits for these while the display takes a
  // card payment; it is only ever read, never made, for them.
  PairedDisplayAnswers::subscribe(
      [] { return AppSettings::customerScreen().pairedCustomerScreen(); },
      [](TerminalEvent event) {
        // The test comes first so that the field lookup below is reached only for a bloc that
        // already exists. An event that arrives while none is held is dropped, not queued.
        if (!BlocUtils::isHeld<TerminalBloc>()) return;
        BlocUtils::field<TerminalBloc>(BlocUtils::Scope::device)->add(std::move(event));
      });
  // The function itself is passed, without a call, so the router is not fetched at this point.
  SocketEnvironment::install(appRouter);
  WorkLoop::install(workLoopJobs());
  installKeptClockRetries();
  installLinkProbe();
  // Written at every start, so a value left from the last run does not survive.
  co_await prefs.write(QStringLiteral("isKeyboard"), QStringLiteral("0"));
  // A preference that was never written counts as "false", and only the exact text "true" starts
  // the servers below.
  const QString serverOn = prefs.read(QStringLiteral("is_server_on")).value_or(QStringLiteral("false"));
  co_await isFirstLaunch();
  if (serverOn == QLatin1String("true")) {
    // The servers are awaited, so the shift is taken over only after their start has finished. The
    // takeover itself is not awaited: this function returns without its result.
    co_await LocalServers::start();
    spawnGuarded([]() { return RegisterLocalServer::takeBackOfficeShift(); }, QStringLiteral("configureDependencies"),
                 QStringLiteral("takeBackOfficeShift"));
  }
  // An exception_ptr that was never set tests as false, so a successful opening ends normally.
  // Otherwise the original exception goes on with its type intact, after the servers, jobs and
  // flags have been set up.
  if (noDatabase) std::rethrow_exception(noDatabase);
}
