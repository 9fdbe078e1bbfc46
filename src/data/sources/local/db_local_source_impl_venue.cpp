/*
 * Reads rooms, the floor plan stored for each room, and the tables with their place on that plan.
 * A plan is JSON text in c_base_config under a key made from the room id. getAreaObjects and
 * getAreasSize first list the live rooms and then ask getArea for each, so they cost one query per
 * room. getTablesWithLocationJoin uses the objects so gathered to complete its own rows. Failed
 * reads are logged and leave an empty plan or a shorter list.
 */
#include "data/sources/local/db_local_source_impl.h"

#include <QHash>

#include "core/errors/logged.h"
#include "data/models/i_area.h"
#include "data/models/s_location.h"

// Rooms, floor plans and tables.

namespace {

const QString kDbLocalSourceImplVenueClass = QStringLiteral("DBLocalSourceImpl");

Json boundDbLocalSourceImplVenue(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// A stored plan's text read as a plan. The floor reads every room's plan
// several times on each refresh and the texts seldom change, so the plans
// last read are kept by their text (a few dozen at most).
IArea planOfText(const QString& text) {
  // The text itself is the key, so an edited plan is simply a new entry and nothing has to be
  // invalidated. Each thread has its own store, so no lock is needed.
  constexpr qsizetype kPlansKept = 64;
  thread_local QHash<QString, IArea> read;
  if (const auto known = read.constFind(text); known != read.constEnd()) return *known;
  IArea plan = IArea::fromJsonString(text);
  // At 64 entries the whole store is emptied before the new plan goes in, so it never grows past
  // 64. Plans still in use are parsed again at their next read.
  if (read.size() >= kPlansKept) read.clear();
  read.insert(text, plan);
  return plan;
}

// The first active, horizontal plan; a row that cannot be read ends the search.
IArea firstUsablePlan(const Rows& rows) {
  for (const Row& row : rows) {
    const IArea plan = planOfText(json::text(row, "key_value"));
    // Inactive and vertical plans are skipped, and if none is left the room gets the empty plan.
    if (plan.active == true && plan.vertical == false) return plan;
  }
  return IArea::empty();
}

void appendLocations(const Rows& rows, std::vector<SLocation>& list) {
  for (const Row& row : rows) list.push_back(SLocation::fromJson(row));
}

std::vector<IAreaObject> keptObjects(const IArea& plan, bool tableIdNotNull) {
  std::vector<IAreaObject> kept;
  for (const IAreaObject& o : plan.objects) {
    // With true only objects tied to a table are kept, with false only those without one.
    if (o.tableId.has_value() == tableIdNotNull) kept.push_back(o);
  }
  return kept;
}

// Every row becomes a table, whether or not an object is found for it. byRoom has to hold objects
// with a table id, since they are matched on it; the first match in the room wins.
void attachObjects(const Rows& rows, const std::map<QString, std::vector<IAreaObject>>& byRoom,
                   std::vector<SObjectWithOrderId>& tables) {
  for (const Row& row : rows) {
    SObjectWithOrderId table = SObjectWithOrderId::fromJson(row);
    auto room = byRoom.find(table.locationid);
    if (room != byRoom.end()) {
      for (const IAreaObject& o : room->second) {
        if (o.tableId == table.id) {
          table.obj = o;
          break;
        }
      }
    }
    tables.push_back(std::move(table));
  }
}

}  // namespace

QCoro::Task<std::vector<SLocation>> DBLocalSourceImpl::getLocations() {
  std::vector<SLocation> rooms;
  co_await logged(kDbLocalSourceImplVenueClass, QStringLiteral("_getLocations"), [&]() -> QCoro::Task<> {
    const Rows rows = co_await LocalDB::instance().rawQuery(
        QStringLiteral("SELECT l.id, l.name FROM s_location l WHERE l.mark_deleted = 0"));
    appendLocations(rows, rooms);
  });
  co_return rooms;
}

QCoro::Task<IArea> DBLocalSourceImpl::getArea(QString roomId) {
  co_return co_await logged(
      kDbLocalSourceImplVenueClass, QStringLiteral("_getArea"), IArea::empty(), [&]() -> QCoro::Task<IArea> {
        const Json args = boundDbLocalSourceImplVenue(IArea::keyName(roomId));
        const Rows rows = co_await LocalDB::instance().rawQuery(
            QStringLiteral(
                "SELECT c.key_value FROM c_base_config c WHERE c.mark_deleted = 0 and c.key_name = ?"),
            args);
        // A plan that cannot be read throws out of this lambda, and logged then gives the empty
        // plan for this room alone.
        co_return firstUsablePlan(rows);
      });
}

QCoro::Task<std::map<QString, std::vector<IAreaObject>>> DBLocalSourceImpl::getAreaObjects(bool tableIdNotNull) {
  std::map<QString, std::vector<IAreaObject>> byRoom;
  const std::vector<SLocation> rooms = co_await getLocations();
  for (size_t i = 0; i < rooms.size(); ++i) {
    const IArea plan = co_await getArea(rooms[i].id);
    // A room without a usable plan still gets an entry, made from the objects of the empty plan.
    byRoom[rooms[i].id] = keptObjects(plan, tableIdNotNull);
  }
  co_return byRoom;
}

QCoro::Task<std::map<QString, std::pair<double, double>>> DBLocalSourceImpl::getAreasSize() {
  std::map<QString, std::pair<double, double>> sizes;
  const std::vector<SLocation> rooms = co_await getLocations();
  for (size_t i = 0; i < rooms.size(); ++i) {
    const IArea plan = co_await getArea(rooms[i].id);
    // Rooms without a usable plan get the width and height of IArea::empty().
    sizes[rooms[i].id] = std::make_pair(plan.width, plan.height);
  }
  co_return sizes;
}

QCoro::Task<std::vector<SObjectWithOrderId>> DBLocalSourceImpl::getTablesWithLocationJoin() {
  // Read before the tables and outside their log block. A plan that fails costs its tables only
  // their object, not their place in the list.
  const auto byRoom = co_await getAreaObjects(true);
  std::vector<SObjectWithOrderId> tables;
  co_await logged(kDbLocalSourceImplVenueClass, QStringLiteral("getTablesWithLocationJoin"),
                  [&]() -> QCoro::Task<> {
                    // The room's deletion mark is tested in the join, so a table in a deleted room
                    // is kept, with null for location_name and apid. getLocations leaves that room
                    // out, so the table gets no object either.
                    const Rows rows = co_await LocalDB::instance().rawQuery(
                        QStringLiteral("SELECT s_objects.id, s_objects.name, s_objects.locationid, "
                                       "s_objects.isgroup, s_objects.capacity, "
                                       "s_objects.note, s_objects.parentid, s_location.name AS "
                                       "location_name, s_location.pointid AS apid FROM "
                                       "s_objects LEFT JOIN s_location ON s_objects.locationid = "
                                       "s_location.id and s_location.mark_deleted = 0 "
                                       "WHERE s_objects.mark_deleted = 0"));
                    attachObjects(rows, byRoom, tables);
                  });
  co_return tables;
}
