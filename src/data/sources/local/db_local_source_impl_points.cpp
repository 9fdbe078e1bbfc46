/*
 * Reads sales points, rooms, tables and customer display workplaces, each through logged, so
 * callers get a fallback value rather than an error when a read fails. Two patterns decide what
 * that fallback is. Where the result is built inside the lambda, a failure gives the empty value
 * passed to logged. Where the list is declared outside it, the records already appended are
 * returned. In both cases the caller cannot tell a failure from a short or empty result.
 */
#include "data/sources/local/db_local_source_impl.h"

#include "core/errors/logged.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_location.h"
#include "data/models/t_workplace.h"

// Sales points, rooms with their table counts, single tables and the
// workplaces of the customer display.

namespace {

const QString kDbLocalPointsClass = QStringLiteral("DBLocalSourceImpl");

// The text ends in WHERE, so each caller must add a condition. The table is aliased as sap, and
// conditions may use that prefix.
QString salesPointSelect() {
  return QStringLiteral("SELECT ") + QLatin1String(SAutomatedPoint::columnList()) +
         QStringLiteral(" FROM s_automated_point sap WHERE ");
}

// The left join keeps a workplace whose sales point is missing, with nulls in the sales point
// columns. The aliases keep the two id and name pairs apart in the row. A row with a null
// mark_deleted is left out, since null != 1 is not true.
const char* kCustomerScreenWorkplaces =
    "SELECT tw.id as workplaceId, tw.name as workplaceName, sap.id as salesPointId, sap.name as salesPointName, "
    "sap.logo_image_url as logo_image_url FROM t_workplace tw LEFT JOIN s_automated_point AS sap on tw.apid = sap.id "
    "WHERE tw.mark_deleted != 1";

Json boundDbLocalSourceImplPoints(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// Records are added one at a time, so if the third row fails to convert, the first two are already
// in the caller's list.
template <typename Record>
void appendRecordsDbLocalSourceImplPoints(const Rows& rows, std::vector<Record>& list) {
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
}

}  // namespace

QCoro::Task<SAutomatedPoints> DBLocalSourceImpl::getAllSAPs() {
  co_return co_await logged(kDbLocalPointsClass, QStringLiteral("getAllSAPs"), SAutomatedPoints{},
                            []() -> QCoro::Task<SAutomatedPoints> {
                              // Local to the lambda, so a failure part way drops the points read
                              // so far and the empty fallback is returned.
                              SAutomatedPoints points;
                              const Rows rows = co_await LocalDB::instance().rawQuery(
                                  salesPointSelect() + QStringLiteral("mark_deleted != 1"));
                              appendRecordsDbLocalSourceImplPoints(rows, points.list);
                              co_return points;
                            });
}

QCoro::Task<std::optional<SAutomatedPoint>> DBLocalSourceImpl::getSAPBySAPID(QString id) {
  co_return co_await logged(kDbLocalPointsClass, QStringLiteral("getSAPBySAPID"), std::optional<SAutomatedPoint>{},
                            [&]() -> QCoro::Task<std::optional<SAutomatedPoint>> {
                              const Json args = boundDbLocalSourceImplPoints(id);
                              const Rows rows = co_await LocalDB::instance().rawQuery(
                                  salesPointSelect() + QStringLiteral("sap.id = ?"), args);
                              // An unknown id and a failed read both end as nullopt for the
                              // caller.
                              if (rows.empty()) co_return std::nullopt;
                              co_return SAutomatedPoint::fromJson(rows.front());
                            });
}

// The condition is pasted into the SQL as it is, so values belong in args, in the order of its
// placeholders. It can use the aliases sl and sob. With an empty condition rooms marked deleted
// are returned too.
QCoro::Task<std::vector<SLocation>> DBLocalSourceImpl::getLocalLocationsWithTablesCount(QString condition, Json args) {
  // The table's deletion mark is tested in the join, not in WHERE, so a room without live tables
  // stays in the list. COUNT(sob.id) skips the null id of such a room and gives 0, where COUNT(*)
  // would give 1. A room with three tables, one of them deleted, gets 2.
  QString sql = QStringLiteral(
      "SELECT sl.*, COUNT(sob.id) AS tables_count FROM s_location sl LEFT JOIN s_objects sob ON sob.locationid = "
      "sl.id AND sob.mark_deleted = 0 ");
  if (!condition.isEmpty()) sql += QStringLiteral("WHERE ") + condition;
  sql += QStringLiteral(" GROUP BY sl.id");
  // What was read before a failure is kept.
  std::vector<SLocation> rooms;
  co_await logged(kDbLocalPointsClass, QStringLiteral("getLocalLocationsWithTablesCount"), [&]() -> QCoro::Task<> {
    const Rows rows = co_await LocalDB::instance().rawQuery(sql, args);
    appendRecordsDbLocalSourceImplPoints(rows, rooms);
  });
  co_return rooms;
}

QCoro::Task<std::optional<SObject>> DBLocalSourceImpl::getTableByObjectId(QString id) {
  co_return co_await logged(kDbLocalPointsClass, QStringLiteral("getTableByObjectId"), std::optional<SObject>{},
                            [&]() -> QCoro::Task<std::optional<SObject>> {
                              const Json args = boundDbLocalSourceImplPoints(id);
                              // The deletion mark is not tested, so a deleted table is still found
                              // by id.
                              const Rows rows = co_await LocalDB::instance().rawQuery(
                                  QStringLiteral("SELECT * FROM s_objects as obj WHERE obj.id = ?"), args);
                              if (rows.empty()) co_return std::nullopt;
                              co_return SObject::fromJson(rows.front());
                            });
}

QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> DBLocalSourceImpl::getWorkplacesForCustomerScreen() {
  std::vector<CustomerScreenWorkplaceModel> workplaces;
  co_await logged(kDbLocalPointsClass, QStringLiteral("getWorkplacesForCustomerScreen"), [&]() -> QCoro::Task<> {
    const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kCustomerScreenWorkplaces));
    appendRecordsDbLocalSourceImplPoints(rows, workplaces);
  });
  co_return workplaces;
}
