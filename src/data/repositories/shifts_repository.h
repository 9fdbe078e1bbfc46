#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/d_change.h"
#include "data/repositories/db_repository.h"

// The shifts and clock events kept by the back office.
class ShiftsRepository : public virtual DBRepository {
 public:
  // Opens a shift; the server's reply, an empty map on failure.
  virtual QCoro::Task<Json> createDChanges(QString apId, QString employeeId, QString wpId) = 0;
  // The newest shift matching `condition`, or none; a failure is passed on.
  virtual QCoro::Task<std::optional<DChange>> getDChanges(QString condition) = 0;
  // The latest clock event of every employee; empty on failure.
  virtual QCoro::Task<std::vector<DURVTransaction>> getTimeCards() = 0;
};
