#include "data/repositories/db_repository.h"

#include "data/sources/remote/db_remote_source.h"

// Shifts.

QCoro::Task<Json> DBRepository::createDChanges(QString apId, QString employeeId, QString wpId) {
  co_return co_await remote_->createDChanges(std::move(apId), std::move(employeeId), std::move(wpId));
}

QCoro::Task<std::optional<DChange>> DBRepository::getDChanges(QString condition) {
  co_return co_await remote_->getDChange(std::move(condition));
}
