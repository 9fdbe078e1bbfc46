/*
 * Holds one process-wide employee and drops the row whenever the id is absent, so neither outlasts
 * the other.
 */
#include "core/utils/employee_utils.h"

EmployeeUtils& EmployeeUtils::instance() {
  static EmployeeUtils utils;
  return utils;
}

void EmployeeUtils::setEmployee(std::optional<QString> id, Json row) {
  employeeId_ = std::move(id);
  employee_ = employeeId_ ? std::move(row) : Json();
}

void EmployeeUtils::reset() {
  employeeId_.reset();
  employee_ = Json();
}
