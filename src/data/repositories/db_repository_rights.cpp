#include "data/repositories/db_repository.h"

#include "data/sources/local/db_local_source_impl.h"

// Staff rights.

QCoro::Task<Rows> DBRepository::getRightsByEmployeeId(QString employeeId, QStringList rightNames) {
  co_return co_await local_->getRightsByEmployeeId(std::move(employeeId), std::move(rightNames));
}
