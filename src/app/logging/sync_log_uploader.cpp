/*
 * Passes the log's connection check to the repository and its table upload to a SyncLocalServer
 * that is built for that one call and lives until the upload ends.
 */
#include "app/logging/sync_log_uploader.h"

#include "core/status/bottom_status_bar_stream.h"
#include "data/repositories/db_repository.h"
#include "domain/usecases/sync/sync_local_server.h"

QCoro::Task<bool> SyncLogUploader::checkConnection() { co_return co_await repository_->checkConnection(); }

QCoro::Task<> SyncLogUploader::syncTables(bool display, QString table) {
  SyncLocalServer upload(repository_, sync_, BottomStatusBarStream::instance());
  co_await upload.syncTables(display, table);
}
