#include "domain/usecases/venue/floor_plans.h"

#include <QStringList>

#include <stdexcept>

#include "core/utils/sql_literal.h"
#include "data/repositories/venue_repository.h"
#include "domain/tables/table_writes.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kFloorPlansTable = QStringLiteral("c_base_config");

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

// Whether an older row of the room gives way to the new plan: a horizontal
// plan does, and so does a row that does not read as a plan, since the
// room's plan read stops at such a row and would show the empty plan in place
// of the new one. Vertical plans stay.
bool givesWay(const QString& stored) {
  try {
    return IArea::fromJsonString(stored).vertical == false;
  } catch (const std::exception&) {
    return true;
  }
}

// The rows of the room's older plans that the new one replaces. The LIKE
// pattern also matches other rooms ("SLocation.1%" finds room 12), so the key
// must be the room's own.
QStringList replacedPlans(const CBaseConfigs& rows, const QString& key, const QString& keep) {
  QStringList ids;
  for (const CBaseConfig& row : rows.list) {
    if (row.id != keep && row.keyName == key && givesWay(row.keyValue)) ids << row.id;
  }
  return ids;
}

}  // namespace

GetRemoteArea::GetRemoteArea(std::shared_ptr<VenueRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<CBaseConfigs> GetRemoteArea::handle(QString keyPattern) {
  co_return configs(co_await repository_->getRemoteTable(kFloorPlansTable, 0, keyLike(keyPattern)));
}

FloorPlanWrites::FloorPlanWrites(std::shared_ptr<VenueRepository> repository)
    : rows_(std::make_shared<const TableRows>(std::move(repository), kFloorPlansTable, nullptr,
                                             TableBody{.asBuilt = true, .keepLocally = false})) {}

QCoro::Task<CBaseConfig> FloorPlanWrites::create(ICBaseConfig row) const {
  co_return CBaseConfig::fromJson(storedOrThrow(co_await rows_->create(row.toJson())));
}

QCoro::Task<bool> FloorPlanWrites::remove(QString id) const {
  const RowWriteOutcome outcome = co_await rows_->remove(std::move(id));
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  co_return outcome.ok;
}

SaveRemoteArea::SaveRemoteArea(std::shared_ptr<VenueRepository> repository, std::shared_ptr<SyncTable> syncTable)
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
  const FloorPlanWrites writes(repository_);
  const CBaseConfig stored = co_await writes.create(storedRow(roomId, plan));
  for (const QString& id : replacedPlans(old, IArea::keyName(roomId), stored.id)) {
    if (!co_await writes.remove(id)) throw std::runtime_error("Error deleting area row");
  }
  co_await syncTable_->handle(kFloorPlansTable);
  co_return stored;
}
