/*
 * Reads workplaces from the local copy or the back office and sends their changes through
 * TableRows. Rows become TWorkplace on the way out, and lookups by id share one helper. Writes are
 * not kept locally, so a local read straight after one can still show the old row until the table
 * is pulled.
 */
#include "domain/usecases/venue/workplaces.h"

#include "data/repositories/venue_repository.h"
#include "domain/tables/table_writes.h"

namespace {

const QString kWorkplacesTable = QStringLiteral("t_workplace");

std::vector<TWorkplace> workplaces(const Rows& rows) {
  std::vector<TWorkplace> list;
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(TWorkplace::fromJson(row));
  return list;
}

GetTableOptions liveBySalesPoint() {
  GetTableOptions options;
  options.condition = QStringLiteral("`mark_deleted` is null or `mark_deleted` = 0");
  options.sort = QStringLiteral("apid,name");
  return options;
}

// Takes the pointer by value because its callers return the task without awaiting it: the
// coroutine's own copy keeps the repository alive even if the calling object is gone by then.
QCoro::Task<std::optional<TWorkplace>> byId(std::shared_ptr<VenueRepository> repository, QString id) {
  const auto row = co_await repository->getRowById(std::move(id), kWorkplacesTable);
  // The deleted mark is not looked at, so a caller that needs a live workplace has to check it.
  if (!row) co_return std::nullopt;
  co_return TWorkplace::fromJson(*row);
}

}  // namespace

GetLocalWorkplace::GetLocalWorkplace(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<TWorkplace>> GetLocalWorkplace::handle(QString id) { return byId(repository_, id); }

TWorkplacesOperations::TWorkplacesOperations(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<TWorkplace>> TWorkplacesOperations::getLocalWorkplaceById(QString id) {
  return byId(repository_, id);
}

QCoro::Task<std::vector<TWorkplace>> TWorkplacesOperations::getLocalWorkplaces(QString customCondition, Json args) {
  co_return workplaces(co_await repository_->getLocalTable(kWorkplacesTable, std::move(customCondition),
                                                           QString(), std::move(args)));
}

QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> TWorkplacesOperations::getWorkplacesForCustomerScreen() {
  co_return co_await repository_->getWorkplacesForCustomerScreen();
}

namespace {

// The workplaces' rows go as they are built and come home with the next
// pull; a delete marks the row.
TableRows workplaceRows(std::shared_ptr<VenueRepository> repository) {
  // Built anew for each write. The temporary lives to the end of the caller's full expression,
  // which includes the co_await, so it outlasts the suspended write.
  return TableRows(std::move(repository), kWorkplacesTable, nullptr,
                   TableBody{.asBuilt = true, .keepLocally = false, .deleteByMark = true});
}

}  // namespace

QCoro::Task<TWorkplace> TWorkplacesOperations::createWorkplace(Row row) {
  // The outcome goes through storedOrThrow, whereas update and delete reduce theirs to a bool; a
  // caller that ignores that bool misses a refusal.
  co_return TWorkplace::fromJson(storedOrThrow(co_await workplaceRows(repository_).create(std::move(row))));
}

QCoro::Task<bool> TWorkplacesOperations::updateWorkplace(Row values, QString id) {
  // The empty last argument is the read time, so unlike a sales point's update this one can't pass
  // on when the row was read.
  co_return (co_await workplaceRows(repository_).change(std::move(values), std::move(id), QString())).ok;
}

QCoro::Task<bool> TWorkplacesOperations::deleteWorkplace(QString id) {
  co_return (co_await workplaceRows(repository_).remove(std::move(id))).ok;
}

GetRemoteWorkplaces::GetRemoteWorkplaces(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

// Asks for page 0 only, so workplaces beyond the first page are not in the list.
QCoro::Task<std::vector<TWorkplace>> GetRemoteWorkplaces::handle() {
  co_return workplaces(co_await repository_->getRemoteTable(kWorkplacesTable, 0, liveBySalesPoint()));
}
