/*
 * Reads and writes the venue's rooms and tables and joins tables into merge groups. Reads go
 * straight to the repository, and rows become records here unless the repository returns them
 * ready. Writes go through a TableRows built for the call, whose outcome becomes a record, an
 * exception or a bool. A merge is first worked out by static functions as plain {id, parentid}
 * rows, then sent as one batch and followed by a pull. The single creates, updates and deletes
 * start no pull themselves.
 */
#include "domain/usecases/venue/rooms_and_tables.h"

#include "core/utils/sql_literal.h"
#include "data/repositories/venue_repository.h"
#include "domain/tables/table_writes.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kRooms = QStringLiteral("s_location");
const QString kTables = QStringLiteral("s_objects");

// Argument array for a condition with exactly one "?", so that an id is bound and never becomes
// part of the SQL text.
Json boundRoomsAndTables(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// The rooms' and tables' rows go as they are built and come home with the
// next pull; a delete marks the row.
TableRows floorRows(std::shared_ptr<VenueRepository> repository, const QString& table) {
  return TableRows(std::move(repository), table, nullptr,
                   TableBody{.asBuilt = true, .keepLocally = false, .deleteByMark = true});
}

// Holds just the key and the one column to change, so a merge batch carries no other values of the
// table that could overwrite newer ones.
Row parentRow(const QString& id, const QString& parentid) {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["parentid"] = json::utf8(parentid);
  return row;
}

// Record needs a static fromJson that takes a Row. The order of the rows is kept, and no rows give
// an empty vector.
template <typename Record>
std::vector<Record> recordsRoomsAndTables(const Rows& rows) {
  std::vector<Record> list;
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
  return list;
}

// The remote read is given its condition as text without an argument list, so the room id is
// quoted through SqlLiteral here instead of being bound.
GetTableOptions liveTablesOf(const QString& roomId) {
  GetTableOptions options;
  options.condition = QStringLiteral("mark_deleted=0 and locationid=") + SqlLiteral::text(roomId);
  return options;
}

}  // namespace

// --- rooms ---

