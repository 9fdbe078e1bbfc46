#include "domain/usecases/shifts/shift_use_cases.h"

#include "data/db/shared_db.h"
#include "data/repositories/shifts_repository.h"
#include "data/repositories/time_clock_repositories.h"
#include "data/db/sql_value.h"

QCoro::Task<Json> CreateDChanges::handle(QString apId, QString employeeId, QString wpId) {
  co_return co_await repository_->createDChanges(std::move(apId), std::move(employeeId), std::move(wpId));
}

QCoro::Task<std::optional<DChange>> GetDChanges::handle(QString condition) {
  co_return co_await repository_->getDChanges(std::move(condition));
}

QCoro::Task<std::optional<DChange>> GetDChanges::currentChange() {
  const QString changeId = SharedDB::instance().read(QStringLiteral("changeid")).value_or(QString());
  if (changeId.isEmpty()) co_return std::nullopt;
  co_return co_await handle(QStringLiteral("id = ") + SqlValue::id(changeId));
}

QCoro::Task<std::vector<DURVTransaction>> GetRemoteTimeCards::handle() { co_return co_await repository_->getTimeCards(); }

QCoro::Task<> CreateRemoteTransaction::handle(DURVTransaction transaction) {
  co_await repository_->createTransaction(std::move(transaction));
}
