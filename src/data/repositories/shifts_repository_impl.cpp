#include "data/repositories/shifts_repository_impl.h"

QCoro::Task<Json> ShiftsRepositoryImpl::createDChanges(QString apId, QString employeeId, QString wpId) {
  return remote_->createDChanges(std::move(apId), std::move(employeeId), std::move(wpId));
}

QCoro::Task<std::optional<DChange>> ShiftsRepositoryImpl::getDChanges(QString condition) {
  return remote_->getDChange(std::move(condition));
}

QCoro::Task<std::vector<DURVTransaction>> ShiftsRepositoryImpl::getTimeCards() {
  return remote_->getTimeCards();
}
