#pragma once

#include "data/repositories/db_repository_impl.h"
#include "data/repositories/staff_repository.h"

class StaffRepositoryImpl : public StaffRepository, public DBRepositoryImpl {
 public:
  using DBRepositoryImpl::DBRepositoryImpl;

  QCoro::Task<std::vector<SEmployee>> getEmployeesWithWorkplaceAndRole(QString customCondition = {},
                                                                       Json args = Json::array()) override;
  QCoro::Task<std::vector<SPosition>> getEmployeePositions() override;
};
