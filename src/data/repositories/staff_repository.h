#pragma once

#include <QString>

#include <vector>

#include "data/repositories/db_repository.h"

struct SEmployee;
struct SPosition;

// The staff: employees and their positions.
class StaffRepository : public virtual DBRepository {
 public:
  // Employees with the names of their live roles and workplaces; a failure is passed on.
  virtual QCoro::Task<std::vector<SEmployee>> getEmployeesWithWorkplaceAndRole(QString customCondition = {},
                                                                               Json args = Json::array()) = 0;
  virtual QCoro::Task<std::vector<SPosition>> getEmployeePositions() = 0;
};
