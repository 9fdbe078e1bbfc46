/*
 * Forwards every report request to the remote source and hands the answer back as it came.
 * Arguments arrive by value and are moved on, so nothing is copied on the way through.
 */
#include "data/repositories/reports_repository_impl.h"

ReportsRepositoryImpl::ReportsRepositoryImpl(std::shared_ptr<ReportsRemoteSource> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<std::optional<OrderCountRows>> ReportsRepositoryImpl::getOrderCounts(OrderCountFilter filter) {
  co_return co_await remote_->getOrderCounts(std::move(filter));
}

QCoro::Task<Json> ReportsRepositoryImpl::getShiftPaymentSums(QString deviceId) {
  co_return co_await remote_->getShiftPaymentSums(std::move(deviceId));
}

QCoro::Task<std::optional<Json>> ReportsRepositoryImpl::getReports(Json queries) {
  co_return co_await remote_->getReports(std::move(queries));
}
