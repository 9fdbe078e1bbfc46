#include "domain/usecases/sync/sync_table.h"

#include <QDebug>

#include "core/errors/exception_utils.h"
#include "data/repositories/db_repository.h"
#include "domain/usecases/sync/pull_watermark.h"
#include "domain/usecases/sync/settings_pulled_hooks.h"
#include "domain/usecases/sync/sync_tables.h"

SyncTable::SyncTable(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<> SyncTable::handle(QString table) {
  std::exception_ptr error;
  try {
    if (!SyncTables::syncedTables().contains(table) || !co_await pull_watermark::tableExists(table)) co_return;
    GetTableOptions options;
    options.condition = pull_watermark::condition(QStringLiteral("`dtedit`"), co_await pull_watermark::newest(table));
    options.returnAllPages = true;
    Rows rows = co_await repository_->getRemoteTable(table, 0, options);
    if (!rows.empty()) co_await repository_->updateLocalTable(table, std::move(rows));
    if (table == QLatin1String("c_base_config") && SettingsPulledHooks::instance().settingsInfo) {
      co_await SettingsPulledHooks::instance().settingsInfo();
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    qDebug().noquote() << "SyncTable" << table << ExceptionUtils::describe(error);
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("SyncTable"), QStringLiteral("SyncTable"));
  }
}
