/*
 * Thin entry points for the error log, dumps and image upload: each passes its arguments to a
 * shared repository and returns that repository's task as it is. No method here is a coroutine, so
 * none catches or converts an error.
 */
#include "domain/usecases/settings/dump_usecases.h"

#include "data/repositories/db_repository.h"
#include "data/repositories/settings_repository_deprecated.h"

GetLocalZLogs::GetLocalZLogs(std::shared_ptr<SettingsRepositoryDeprecated> repository)
    : repository_(std::move(repository)) {}

// The task is handed on without being awaited, so this call adds no owner for the repository while
// it runs. Whoever awaits it keeps this object, or another owner of the repository, alive until
// then.
QCoro::Task<std::vector<ZLogModel>> GetLocalZLogs::handle(int limit) { return repository_->getZLogs(limit); }

QCoro::Task<std::vector<ZLogModel>> GetLocalZLogs::live(int limit) { return repository_->getLiveZLogs(limit); }

AddRemoteDump::AddRemoteDump(std::shared_ptr<SettingsRepositoryDeprecated> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> AddRemoteDump::handle(SDeviceData dump) { return repository_->addDump(std::move(dump)); }

QCoro::Task<> AddRemoteDump::addLocalServerDump(QByteArray file) {
  return repository_->addLocalServerDump(std::move(file));
}

GetRemoteDump::GetRemoteDump(std::shared_ptr<SettingsRepositoryDeprecated> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<Dump> GetRemoteDump::handle(QString reference) { return repository_->getDump(std::move(reference)); }

GetRemoteDumpList::GetRemoteDumpList(std::shared_ptr<SettingsRepositoryDeprecated> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SDeviceData>> GetRemoteDumpList::handle() { return repository_->getDumpList(); }

AddRemoteImage::AddRemoteImage(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<ImageUploadResult> AddRemoteImage::handle(QByteArray image) {
  return repository_->addImage(std::move(image));
}
