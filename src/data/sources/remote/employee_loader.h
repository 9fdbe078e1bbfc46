#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Sets the signed-in employee of EmployeeUtils from an id: the id always,
// the employee's `s_employee` row when that table exists locally (otherwise
// the row loaded before stays); an absent id clears both.
class EmployeeLoader {
 public:
  static QCoro::Task<> init(std::optional<QString> id);
};
