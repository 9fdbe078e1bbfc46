#include "data/repositories/time_clock_repositories.h"

QCoro::Task<> DUrvTransactionsRepositoryImpl::createTransaction(DURVTransaction transaction) {
  co_await remote_->createTransaction(std::move(transaction));
}

QCoro::Task<std::optional<qint64>> TableServiceRepositoryImpl::getLastActionDifference(QString orderId) {
  co_return co_await remote_->getLastActionDifference(std::move(orderId));
}
