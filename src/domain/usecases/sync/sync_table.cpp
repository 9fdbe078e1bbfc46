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

QCoro::Task<> SyncTable::handle(QString table) {
  co_await logged(QStringLiteral("SyncTable"), QStringLiteral("SyncTable"), [&]() -> QCoro::Task<> {
    if (!SyncTables::syncedTables().contains(table) || !co_await sync_->tableExists(table)) co_return;
    GetTableOptions options;
    PullWatermark watermark(repository_, sync_);
    options.condition = pull_watermark::condition(QStringLiteral("`dtedit`"), co_await watermark.of(table));
    options.returnAllPages = true;
    Rows rows = co_await repository_->getRemoteTable(table, 0, options);
    rows = co_await pulled_rows::withIds(table, std::move(rows), QStringLiteral("SyncTable"), QStringLiteral("SyncTable"));
    if (!rows.empty()) co_await repository_->updateLocalTable(table, std::move(rows));
    if (table == QLatin1String("c_base_config") && hooks_.settingsInfo) co_await hooks_.settingsInfo();
  });
}
