/*
 * Answers three questions about server time by passing each to the auth object or repository that
 * holds the answer; results and exceptions go back to the caller unchanged.
 */
#include "domain/usecases/time/server_time_use_cases.h"

#include "data/repositories/db_repository.h"
#include "data/repositories/time_clock_repositories.h"
#include "domain/usecases/auth/auth.h"

QCoro::Task<QString> GetWorkplaceInfo::serverDifferenceTime() { co_return co_await auth_->serverDifferenceTime(); }

QCoro::Task<QDateTime> GetDBDateTime::handle() { co_return co_await repository_->getDBDateTime(); }

QCoro::Task<std::optional<qint64>> GetLastActionDifference::handle(QString orderId) {
  co_return co_await repository_->getLastActionDifference(std::move(orderId));
}
