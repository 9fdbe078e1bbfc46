/*
 * Fills the table of callbacks through which the PIN sign-in synchronises the terminal, so that
 * its machine needs no knowledge of the registry, the socket or the window. Most callbacks look
 * their service up when they run, not when the table is built. Services checked with isRegistered
 * are optional and their step is skipped when absent; the others are fetched directly and must be
 * registered by the time their step runs. Results shared with other pages, such as the workplace,
 * are written into AppSettings.
 */
#include <QDebug>

#include "app/gui/shell_dialog_host.h"
#include "app/l10n/locale_utils.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/registry/work_loop_jobs.h"
#include "app/screens/screen_services.h"
#include "app/startup/entry_point.h"
#include "app/state/bloc_utils.h"
#include "app/state/employee_session.h"
#include "app/state/work_loop.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/settings_remote_source.h"
#include "data/sources/socket/socket_client.h"
#include "domain/checks/check_references.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/settings/order_ready_screen_utils.h"
#include "domain/settings/other_settings_bloc.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/setting_holders_init.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/create_structure.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "domain/usecases/sync/sync_tables.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "ui_kit/dialogs/need_update_dialog.h"
#include "ui_kit/dialogs/update_installed_dialog.h"

// The callbacks hold the registry by reference, so it must outlive the returned table and every
// run started from it.
AuthPinBloc::Sync authPinSyncServices(ServiceRegistry& registry) {
  // The periodic runs these synchronisations start tell of an installed
  // patch over the window, with the restart that applies it.
  setCodePushInstalledNotice([] {
    // The host is looked up when the notice fires, since the window may have come or gone since
    // this registration. Without one the notice is dropped.
    ShellDialogHost* host = ShellDialogHost::current();
    if (host) host->raise(std::make_shared<UpdateInstalledDialog>([] { restartEntryPoint(); }));
  });
  AuthPinBloc::Sync s;
  s.isOnline = [&registry]() -> QCoro::Task<bool> {
    auto repository = registry.get<DBRepository>();
    co_return co_await repository->checkConnection();
  };
  s.migrateSchema = [&registry]() -> QCoro::Task<> {
    auto structure = registry.get<CreateStructure>();
    co_await structure->handle();
  };
  s.pullTables = [&registry](bool clearFirst) -> QCoro::Task<> {
    auto tables = registry.get<SyncTables>();
    // The formats are loaded after the pull has finished, so they are read from what it stored;
    // swapping the two would keep the earlier values until the next load.
    co_await tables->handle(clearFirst, true);
    co_await AppSettings::loadStoredDateAndTimeFormats();
  };
  s.pushLocalRows = [&registry]() -> QCoro::Task<> {
    auto upload = registry.get<SyncLocalServer>();
    co_await upload->handle(true);
  };
  s.checkReferences = [&registry]() -> QCoro::Task<> {
    // An absent checker ends the step normally, so the sign-in carries on without the check.
    if (!registry.isRegistered<CheckReferences>()) co_return;
    auto check = registry.get<CheckReferences>();
    co_await check->checkModifiers();
  };
  s.openSocket = [](QString accountId) { return SocketClient::instance().init(std::move(accountId)); };
  s.isCustomerDisplay = [] { return AppSettings::device().isCustomerDisplay; };
  s.loadUtilities = [&registry]() -> QCoro::Task<> {
    // A hook stays empty when its service is not registered. The services that are found are
    // captured as shared pointers, which keeps them alive for as long as the hooks are.
    SettingHoldersInit::Hooks hooks;
    if (registry.isRegistered<LocaleUtils>()) {
      std::shared_ptr<LocaleUtils> locale = registry.get<LocaleUtils>();
      hooks.localeInit = [locale]() { return locale->init(); };
    }
    if (registry.isRegistered<GetLocalSettings>()) {
      std::shared_ptr<GetLocalSettings> settings = registry.get<GetLocalSettings>();
      hooks.kioskOptions = [settings]() -> QCoro::Task<> { co_await KioskInterfaceSettings::init(settings); };
      hooks.orderReadyOptions = [settings]() -> QCoro::Task<> { co_await AppSettings::orderReady().init(settings); };
    }
    // Starting the pinger is a plain call; the coroutine around it gives the hook the task type
    // that the steps are run with.
    hooks.socketPing = []() -> QCoro::Task<> {
      SocketClient::instance().startPingerStream();
      co_return;
    };
    // The hooks are a local of this coroutine and so live until the last awaited step is done.
    co_await SettingHoldersInit::run(SettingHoldersInit::afterSignInSteps(AppSettings::holders(), hooks));
  };
  s.reloadRights = [] { return EmployeeSession::reloadRights(); };
  s.serverTimeDifference = [&registry]() -> QCoro::Task<QString> {
    auto info = registry.get<GetWorkplaceInfo>();
    co_return co_await info->serverDifferenceTime();
  };
  s.checkSyncDate = [&registry]() -> QCoro::Task<> {
    auto tables = registry.get<SyncTables>();
    co_await tables->checkSyncDate();
  };
  s.tapBarChanged = [&registry] {
    if (registry.isRegistered<UIBloc>()) registry.get<UIBloc>()->add(UITapBarChange{});
  };
  s.restartTimers = [] { WorkLoop::instance().restart(); };
  s.stopTimers = [] { WorkLoop::instance().stop(); };
  s.warn = [](QString text) { BottomStatusBarStream::instance().add(BottomStatus::syncWarning(text)); };
  s.saveLogo = [&registry](QString address, std::function<void(QString)> onFailed) -> QCoro::Task<> {
    auto remote = registry.get<SettingsRemoteSource>();
    co_await remote->saveImageToAppStorage(std::move(address), std::move(onFailed));
  };
  // Written to the shared drawer info, from which other pages read the workplace's name and id.
  s.showWorkplace = [](const TWorkplace& workplace) { AppSettings::drawer().workplace = workplace; };
  s.showSalesPoint = [](const std::optional<SAutomatedPoint>& point) {
    AppSettings::drawer().salesPoint = point;
  };
  s.needUpdate = [] {
    // Logged before the host is looked up, so the cause is on record even when there is no window
    // for the dialog.
    qWarning().noquote() << "AuthPinBloc: this build is older than the minimum version";
    ShellDialogHost* host = ShellDialogHost::current();
    if (host) host->raise(std::make_shared<NeedUpdateDialog>());
  };
  // The other-settings machine creates the row, pulls the settings home and
  // reloads its own picture of them; the sign-in does not wait for it.
  s.createSetting = [&registry](QString key, QString value) -> QCoro::Task<> {
    if (registry.isRegistered<OtherSettingsBloc>()) {
      BlocUtils::field<OtherSettingsBloc>(BlocUtils::Scope::device)
          ->add(OtherSettingsCreateSetting{std::move(key), std::move(value)});
    }
    // The task completes as soon as the event is added, and equally when there is no machine to
    // take it; the caller can't tell the two apart.
    co_return;
  };
  s.updateSetting = [](CBaseConfig row) { return SettingAccess::updateSetting(std::move(row)); };
  return s;
}
