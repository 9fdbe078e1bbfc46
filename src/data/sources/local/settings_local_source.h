#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/z_log.h"

// Local reads of the error log.
class SettingsLocalSource {
 public:
  virtual ~SettingsLocalSource() = default;

  // Up to `limit` rows of `z_logs`, in table order; a failure is passed on.
  QCoro::Task<std::vector<ZLogModel>> getZLogs(int limit);
  // Up to `limit` rows not marked deleted, newest first; a failure is passed on.
  QCoro::Task<std::vector<ZLogModel>> getLiveZLogs(int limit);
};
