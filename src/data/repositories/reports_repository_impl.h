/*
 * Implements the report interface on top of one shared remote source and keeps no other state.
 */
#pragma once

#include <memory>

#include "data/repositories/reports_repository.h"
#include "data/sources/remote/reports_remote_source.h"

class ReportsRepositoryImpl : public ReportsRepository {
 public:
  explicit ReportsRepositoryImpl(std::shared_ptr<ReportsRemoteSource> remote);

  QCoro::Task<std::optional<OrderCountRows>> getOrderCounts(OrderCountFilter filter) override;
  QCoro::Task<Json> getShiftPaymentSums(QString deviceId) override;
  QCoro::Task<std::optional<Json>> getReports(Json queries) override;

 private:
  /* Used without a null check, so the constructor needs a real source. */
  std::shared_ptr<ReportsRemoteSource> remote_;
};
