// The refresh of the tables that one "TableService,<id>" change notice
// starts, on a floor of 200 tables in 10 rooms with 120 open table orders of
// 12 lines each, served by the simulated back office on loopback; beside it
// the bare parts: the local tables-with-rooms query alone, and fetching and
// decoding the same "/searchOrders" reply alone; and building the table map
// from data already fetched. Run it from the build tree:
//   bench/table_refresh_bench
// VELMAR_BENCH_REFRESHES sets the number of timed refreshes (10 by default).
// Goals: the refresh costs at most 1.5x the sum of the bare parts, and the
// table map is built in under 16 ms.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <cstdio>

#include "core/utils/old_utils.h"
#include "display/table_service/table_service_fixture.h"

namespace {

constexpr int kRooms = 10;
constexpr int kTablesPerRoom = 20;
constexpr int kOrders = 120;
constexpr int kLinesPerOrder = 12;
constexpr int kDefaultRefreshes = 10;

class TableRefreshBenchmark : public TableServiceTest {
 protected:
  void floor() override {
    Json rooms = Json::array();
    Json tablesRows = Json::array();
    Json plans = Json::array();
    for (int r = 1; r <= kRooms; ++r) {
      const std::string roomId = std::to_string(r);
      rooms.push_back(Json{{"id", roomId}, {"name", "Room " + roomId}, {"pointid", "1"}, {"mark_deleted", "0"},
                           {"parentid", "0"}});
      IArea plan;
      plan.width = 1000;
      plan.height = 800;
      plan.locationId = r;
      plan.active = true;
      for (int t = 0; t < kTablesPerRoom; ++t) {
        const std::string tableId = std::to_string(1000 + r * 100 + t);
        tablesRows.push_back(Json{{"id", tableId},       {"name", "T" + tableId}, {"locationid", roomId},
                                  {"parentid", "0"},     {"isgroup", "0"},        {"capacity", "4"},
                                  {"note", ""},          {"mark_deleted", "0"}});
        IAreaObject object;
        object.x = 40 * t;
        object.y = 60;
        object.width = 30;
        object.height = 30;
        object.tableId = QString::fromStdString(tableId);
        plan.objects.push_back(object);
      }
      plans.push_back(Json{{"id", "plan" + roomId},
                           {"key_name", "SLocation." + roomId},
                           {"key_value", plan.toJsonString().toStdString()},
                           {"ap_id", "1"},
                           {"wp_id", "0"},
                           {"mark_deleted", "0"}});
    }
    account->putRows(QStringLiteral("s_location"), rooms);
    account->putRows(QStringLiteral("s_objects"), tablesRows);
    account->putRows(QStringLiteral("c_base_config"), plans);
  }

  void storeBigOrders() {
    for (int o = 0; o < kOrders; ++o) {
      const QString id = QString::number(90000 + o);
      AddOrderArgs args;
      args.dOrder = newHeader(id);
      args.dOrder.objectid = QString::number(1000 + (o % kRooms + 1) * 100 + o / kRooms);
      args.dOrder.idout = id;
      for (int l = 0; l < kLinesPerOrder; ++l) args.tOrders.push_back(newLine(id + QString::number(100 + l), id));
      ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
    }
  }
};

double msSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

TEST_F(TableRefreshBenchmark, OneNoticeRefreshAgainstItsBareParts) {
  storeBigOrders();
  run(sl<SyncTable>()->handle(QStringLiteral("c_base_config")));
  makeTables();
  ASSERT_EQ(loaded().status, TablesBlocStatus::completed);
  ASSERT_EQ(tables->state().tableOrdersMap.size(), static_cast<size_t>(kOrders));
  const int asked = qEnvironmentVariableIntValue("VELMAR_BENCH_REFRESHES");
  const int runs = asked > 0 ? asked : kDefaultRefreshes;

  // The refresh ends on the completed state itself: an event loop that this
  // state quits, so that no polling pause is counted.
  QEventLoop untilCompleted;
  Subscription counting = tables->onState([&](const TablesState& state) {
    if (state.status == TablesBlocStatus::completed) untilCompleted.quit();
  });
  // The parts are timed in turn within each round, so that a busy machine
  // weighs on all of them alike; one untimed round warms both ends up.
  double refreshMs = 0;
  double queryMs = 0;
  double fetchMs = 0;
  double checkMs = 0;
  std::vector<SObjectWithOrderId> floorTables;
  std::vector<AOrder> openOrders;
  GetOrdersArgs openOrdersArgs;
  openOrdersArgs.condition = QStringLiteral("closed=0 and changeid=1 and objectid!=0 and order_type=1");
  for (int i = -1; i < runs; ++i) {
    const double weight = i < 0 ? 0 : 1;
    QElapsedTimer timer;
    timer.start();
    ChangeStreams::instance().addChange(QStringLiteral("TableService,90007"));
    untilCompleted.exec();
    refreshMs += weight * msSince(timer);

    timer.restart();
    floorTables = run(sl<GetLocalObjects>()->getTablesWithLocationJoin());
    queryMs += weight * msSince(timer);

    timer.restart();
    openOrders = run(sl<GetRemoteOrders>()->handle(openOrdersArgs));
    fetchMs += weight * msSince(timer);

    timer.restart();
    (void)run(sl<GetRemoteOrder>()->handle(QStringLiteral("90007")));
    run(sl<SyncTable>()->handle(QStringLiteral("s_objects")));
    checkMs += weight * msSince(timer);
  }
  refreshMs /= runs;
  queryMs /= runs;
  fetchMs /= runs;
  checkMs /= runs;
  ASSERT_EQ(openOrders.size(), static_cast<size_t>(kOrders));

  double mapMs = 0;
  const std::vector<SEmployee> staff = run(sl<GetLocalEmployees>()->handle());
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    const TableMap map = TableMapRules::build(floorTables, openOrders, staff, QStringLiteral("1"), clock->now());
    mapMs += msSince(timer);
    ASSERT_EQ(map.rooms.size(), static_cast<size_t>(kRooms));
  }
  mapMs /= runs;

  const double bare = queryMs + fetchMs;
  std::printf("refresh from notice to completed: %.2f ms\n", refreshMs);
  std::printf("tables-with-rooms query alone:    %.2f ms\n", queryMs);
  std::printf("/searchOrders fetch and decode:   %.2f ms\n", fetchMs);
  std::printf("the notice's order read and pull:  %.2f ms\n", checkMs);
  std::printf("refresh / bare parts:             %.2fx (goal <= 1.5x)\n", refreshMs / bare);
  std::printf("table map from fetched data:      %.2f ms (goal < 16 ms)\n", mapMs);
  EXPECT_GT(refreshMs, 0);
}

}  // namespace
