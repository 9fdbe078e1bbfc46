#pragma once

#include <qcoro/qcorotask.h>

#include "core/values/application_right_model.h"

// Whether a protected order operation may run now: the signed-in employee
// holds the right, or an access PIN that grants it was just confirmed. A PIN
// grant serves one operation.
class OrderRightsGate {
 public:
  virtual ~OrderRightsGate() = default;
  virtual QCoro::Task<bool> allows(const ApplicationRightModel& right) = 0;
};
