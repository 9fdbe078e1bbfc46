/*
 * Hands each lookup to the inherited local source and returns that source's task as it is. These
 * are plain functions, not coroutines, so no second frame wraps the read and local_ is used only
 * during the call itself.
 */
#include "data/repositories/local_settings_repository_impl.h"

#include "data/models/c_base_config.h"
#include "data/sources/local/db_local_source_impl.h"

QCoro::Task<std::vector<CBaseConfig>> LocalSettingsRepositoryImpl::getSettingByName(
    QString key, std::optional<QString> apid, bool withoutWpId, std::optional<QString> wpId) {
  return local_->getSettingByName(std::move(key), std::move(apid), withoutWpId, std::move(wpId));
}

// Keeps the order wpId, key, apid on the way down.
QCoro::Task<std::vector<CBaseConfig>> LocalSettingsRepositoryImpl::getSettingByApidAndName(QString wpId,
                                                                                           QString key,
                                                                                           QString apid) {
  return local_->getSettingByApidAndName(std::move(wpId), std::move(key), std::move(apid));
}

QCoro::Task<std::vector<CBaseConfig>> LocalSettingsRepositoryImpl::getAllLocalSettingsByName(QString key) {
  return local_->getAllLocalSettingsByName(std::move(key));
}
