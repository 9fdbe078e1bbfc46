#include "domain/usecases/sync/sync_table.h"

#include "core/errors/logged.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/sync_repository.h"
#include "domain/usecases/sync/pull_watermark.h"
#include "domain/usecases/sync/pulled_rows.h"
#include "domain/usecases/sync/sync_tables.h"

SyncTable::SyncTable(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync,
                     SettingsPulledHooks hooks)
    : repository_(std::move(repository)), sync_(std::move(sync)), hooks_(std::move(hooks)) {}

namespace {

// The pull holds what it uses in its own frame: the one who asked for it (an
// order screen) may go while it waits for the back office.
QCoro::Task<> pullSyncedTable(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync,
                              SettingsPulledHooks hooks, QString table) {
  const bool exists = SyncTables::syncedTables().contains(table) && co_await sync->tableExists(table);
  if (!exists) co_return;
  GetTableOptions options;
  PullWatermark watermark(repository, sync);
  options.condition = pull_watermark::condition(QStringLiteral("`dtedit`"), co_await watermark.of(table));
  options.returnAllPages = true;
  RowBatch rows = co_await repository->getRemoteRows(table, options);
  rows = co_await pulled_rows::withIds(table, std::move(rows), QStringLiteral("SyncTable"), QStringLiteral("SyncTable"));
  if (!rows.empty()) co_await repository->updateLocalRows(table, std::move(rows));
  if (table == QLatin1String("c_base_config") && hooks.settingsInfo) co_await hooks.settingsInfo();
}

}  // namespace

QCoro::Task<> SyncTable::handle(QString table) {
  co_await logged(QStringLiteral("SyncTable"), QStringLiteral("SyncTable"),
                  [repository = repository_, sync = sync_, hooks = hooks_, table]() {
                    return pullSyncedTable(repository, sync, hooks, table);
                  });
}
