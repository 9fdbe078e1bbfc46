#include "app/registry/work_loop_jobs.h"

#include "app/registry/service_registry.h"
#include "data/repositories/db_repository.h"
#include "data/sources/socket/socket_client.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "domain/usecases/sync/sync_tables.h"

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
    auto upload = sl<SyncLocalServer>();
    co_await upload->handle(display);
  };
  jobs.dump = []() -> QCoro::Task<> {
    auto upload = sl<SyncLocalServer>();
    co_await upload->dumpServer();
  };
  jobs.openSocket = [](QString accountId) { return SocketClient::instance().init(std::move(accountId)); };
  return jobs;
}
