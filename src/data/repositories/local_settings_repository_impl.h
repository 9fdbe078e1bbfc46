/*
 * Joins the settings interface to the shared database implementation, whose inherited constructors
 * set up the local source the lookups read.
 */
#pragma once

#include "data/repositories/db_repository_impl.h"
#include "data/repositories/local_settings_repository.h"

class LocalSettingsRepositoryImpl : public LocalSettingsRepository, public DBRepositoryImpl {
 public:
  using DBRepositoryImpl::DBRepositoryImpl;

  /* Defaults follow the static type of the caller's pointer, so these must stay equal to the
     interface's. */
  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {}) override;
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key,
                                                                QString apid) override;
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key) override;
};
