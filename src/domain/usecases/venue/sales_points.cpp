/*
 * Reads and writes the sales points through VenueRepository, turning stored rows into
 * SAutomatedPoint. A creation goes straight to the remote table, while a change goes through a
 * TableRows bound to the same table and carries the time the row was read at. A delete is a change
 * that sets the mark, so it meets the same refusal check as an update.
 */
#include "domain/usecases/venue/sales_points.h"

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/repositories/venue_repository.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kSalesPointsTable = QStringLiteral("s_automated_point");

SAutomatedPoints points(const Rows& rows) {
  SAutomatedPoints result;
  for (const Row& row : rows) result.list.push_back(SAutomatedPoint::fromJson(row));
  return result;
}

Json boundSalesPoints(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// Null has to be tested on its own: in SQL a null compared with 0 is not true, so rows that never
// got a mark would drop out.
GetTableOptions liveByName() {
  GetTableOptions options;
  options.condition = QStringLiteral("`mark_deleted` is null or `mark_deleted` = 0");
  options.sort = QStringLiteral("name");
  return options;
}

Row markedDeletedSalesPoints() {
  Row row = Json::object();
  row["mark_deleted"] = "1";
  return row;
}

}  // namespace

GetLocalSAutomatedPoint::GetLocalSAutomatedPoint(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SAutomatedPoint>> GetLocalSAutomatedPoint::handle(QString id) {
  co_return co_await repository_->getSAPFromSAPId(std::move(id));
}

GetAutomatedPoints::GetAutomatedPoints(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SAutomatedPoint>> GetAutomatedPoints::handle(QString id) {
  // Stays none both when no row matches and when the read throws, so a caller cannot tell the two
  // apart.
  std::optional<SAutomatedPoint> point;
  try {
    const Json args = boundSalesPoints(id);
    const Rows rows =
        co_await repository_->getLocalTable(kSalesPointsTable, QStringLiteral("id=?"), QString(), args);
    if (!rows.empty()) point = SAutomatedPoint::fromJson(rows.front());
  } catch (...) {
    // The table read has logged it.
  }
  co_return point;
}

// rows_ is built from the member repository_, since the parameter has already been moved from;
// this relies on repository_ being declared before rows_.
SAutomatedPointsOperations::SAutomatedPointsOperations(std::shared_ptr<VenueRepository> repository,
                                                       std::shared_ptr<SyncTable> syncTable)
    : repository_(std::move(repository)),
      syncTable_(std::move(syncTable)),
      rows_(repository_, kSalesPointsTable, nullptr, TableBody{.changeTime = false}) {}

// The second read is returned even when it is empty, so a venue without sales points pulls the
// table on every call.
QCoro::Task<SAutomatedPoints> SAutomatedPointsOperations::getAllLocal() {
  SAutomatedPoints found = co_await repository_->getAllSAPs();
  if (!found.list.empty()) co_return found;
  co_await syncTable_->handle(kSalesPointsTable);
  co_return co_await repository_->getAllSAPs();
}

QCoro::Task<SAutomatedPoints> SAutomatedPointsOperations::getAllRemote() {
  co_return points(co_await repository_->getRemoteTable(kSalesPointsTable, 0, liveByName()));
}

QCoro::Task<Row> SAutomatedPointsOperations::create(Row row) {
  co_return co_await repository_->createRemote(std::move(row), kSalesPointsTable);
}

QCoro::Task<Row> SAutomatedPointsOperations::update(Row values, QString id, QString readAt) {
  const RowWriteOutcome outcome = co_await rows_.change(std::move(values), std::move(id), std::move(readAt));
  // Callers learn of a refusal only by this exception; remove drops the returned row and depends
  // on it.
  if (!outcome.ok) throw RemoteException(outcome.refusal, QString());
  co_return outcome.stored;
}

QCoro::Task<> SAutomatedPointsOperations::remove(QString id, QString readAt) {
  co_await update(markedDeletedSalesPoints(), std::move(id), std::move(readAt));
}

QCoro::Task<QString> SAutomatedPointsOperations::readTime(QString id) {
  co_return co_await rows_.readTime(std::move(id));
}
