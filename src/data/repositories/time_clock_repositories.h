#pragma once

#include <memory>

#include "data/sources/remote/time_clock_sources.h"

class DUrvTransactionsRepositoryImpl {
 public:
  explicit DUrvTransactionsRepositoryImpl(std::shared_ptr<DUrvTransactionsRemoteSource> remote)
      : remote_(std::move(remote)) {}

  QCoro::Task<> createTransaction(DURVTransaction transaction);

 private:
  std::shared_ptr<DUrvTransactionsRemoteSource> remote_;
};

class TableServiceRepositoryImpl {
 public:
  explicit TableServiceRepositoryImpl(std::shared_ptr<TableServiceRemoteSource> remote)
      : remote_(std::move(remote)) {}

  QCoro::Task<std::optional<qint64>> getLastActionDifference(QString orderId);

 private:
  std::shared_ptr<TableServiceRemoteSource> remote_;
};
