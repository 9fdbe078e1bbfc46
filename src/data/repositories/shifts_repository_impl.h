#pragma once

#include "data/repositories/db_repository_impl.h"
#include "data/repositories/shifts_repository.h"

class ShiftsRepositoryImpl : public ShiftsRepository, public DBRepositoryImpl {
 public:
  using DBRepositoryImpl::DBRepositoryImpl;

  QCoro::Task<Json> createDChanges(QString apId, QString employeeId, QString wpId) override;
  QCoro::Task<std::optional<DChange>> getDChanges(QString condition) override;
  QCoro::Task<std::vector<DURVTransaction>> getTimeCards() override;
};
