/*
 * Updates the local schema in a fixed order: make sure the structure table exists, read the local
 * version, fetch newer statements, apply them, then make the local additions. An exception in one
 * step keeps the later ones from running.
 */
#include "domain/usecases/sync/create_structure.h"

#include "data/db/shared_db.h"
#include "data/repositories/sync_repository.h"
#include "domain/usecases/sync/get_structure.h"
#include "domain/usecases/sync/sync_status.h"

CreateStructure::CreateStructure(std::shared_ptr<GetStructure> getStructure,
                                 std::shared_ptr<SyncRepository> sync, BottomStatusBarStream& statusBar)
    : getStructure_(std::move(getStructure)), sync_(std::move(sync)), statusBar_(statusBar) {}

QCoro::Task<> CreateStructure::handle() {
  // Must come before the version is read from that table.
  if (co_await sync_->schemaObjectCount() < 2) co_await sync_->createStructureTable();
  const QString localVersion = co_await sync_->structureVersion();
  const QStringList statements = co_await getStructure_->handle(localVersion);
  // Falls back to "0" when no server version is stored.
  const QString version =
      SharedDB::instance().read(QStringLiteral("remoteDBVersion")).value_or(QStringLiteral("0"));
  if (!statements.isEmpty()) {
    const SyncStatus updating = SyncStatus::of(SyncStatusType::updatingStructure, true);
    co_await updating.post(statusBar_, *sync_, std::nullopt, 5000, true);
    co_await sync_->applyStructure(statements, version);
  }
  // After the delivery, also for a schema that is already up to date.
  co_await sync_->ensureLocalAdditions();
}
