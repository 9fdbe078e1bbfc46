#include "data/repositories/settings_repository_deprecated.h"

#include "data/sources/remote/settings_remote_source.h"

SettingsRepositoryDeprecatedImpl::SettingsRepositoryDeprecatedImpl(std::shared_ptr<SettingsRemoteSource> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<> SettingsRepositoryDeprecatedImpl::createSetting(QString key, QString value, QString apid,
                                                              QString wpid) {
  co_await remote_->createSetting(std::move(key), std::move(value), std::move(apid), std::move(wpid));
}
