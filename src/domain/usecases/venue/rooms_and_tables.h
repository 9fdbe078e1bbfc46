#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/i_area.h"
#include "data/models/s_location.h"

class VenueRepository;
class SyncTable;

class SLocationOperations {
 public:
  explicit SLocationOperations(std::shared_ptr<VenueRepository> repository);

  QCoro::Task<std::optional<SLocation>> getLocalLocationById(QString id);
  // Rooms with their live-table counts; `condition` (may be empty) is built
  // from fixed column names, its values bound from `args`.
  QCoro::Task<std::vector<SLocation>> getLocalLocationsWithTablesCount(QString condition, Json args = Json::array());
  // The live rooms of one sales point, as the back-office room list shows them.
  QCoro::Task<std::vector<SLocation>> getLocalLocationsOfSalesPoint(QString salesPointId);
  QCoro::Task<SLocation> create(Row row);
  QCoro::Task<SLocation> update(Row values, QString id);
  // Marks the room deleted; true when the back office answered success.
  QCoro::Task<bool> remove(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

class GetRemoteLocations {
 public:
  explicit GetRemoteLocations(std::shared_ptr<VenueRepository> repository);
  QCoro::Task<SLocations> handle();

 private:
  std::shared_ptr<VenueRepository> repository_;
};

// Registered for the table service; it reads nothing itself.
class GetLocalLocations {
 public:
  explicit GetLocalLocations(std::shared_ptr<VenueRepository> repository) : repository_(std::move(repository)) {}

 private:
  std::shared_ptr<VenueRepository> repository_;
};

class GetLocalObjects {
 public:
  explicit GetLocalObjects(std::shared_ptr<VenueRepository> repository);

  // `customCondition` built from fixed column names, its values bound from `args`.
  QCoro::Task<std::vector<SObject>> handle(QString customCondition = {}, Json args = Json::array());
  // The live tables of a room.
  QCoro::Task<std::vector<SObject>> getTablesByLocationId(QString roomId);
  QCoro::Task<std::optional<SObject>> getTableByObjectId(QString id);
  // By room id: the decoration objects of each room's plan, and each plan's size.
  QCoro::Task<std::map<QString, std::vector<IAreaObject>>> getMiscObjects();
  QCoro::Task<std::map<QString, std::pair<double, double>>> getAreasSize();
  QCoro::Task<std::vector<SObjectWithOrderId>> getTablesWithLocationJoin();

 private:
  std::shared_ptr<VenueRepository> repository_;
};

class SObjectOperations {
 public:
  explicit SObjectOperations(std::shared_ptr<VenueRepository> repository);

  QCoro::Task<SObject> create(Row row);
  QCoro::Task<SObject> update(Row values, QString id);
  // One request for all rows (each with its id); nothing is sent for none.
  QCoro::Task<> updateMultipleObjects(Rows rows);
  // Marks the table deleted; true when the back office answered success.
  QCoro::Task<bool> remove(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

class GetRemoteTables {
 public:
  explicit GetRemoteTables(std::shared_ptr<VenueRepository> repository);
  // The back office's live tables of the room, first page.
  QCoro::Task<std::vector<SObject>> handle(QString roomId);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

// Merge groups of tables. Every table of a group carries the lead table's id
// as parentid: the first chosen table that holds an open order, else the
// first chosen table. A table standing alone has parentid "0".
class MergeTables {
 public:
  MergeTables(std::shared_ptr<SObjectOperations> objects, std::shared_ptr<SyncTable> syncTable);

  // The rows {id, parentid} that merge the chosen tables.
  static Rows mergeRows(const std::vector<SObjectWithOrderId>& chosen);
  // The rows {id, parentid "0"} that dissolve the group of `tapped`.
  static Rows unmergeRows(const std::vector<SObjectWithOrderId>& tables, const SObjectWithOrderId& tapped);

  // One batch update on the back office, then a pull of "s_objects".
  QCoro::Task<> merge(std::vector<SObjectWithOrderId> chosen);
  QCoro::Task<> unmerge(std::vector<SObjectWithOrderId> tables, SObjectWithOrderId tapped);

 private:
  QCoro::Task<> write(Rows rows);

  std::shared_ptr<SObjectOperations> objects_;
  std::shared_ptr<SyncTable> syncTable_;
};
