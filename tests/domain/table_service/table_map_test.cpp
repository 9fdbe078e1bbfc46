#include <gtest/gtest.h>

#include <QDateTime>

#include <map>

#include "domain/table_service/table_map.h"

namespace {

// The floor's merge-group colours, as the table service hands them over.
const std::vector<QString> kGroupColours{"#FF2196F3", "#FFF44336", "#FFFF9800",
                                         "#FF9C27B0", "#FF4CAF50", "#FF03A9F4"};

const QDateTime kTableMapNow = QDateTime(QDate(2026, 12, 17), QTime(12, 0));

SObjectWithOrderId tableOf(const QString& id, const QString& room, const QString& apid = QStringLiteral("1"),
                           const QString& parent = QStringLiteral("0")) {
  SObjectWithOrderId t;
  t.id = id;
  t.name = QStringLiteral("T") + id;
  t.location_name = room;
  t.locationid = room;
  t.apid = apid;
  t.parentid = parent;
  return t;
}

TOrder lineOf(const QString& id, const QString& parent, std::vector<std::pair<qint64, QString>> cooking = {},
              qint64 printed = 1) {
  TOrder line;
  line.id = id;
  line.parentid = parent;
  line.printed = printed;
  if (!cooking.empty()) {
    std::vector<TOrderCookingTime> rows;
    for (const auto& [status, dt] : cooking) {
      TOrderCookingTime row;
      row.cooking_status = status;
      row.dt = dt;
      rows.push_back(row);
    }
    line.t_order_cookingtime = rows;
  }
  return line;
}

AOrder orderOn(const QString& id, const QString& tableId, std::vector<TOrder> lines = {}) {
  AOrder order;
  order.dOrder = DOrder::empty();
  order.dOrder.id = id;
  order.dOrder.objectid = tableId;
  order.dOrder.employeeid = QStringLiteral("7");
  order.dOrder.totalsum = 12.5;
  order.dOrder.guestcount = 3;
  order.tOrders = std::move(lines);
  return order;
}

QStringList tableMapIdsOf(const TableMap& map, const QString& room) {
  QStringList ids;
  for (const TableRoom& r : map.rooms) {
    if (r.name != room) continue;
    for (const SObjectWithOrderId& t : r.tables) ids << t.id;
  }
  return ids;
}

TEST(TableMapRoomsTest, ListsOnlyTheTablesOfLiveRoomsOfThisSalesPointInOneListPerRoom) {
  struct Case {
    const char* name;
    SObjectWithOrderId table;
    bool listed;
  };
  const std::vector<Case> cases{
      {"deleted room", tableOf("1", QStringLiteral("null")), false},
      {"room without a name", tableOf("2", QString()), false},
      {"room of another sales point", tableOf("3", QStringLiteral("Far"), QStringLiteral("9")), false},
      {"room without a sales point", tableOf("4", QStringLiteral("Shared"), QStringLiteral("null")), true},
      {"room of this sales point", tableOf("5", QStringLiteral("Hall")), true},
  };
  for (const Case& c : cases) {
    const TableMap map =
        TableMapRules::build({c.table}, {}, {}, QStringLiteral("1"), kTableMapNow, kGroupColours);
    EXPECT_EQ(!map.rooms.empty(), c.listed) << c.name;
  }

  // Rows of one room that do not come together still make one list.
  const TableMap map = TableMapRules::build(
      {tableOf("1", "Hall"), tableOf("2", "Terrace"), tableOf("3", "Hall"), tableOf("4", "Terrace")}, {}, {},
      QStringLiteral("1"), kTableMapNow, kGroupColours);
  ASSERT_EQ(map.rooms.size(), 2u);
  EXPECT_EQ(map.rooms[0].name, "Hall");
  EXPECT_EQ(tableMapIdsOf(map, "Hall"), (QStringList{"1", "3"}));
  EXPECT_EQ(tableMapIdsOf(map, "Terrace"), (QStringList{"2", "4"}));
}

TEST(TableMapGroupsTest, AGroupShowsTheOrderOfOneMemberAndOneColourOnAllItsTables) {
  std::vector<SObjectWithOrderId> floor{tableOf("1", "Hall", "1", "G"), tableOf("2", "Hall", "1", "G"),
                                        tableOf("3", "Hall", "1", "G"), tableOf("4", "Hall")};
  SEmployee anna;
  anna.id = QStringLiteral("7");
  anna.fio = QStringLiteral("Anna");
  const TableMap map = TableMapRules::build(floor, {orderOn("900", "1", {lineOf("1", "0", {}, 0)})}, {anna},
                                            "1", kTableMapNow, kGroupColours);
  for (const SObjectWithOrderId& t : map.rooms[0].tables) {
    if (t.id == QLatin1String("4")) {
      EXPECT_FALSE(t.order_id);
      EXPECT_FALSE(t.groupColor);
      continue;
    }
    EXPECT_EQ(t.order_id.value_or(QString()), "900") << t.id.toStdString();
    EXPECT_EQ(t.groupColor.value_or(QString()), "#FF2196F3");
    EXPECT_EQ(t.waiterName.value_or(QString()), "Anna");
    EXPECT_EQ(t.orderTotal.value_or(QString()), "12.50");
    EXPECT_EQ(t.guestcount, "3");
    EXPECT_TRUE(t.hasUnsentItems);
  }
  ASSERT_EQ(map.tableOrdersMap.size(), 1u);
  EXPECT_EQ(map.tableOrdersMap.at("1").front().dOrder.id, "900");
}

// Each table keeps every order that names it, in the order they were read,
// lines and all; an order of a table that is not on the floor is left out.
TEST(TableMapOrdersTest, EachTableKeepsItsOwnOrdersInTheOrderRead) {
  const std::vector<SObjectWithOrderId> floor{tableOf("1", "Hall"), tableOf("2", "Hall"), tableOf("3", "Hall")};
  const std::vector<AOrder> orders{orderOn("901", "2", {lineOf("11", "0"), lineOf("12", "11")}),
                                   orderOn("902", "1"), orderOn("903", "9"), orderOn("904", "2"),
                                   orderOn("905", "1", {lineOf("13", "0")})};
  const TableMap map = TableMapRules::build(floor, orders, {}, "1", kTableMapNow, kGroupColours);
  std::map<QString, QStringList> kept;
  for (const auto& [table, own] : map.tableOrdersMap) {
    for (const AOrder& order : own) kept[table] << order.dOrder.id + "/" + QString::number(order.tOrders.size());
  }
  const std::map<QString, QStringList> expected{{"1", {"902/0", "905/1"}}, {"2", {"901/2", "904/0"}}};
  EXPECT_EQ(kept, expected);
  for (const SObjectWithOrderId& t : map.rooms[0].tables) {
    const char* shown = t.id == QLatin1String("1") ? "902" : t.id == QLatin1String("2") ? "901" : "";
    EXPECT_EQ(t.order_id.value_or(QString()), shown) << t.id.toStdString();
  }
}

TEST(TableMapGroupsTest, ColoursRunThroughSixAndStartAgainWhileUngroupedTablesTakeNoSlot) {
  std::vector<SObjectWithOrderId> floor{tableOf("0", "Hall", "1", "null")};
  for (int g = 1; g <= 7; ++g) floor.push_back(tableOf(QString::number(g), "Hall", "1", QStringLiteral("G%1").arg(g)));
  const TableMap map = TableMapRules::build(floor, {}, {}, "1", kTableMapNow, kGroupColours);
  QStringList colours;
  for (const SObjectWithOrderId& t : map.rooms[0].tables) colours << t.groupColor.value_or(QStringLiteral("-"));
  EXPECT_EQ(colours, (QStringList{"-", "#FF2196F3", "#FFF44336", "#FFFF9800", "#FF9C27B0", "#FF4CAF50", "#FF03A9F4",
                                  "#FF2196F3"}));

  // Without colours the groups stay together and uncoloured.
  const TableMap plain = TableMapRules::build(floor, {}, {}, "1", kTableMapNow, {});
  ASSERT_EQ(plain.rooms.size(), 1u);
  EXPECT_EQ(plain.rooms[0].tables.size(), floor.size());
  for (const SObjectWithOrderId& t : plain.rooms[0].tables) EXPECT_FALSE(t.groupColor) << t.id.toStdString();
}

TEST(TableMapReadinessTest, ATableIsReadyWhenTheNewestKitchenRowOfEveryMainLineIsReady) {
  const QString older = QStringLiteral("2026-12-17 11:00:00");
  const QString newer = QStringLiteral("2026-12-17 11:30:00");
  struct Case {
    const char* name;
    std::vector<TOrder> lines;
    bool ready;
  };
  const std::vector<Case> cases{
      {"no kitchen rows", {lineOf("1", "0"), lineOf("2", "0")}, false},
      {"two ready lines and a modifier",
       {lineOf("1", "0", {{2, newer}}), lineOf("11", "1"), lineOf("2", "0", {{1, older}, {2, newer}})},
       true},
      {"cooking again after ready", {lineOf("1", "0", {{2, older}, {1, newer}})}, false},
      {"one of two lines ready", {lineOf("1", "0", {{2, newer}}), lineOf("2", "0")}, false},
  };
  for (const Case& c : cases) {
    const AOrder order = orderOn("900", "1", c.lines);
    EXPECT_EQ(TableMapRules::isReady(order, kTableMapNow), c.ready) << c.name;
    // The shared order keeps its modifier lines.
    EXPECT_EQ(order.tOrders.size(), c.lines.size()) << c.name;
  }
}

TEST(TableMapConditionTest, TheOpenOrderConditionNamesTheShiftAndWithShiftsPerWorkplaceTheWorkplace) {
  SAutomatedPoint perWorkplace;
  perWorkplace.divChangeWorkplace = 1;
  SAutomatedPoint shared;
  struct Case {
    const char* name;
    std::optional<QString> changeId;
    std::optional<QString> wpId;
    std::optional<SAutomatedPoint> point;
    std::optional<QString> condition;
  };
  const std::vector<Case> cases{
      {"shared shift", "5", "2", shared, "closed=0 and changeid=5 and objectid!=0 and order_type=1"},
      {"no sales point", "5", std::nullopt, std::nullopt, "closed=0 and changeid=5 and objectid!=0 and order_type=1"},
      {"per workplace", "5", "2", perWorkplace, "closed=0 and changeid=5 and objectid!=0 and order_type=1 and wpid=2"},
      {"no shift", std::nullopt, "2", shared, std::nullopt},
      {"per workplace without a workplace", "5", std::nullopt, perWorkplace, std::nullopt},
      {"text id", "5 or 1=1", "2", shared,
       "closed=0 and changeid='5 or 1=1' and objectid!=0 and order_type=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableMapRules::openOrderCondition(c.changeId, c.wpId, c.point), c.condition) << c.name;
  }
}

}  // namespace
