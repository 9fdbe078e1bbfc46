/*
 * Passes setting creation and dump transfers to the remote source and error-log reads to the local
 * one. It adds no logic, caching or error handling, so failures of either source reach the caller.
 */
#include "data/repositories/settings_repository_deprecated.h"

#include "data/sources/local/settings_local_source.h"
#include "data/sources/remote/settings_remote_source.h"

// Only the local source has a fallback; `remote` is kept as given and must not be null.
SettingsRepositoryDeprecatedImpl::SettingsRepositoryDeprecatedImpl(std::shared_ptr<SettingsRemoteSource> remote,
                                                                   std::shared_ptr<SettingsLocalSource> local)
    : remote_(std::move(remote)), local_(local ? std::move(local) : std::make_shared<SettingsLocalSource>()) {}

QCoro::Task<> SettingsRepositoryDeprecatedImpl::createSetting(QString key, QString value, QString apid,
                                                              QString wpid) {
  // Awaited rather than returned, so the task ends once the remote call has finished.
  co_await remote_->createSetting(std::move(key), std::move(value), std::move(apid), std::move(wpid));
}

QCoro::Task<std::vector<ZLogModel>> SettingsRepositoryDeprecatedImpl::getZLogs(int limit) {
  // Not a coroutine: the source's own task is handed to the caller, which awaits it directly.
  return local_->getZLogs(limit);
}

QCoro::Task<std::vector<ZLogModel>> SettingsRepositoryDeprecatedImpl::getLiveZLogs(int limit) {
  return local_->getLiveZLogs(limit);
}

QCoro::Task<> SettingsRepositoryDeprecatedImpl::addDump(SDeviceData dump) { return remote_->addDump(std::move(dump)); }

QCoro::Task<> SettingsRepositoryDeprecatedImpl::addLocalServerDump(QByteArray file) {
  return remote_->addLocalServerDump(std::move(file));
}

QCoro::Task<Dump> SettingsRepositoryDeprecatedImpl::getDump(QString reference) {
  return remote_->getDump(std::move(reference));
}

QCoro::Task<std::vector<SDeviceData>> SettingsRepositoryDeprecatedImpl::getDumpList() { return remote_->getDumpList(); }
