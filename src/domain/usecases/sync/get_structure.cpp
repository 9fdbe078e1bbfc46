/*
 * Passes the local schema version to the repository and returns the statements it answers with.
 */
#include "domain/usecases/sync/get_structure.h"

#include "data/repositories/db_repository.h"

GetStructure::GetStructure(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<QStringList> GetStructure::handle(QString version) {
  co_return co_await repository_->getStructure(std::move(version));
}