SLocationOperations::SLocationOperations(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SLocation>> SLocationOperations::getLocalLocationById(QString id) {
  const auto row = co_await repository_->getRowById(std::move(id), kRooms);
  // A missing room is an empty optional, not an exception. The mark_deleted flag is not looked at
  // here.
  if (!row) co_return std::nullopt;
  co_return SLocation::fromJson(*row);
}

QCoro::Task<std::vector<SLocation>> SLocationOperations::getLocalLocationsWithTablesCount(QString condition,
                                                                                           Json args) {
  co_return co_await repository_->getLocalLocationsWithTablesCount(std::move(condition), std::move(args));
}

// The condition names its columns through the alias "sl", so it fits just a query that gives the
// rooms that alias.
QCoro::Task<std::vector<SLocation>> SLocationOperations::getLocalLocationsOfSalesPoint(QString salesPointId) {
  const Json args = boundRoomsAndTables(salesPointId);
  co_return co_await repository_->getLocalLocationsWithTablesCount(
      QStringLiteral("sl.mark_deleted = 0 AND sl.pointid = ?"), args);
}

QCoro::Task<SLocation> SLocationOperations::create(Row row) {
  co_return SLocation::fromJson(storedOrThrow(co_await floorRows(repository_, kRooms).create(std::move(row))));
}

QCoro::Task<SLocation> SLocationOperations::update(Row values, QString id) {
  co_return SLocation::fromJson(
      storedOrThrow(co_await floorRows(repository_, kRooms).change(std::move(values), std::move(id), QString())));
}

// Reduces the outcome to its ok flag. Unlike FloorPlanWrites::remove, it does not rethrow a
// failure held in the outcome, so such a failure reads as false.
QCoro::Task<bool> SLocationOperations::remove(QString id) {
  co_return (co_await floorRows(repository_, kRooms).remove(std::move(id))).ok;
}

GetRemoteLocations::GetRemoteLocations(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

// Sends no condition, so no filter on mark_deleted is asked for, unlike in GetRemoteTables.
QCoro::Task<SLocations> GetRemoteLocations::handle() {
  SLocations rooms;
  rooms.list = recordsRoomsAndTables<SLocation>(co_await repository_->getRemoteTable(kRooms));
  co_return rooms;
}

// --- tables ---

GetLocalObjects::GetLocalObjects(std::shared_ptr<VenueRepository> repository) : repository_(std::move(repository)) {}

// Adds no mark_deleted filter of its own; a caller that wants just live tables puts it into the
// condition.
QCoro::Task<std::vector<SObject>> GetLocalObjects::handle(QString customCondition, Json args) {
  co_return recordsRoomsAndTables<SObject>(co_await repository_->getLocalTable(kTables, std::move(customCondition), QString(),
                                                                 std::move(args)));
}

QCoro::Task<std::vector<SObject>> GetLocalObjects::getTablesByLocationId(QString roomId) {
  const Json args = boundRoomsAndTables(roomId);
  co_return recordsRoomsAndTables<SObject>(
      co_await repository_->getLocalTable(kTables, QStringLiteral("locationid = ? AND mark_deleted = 0"), QString(),
                                          args));
}

QCoro::Task<std::optional<SObject>> GetLocalObjects::getTableByObjectId(QString id) {
  co_return co_await repository_->getTableByObjectId(std::move(id));
}

QCoro::Task<std::map<QString, std::vector<IAreaObject>>> GetLocalObjects::getMiscObjects() {
  co_return co_await repository_->getAreaObjects(false);
}

QCoro::Task<std::map<QString, std::pair<double, double>>> GetLocalObjects::getAreasSize() {
  co_return co_await repository_->getAreasSize();
}

QCoro::Task<std::vector<SObjectWithOrderId>> GetLocalObjects::getTablesWithLocationJoin() {
  co_return co_await repository_->getTablesWithLocationJoin();
}

SObjectOperations::SObjectOperations(std::shared_ptr<VenueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<SObject> SObjectOperations::create(Row row) {
  co_return SObject::fromJson(storedOrThrow(co_await floorRows(repository_, kTables).create(std::move(row))));
}

QCoro::Task<SObject> SObjectOperations::update(Row values, QString id) {
  co_return SObject::fromJson(
      storedOrThrow(co_await floorRows(repository_, kTables).change(std::move(values), std::move(id), QString())));
}

QCoro::Task<> SObjectOperations::updateMultipleObjects(Rows rows) {
  // Tables moved on the floor stand where they were put at once, before the
  // next pull.
  const TableRows moved(repository_, kTables, nullptr, TableBody{.asBuilt = true});
  // Called for its exception alone: the stored row is dropped, but a batch that was not stored
  // must not pass in silence.
  storedOrThrow(co_await moved.updateMany(std::move(rows)));
}

QCoro::Task<bool> SObjectOperations::remove(QString id) {
  co_return (co_await floorRows(repository_, kTables).remove(std::move(id))).ok;
}

GetRemoteTables::GetRemoteTables(std::shared_ptr<VenueRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SObject>> GetRemoteTables::handle(QString roomId) {
  co_return recordsRoomsAndTables<SObject>(co_await repository_->getRemoteTable(kTables, 0, liveTablesOf(roomId)));
}

// --- merge groups ---

MergeTables::MergeTables(std::shared_ptr<SObjectOperations> objects, std::shared_ptr<SyncTable> syncTable)
    : objects_(std::move(objects)), syncTable_(std::move(syncTable)) {}

// Example: tables 4, 7 and 9 are chosen, and 7 and 9 hold orders. The lead is 7, and the rows are
// (4, 7), (7, 7) and (9, 7).
Rows MergeTables::mergeRows(const std::vector<SObjectWithOrderId>& chosen) {
  // Must come before front(), which is undefined on an empty vector.
  if (chosen.empty()) return {};
  QString lead = chosen.front().id;
  for (const SObjectWithOrderId& table : chosen) {
    // An absent order id and an empty one both count as no open order.
    if (table.order_id && !table.order_id->isEmpty()) {
      lead = table.id;
      // Without the break the last table with an order would lead, not the first.
      break;
    }
  }
  Rows rows;
  // The lead gets a row too, with its own id as parent. unmergeRows finds members by equal
  // parentid and would otherwise miss the lead.
  for (const SObjectWithOrderId& table : chosen) rows.push_back(parentRow(table.id, lead));
  return rows;
}

// Example: 4, 7 and 9 carry parent 7 and table 2 carries "0". Tapping 9 gives rows that set 4, 7
// and 9 to "0"; table 2 is left alone.
Rows MergeTables::unmergeRows(const std::vector<SObjectWithOrderId>& tables, const SObjectWithOrderId& tapped) {
  Rows rows;
  // A table that was never merged reads its null parent as "" or "null":
  // it belongs to no group, and every other such table is not its partner.
  const QString group = tapped.parentid;
  if (group == QLatin1String("0") || group.isEmpty() || group == QLatin1String("null")) return rows;
  for (const SObjectWithOrderId& table : tables) {
    // Members are looked for in the given list alone, so it has to hold the whole group; a member
    // left out would keep its old parent.
    if (table.parentid == tapped.parentid) rows.push_back(parentRow(table.id, QStringLiteral("0")));
  }
  return rows;
}

// The batch goes first, because the pull is there to bring its result home. If the batch throws,
// no pull is started.
QCoro::Task<> MergeTables::write(Rows rows) {
  // Nothing chosen, or a tapped table without a group, costs neither a request nor a pull.
  if (rows.empty()) co_return;
  co_await objects_->updateMultipleObjects(std::move(rows));
  co_await syncTable_->handle(kTables);
}

QCoro::Task<> MergeTables::merge(std::vector<SObjectWithOrderId> chosen) { co_await write(mergeRows(chosen)); }

QCoro::Task<> MergeTables::unmerge(std::vector<SObjectWithOrderId> tables, SObjectWithOrderId tapped) {
  co_await write(unmergeRows(tables, tapped));
}
