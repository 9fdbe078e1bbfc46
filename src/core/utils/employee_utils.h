#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// The signed-in employee of this terminal: the id and, once loaded, the
// employee's `s_employee` row. Empty while nobody is signed in.
class EmployeeUtils {
 public:
  static EmployeeUtils& instance();

  std::optional<QString> employeeId() const { return employeeId_; }
  const Json& employee() const { return employee_; }

  void setEmployee(std::optional<QString> id, Json row = Json());
  void reset();

 private:
  std::optional<QString> employeeId_;
  Json employee_;
};
