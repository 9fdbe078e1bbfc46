#include "domain/usecases/venue/floor_plans.h"

#include <QStringList>

#include <stdexcept>

#include "core/utils/sql_literal.h"
#include "data/repositories/db_repository.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kTable = QStringLiteral("c_base_config");

GetTableOptions keyLike(const QString& pattern) {
  GetTableOptions options;
  options.condition = QStringLiteral("mark_deleted=0 and key_name like ") + SqlLiteral::doubleQuoted(pattern);
  options.sort = QStringLiteral("key_name");
  return options;
}

CBaseConfigs configs(const Rows& rows) {
  CBaseConfigs result;
  for (const Row& row : rows) result.list.push_back(CBaseConfig::fromJson(row));
  return result;
}

// The rows of the room's older horizontal plans. The LIKE pattern also
// matches other rooms ("SLocation.1%" finds room 12), so the key must be the
// room's own; a row that does not read as a plan is left alone.
QStringList horizontalPlans(const CBaseConfigs& rows, const QString& key, const QString& keep) {
  QStringList ids;
  for (const CBaseConfig& row : rows.list) {
    if (row.id == keep || row.keyName != key) continue;
    try {
      if (IArea::fromJsonString(row.keyValue).vertical == false) ids << row.id;
    } catch (const std::exception&) {
    }
  }
  return ids;
}

}  // namespace

GetRemoteArea::GetRemoteArea(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<CBaseConfigs> GetRemoteArea::handle(QString keyPattern) {
  co_return configs(co_await repository_->getRemoteTable(kTable, 0, keyLike(keyPattern)));
}

CreateRemoteAreaRow::CreateRemoteAreaRow(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<CBaseConfig> CreateRemoteAreaRow::handle(ICBaseConfig row) {
  co_return CBaseConfig::fromJson(co_await repository_->createRemote(row.toJson(), kTable));
}

DeleteRemoteAreaRow::DeleteRemoteAreaRow(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<bool> DeleteRemoteAreaRow::handle(QString id) {
  co_return co_await repository_->deleteRemoteRow(std::move(id), kTable);
}

SaveRemoteArea::SaveRemoteArea(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncTable> syncTable)
    : repository_(std::move(repository)), syncTable_(std::move(syncTable)) {}

ICBaseConfig SaveRemoteArea::storedRow(const QString& roomId, const IArea& plan) {
  IArea horizontal = plan;
  horizontal.vertical = false;
  ICBaseConfig row;
  row.keyName = IArea::keyName(roomId);
  row.keyValue = horizontal.toJsonString();
  row.inputType = QString();
  row.markDeleted = QStringLiteral("0");
  return row;
}

QCoro::Task<CBaseConfig> SaveRemoteArea::handle(QString roomId, IArea plan) {
  const CBaseConfigs old = co_await GetRemoteArea(repository_).handle(IArea::keyName(roomId) + QLatin1Char('%'));
  const CBaseConfig stored = co_await CreateRemoteAreaRow(repository_).handle(storedRow(roomId, plan));
  DeleteRemoteAreaRow remover(repository_);
  for (const QString& id : horizontalPlans(old, IArea::keyName(roomId), stored.id)) {
    if (!co_await remover.handle(id)) throw std::runtime_error("Error deleting area row");
  }
  co_await syncTable_->handle(kTable);
  co_return stored;
}
