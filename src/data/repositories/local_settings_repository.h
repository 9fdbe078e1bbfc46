/*
 * Declares the read-only lookups of setting rows, each answering a task with a vector, so several
 * rows or none are ordinary results. CBaseConfig is only forward-declared here; code that awaits a
 * result needs its full definition.
 */
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/repositories/db_repository.h"

struct CBaseConfig;

// The setting rows (c_base_config) as stored locally, in the order the database gives them.
class LocalSettingsRepository : public virtual DBRepository {
 public:
  virtual QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key,
                                                                 std::optional<QString> apid = {},
                                                                 bool withoutWpId = false,
                                                                 std::optional<QString> wpId = {}) = 0;
  // The workplace ID comes first, unlike the name's order; swapped strings would still compile.
  virtual QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key,
                                                                        QString apid) = 0;
  virtual QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key) = 0;
};
