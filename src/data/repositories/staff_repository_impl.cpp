#include "data/repositories/staff_repository_impl.h"

#include "data/models/s_employee.h"
#include "data/sources/local/db_local_source_impl.h"

QCoro::Task<std::vector<SEmployee>> StaffRepositoryImpl::getEmployeesWithWorkplaceAndRole(
    QString customCondition, Json args) {
  return local_->getEmployeesWithWorkplaceAndRole(std::move(customCondition), std::move(args));
}

QCoro::Task<std::vector<SPosition>> StaffRepositoryImpl::getEmployeePositions() {
  return local_->getEmployeePositions();
}
