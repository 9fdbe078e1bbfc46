#include "app/registry/work_loop_jobs.h"

#include <QDebug>

#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/state/employee_session.h"
#include "core/async/guarded.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/status_notifier.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/link_probe.h"
#include "data/repositories/devices_repository.h"
#include "domain/clock_time/kept_clock_events.h"
#include "domain/settings/layered_setting.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "domain/usecases/sync/sync_tables.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer.h"
#include "hardware/printing/printing_queue.h"
#include "platform/code_push/code_push_updater.h"
#include "platform/code_push/stand_in_code_push_updater.h"

namespace {

std::function<void()>& workLoopUpdateNotice() {
  static std::function<void()> notice;
  return notice;
}

QString workLoopJobsPref(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

}  // namespace

QCoro::Task<> runCodePushCheck(std::shared_ptr<CodePushUpdater> updater, std::function<void()> installed) {
  if (!updater || !ServiceRegistry::instance().isRegistered<GetLocalSettings>()) co_return;
  auto settings = sl<GetLocalSettings>();
  const LayeredSetting codePush = co_await LayeredSetting::read(
      *settings, QStringLiteral("app.code_push"), workLoopJobsPref("apid"), workLoopJobsPref("wpid"));
  if (!codePushSwitchOn(codePush)) co_return;
  const QString track =
      workLoopJobsPref("track") == QLatin1String("beta") ? QStringLiteral("beta") : QStringLiteral("stable");
  if (!co_await updater->isOutdated(track)) co_return;
  const bool patched = co_await updater->downloadUpdate(track);
  qInfo().noquote() << "WorkLoop code push on" << track << (patched ? "installed a patch" : "installed nothing");
  // The status bar offers the restart that puts the patch to work.
  if (!patched) co_return;
  StatusNotifierRestart::instance().setRestartRequired();
  if (installed) installed();
}

QMetaObject::Connection installKeptClockRetries() {
  static QMetaObject::Connection retries;
  QObject::disconnect(retries);
  retries = QObject::connect(&BackOfficeLink::instance(), &BackOfficeLink::cameBack, [] {
    if (!ServiceRegistry::instance().isRegistered<KeptClockEvents>()) return;
    std::shared_ptr<KeptClockEvents> kept = sl<KeptClockEvents>();
    spawnGuarded([kept]() -> QCoro::Task<> { co_await kept->send(); }, QStringLiteral("WorkLoop"),
                 QStringLiteral("keptClockEvents"));
  });
  return retries;
}

void installLinkProbe() {
  static std::unique_ptr<LinkProbe> probe;
  probe.reset();
  probe = std::make_unique<LinkProbe>(BackOfficeLink::instance(), []() -> QCoro::Task<> {
    if (!ServiceRegistry::instance().isRegistered<DBRepository>()) co_return;
    std::shared_ptr<DBRepository> repository = sl<DBRepository>();
    // The answer, or its absence, reaches the link on its own.
    co_await repository->checkConnection();
  });
}

void setCodePushInstalledNotice(std::function<void()> notice) { workLoopUpdateNotice() = std::move(notice); }

WorkLoop::Jobs workLoopJobs() {
  WorkLoop::Jobs jobs;
  jobs.isOnline = []() -> QCoro::Task<bool> {
    auto repository = sl<DBRepository>();
    const bool online = co_await repository->checkConnection();
    co_return online;
  };
  jobs.pull = []() -> QCoro::Task<> {
    auto tables = sl<SyncTables>();
    co_await tables->handle(false, false);
  };
  jobs.upload = [](bool display) -> QCoro::Task<> {
    // The upload keeps its own order-upload flag: one object per run.
    // Clock events tapped while the back office was away go first: their
    // send keeps its own failures, so the upload's never hold them back.
    if (ServiceRegistry::instance().isRegistered<KeptClockEvents>()) co_await sl<KeptClockEvents>()->send();
    auto upload = sl<SyncLocalServer>();
    co_await upload->handle(display);
  };
  jobs.reloadRights = []() { return EmployeeSession::reloadRights(); };
  jobs.codePush = []() {
    ServiceRegistry& registry = ServiceRegistry::instance();
    std::shared_ptr<CodePushUpdater> updater = registry.isRegistered<CodePushUpdater>()
                                                   ? registry.get<CodePushUpdater>()
                                                   : std::make_shared<StandInCodePushUpdater>();
    return runCodePushCheck(std::move(updater), workLoopUpdateNotice());
  };
  jobs.updateBuildVersion = [] {
    ServiceRegistry& registry = ServiceRegistry::instance();
    if (registry.isRegistered<UIBloc>()) registry.get<UIBloc>()->add(UIUpdateBuildVersion{});
  };
  jobs.checkSyncDate = []() -> QCoro::Task<> {
    auto tables = sl<SyncTables>();
    co_await tables->checkSyncDate();
  };
  jobs.serverTimeDifference = []() -> QCoro::Task<QString> {
    auto info = sl<GetWorkplaceInfo>();
    co_return co_await info->serverDifferenceTime();
  };
  jobs.warn = [](QString text) { BottomStatusBarStream::instance().add(BottomStatus::syncWarning(text)); };
  jobs.testPrinters = []() {
    if (!ServiceRegistry::instance().isRegistered<Printer::Options>()) return;
    auto printer = std::make_shared<Printer>(sl<DevicesRepository>(), sl<PrintBusyFlag>(),
                                             BottomStatusBarStream::instance(), *sl<Printer::Options>());
    spawnGuarded([printer]() { return printer->testConnectDevices(); }, QStringLiteral("WorkLoop"),
                 QStringLiteral("testConnectDevices"));
  };
  jobs.printDelayed = []() -> QCoro::Task<> {
    const std::unique_ptr<PrintingQueue> queue = PrintingQueueFactory().make();
    co_await queue->printOrderPriority();
  };
  jobs.printQueued = []() -> QCoro::Task<> {
    const std::unique_ptr<PrintingQueue> queue = PrintingQueueFactory().make();
    co_await queue->printTimerOrSocket();
  };
  jobs.dump = []() -> QCoro::Task<> {
    auto upload = sl<SyncLocalServer>();
    co_await upload->dumpServer();
  };
  return jobs;
}
