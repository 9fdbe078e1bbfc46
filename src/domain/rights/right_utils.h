#pragma once

#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/rights/application_rights.h"

// Loads employees' rights from the rights tables of the local database.
class RightUtils {
 public:
  // Sets the shared rights to those of `employeeId`, all in one step once the
  // query has answered. A failed load leaves no right granted: nothing of
  // the previous employee's rights survives it.
  static QCoro::Task<> setEmployeeRights(QString employeeId);

  // Fresh models of the given rights of `employeeId` (only the rights the
  // catalogue knows, by right name); empty after logging on failure.
  static QCoro::Task<std::vector<ApplicationRightModel>> getEmployeeRights(QString employeeId,
                                                                           RightRefs rights);
};
