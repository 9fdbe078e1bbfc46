#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "domain/table_service/tables_fixture.h"

namespace {

using TablesBlocTest = TablesMachinesTest;

TEST_F(TablesBlocTest, ALoadReadsTheOpenOrdersOfTheShiftAndShowsThemOnTheirTables) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("202"));
  makeTables();
  server.clearRequests();

  const TablesState& state = loaded(TablesLoadEvent{true, false});

  ASSERT_EQ(state.status, TablesBlocStatus::completed);
  EXPECT_EQ(tablesSeen.front(), TablesBlocStatus::loading);
  const QStringList conditions = searchConditions();
  ASSERT_EQ(conditions.size(), 1);
  EXPECT_TRUE(conditions[0].contains("closed=0 and changeid=1 and objectid!=0 and order_type=1"))
      << conditions[0].toStdString();
  EXPECT_FALSE(conditions[0].contains("wpid="));
  EXPECT_EQ(state.roomNames(), (std::vector<QString>{"Hall", "Terrace", "Shared"}));
  EXPECT_EQ(shown("202")->order_id.value_or(QString()), "7001");
  EXPECT_FALSE(shown("201")->order_id);
  EXPECT_FALSE(shown("401"));
  EXPECT_FALSE(shown("501"));
  EXPECT_EQ(state.tableOrdersMap.count("202"), 1u);
  EXPECT_TRUE(state.isTransferOrder);
}

TEST_F(TablesBlocTest, WithoutAShiftNoOrderIsAskedForAndTheTablesShowFree) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("202"));
  run(SharedDB::instance().remove(QStringLiteral("changeid")));
  makeTables();
  server.clearRequests();

  const TablesState& state = loaded();

  EXPECT_EQ(state.status, TablesBlocStatus::completed);
  EXPECT_TRUE(searchConditions().isEmpty());
  EXPECT_FALSE(shown("202")->order_id);
}

TEST_F(TablesBlocTest, AStoredTabIndexBeyondTheRoomsFallsBackToTheFirstRoom) {
  makeTables();
  for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{5, 0}, {2, 2}, {1, 1}}) {
    tables->add(TablesChangeTabIndexEvent{stored});
    spinUntil([&] { return tables->state().tabIndex == stored; });
    EXPECT_EQ(loaded().tabIndex, expected) << stored;
  }
}

TEST_F(TablesBlocTest, ADisposeForgetsTheOrdersAndEmployeesButKeepsTheRoomTab) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("202"));
  makeTables();
  loaded();
  tables->add(TablesChangeTabIndexEvent{1});
  tables->add(TablesDisposeEvent{});
  spinUntil([&] { return tables->state().status == TablesBlocStatus::initial; });

  const TablesState& state = tables->state();
  EXPECT_TRUE(state.locationNameTableMap.empty());
  EXPECT_TRUE(state.tableOrdersMap.empty());
  EXPECT_TRUE(state.employees.empty());
  EXPECT_EQ(state.tabIndex, 1);
}

TEST_F(TablesBlocTest, ChangeNoticesRefreshWithoutLoadingOnTheTablesOrderAndTerminalPagesOnly) {
  makeTables();
  loaded();
  for (const char* page : {"/table-service", "/order", "/terminal", "/settings"}) {
    path = QLatin1String(page);
    server.clearRequests();
    tablesSeen.clear();
    ChangeStreams::instance().addChange(QStringLiteral("TableService"));
    QTest::qWait(100);
    const bool refreshes = path != QLatin1String("/settings");
    EXPECT_EQ(searchConditions().size(), refreshes ? 1 : 0) << page;
    for (TablesBlocStatus status : tablesSeen) EXPECT_NE(status, TablesBlocStatus::loading) << page;
  }
}

// A floor whose open orders could not be read because the server gave no
// answer says so in words and is read again by itself, later each time,
// while the tables show.
TEST_F(TablesBlocTest, AFloorReadThatGetsNoAnswerIsReadAgainByItself) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  storeOrder(QStringLiteral("7001"), QStringLiteral("202"));
  makeTables();
  server.kill();
  const TablesState& failed = loaded();
  ASSERT_EQ(failed.status, TablesBlocStatus::failure);
  EXPECT_EQ(failed.error.value_or(QString()),
            QStringLiteral("Cannot reach the back office: the server refused the connection."));

  clock->advance(2000);
  QTest::qWait(100);
  EXPECT_EQ(tables->state().status, TablesBlocStatus::failure) << "tried again, still no answer";
  ASSERT_TRUE(server.restart());
  clock->advance(3999);
  QTest::qWait(50);
  EXPECT_EQ(tables->state().status, TablesBlocStatus::failure) << "the second wait is longer";
  clock->advance(1);
  spinUntil([&] { return tables->state().status == TablesBlocStatus::completed; });
  ASSERT_EQ(tables->state().status, TablesBlocStatus::completed);
  EXPECT_EQ(shown("202")->order_id.value_or(QString()), "7001");
}

TEST_F(TablesBlocTest, OneTimerRefreshesThirtySecondsAfterTheLastNoticeWhileTheTablesPageIsShown) {
  makeTables();
  loaded();
  path = QStringLiteral("/order");
  ChangeStreams::instance().addChange(QStringLiteral("TableService"));
  clock->advance(20'000);
  ChangeStreams::instance().addChange(QStringLiteral("TableService"));
  QTest::qWait(100);
  path = QStringLiteral("/table-service");
  server.clearRequests();

  clock->advance(20'000);  // 40 s after the first notice, 20 s after the last
  QTest::qWait(50);
  EXPECT_TRUE(searchConditions().isEmpty());
  clock->advance(10'000);
  spinUntil([&] { return searchConditions().size() == 1; });
  EXPECT_EQ(searchConditions().size(), 1);
  clock->advance(60'000);
  QTest::qWait(50);
  EXPECT_EQ(searchConditions().size(), 1);
}

TEST_F(TablesBlocTest, ANoticeOfAClosedGroupedOrderDissolvesTheGroupOneRowAtATime) {
  account->putRows(QStringLiteral("s_objects"),
                   Json::array({table("201", "A1", "1", "201"), table("202", "A2", "1", "201")}));
  run(sl<SyncTable>()->handle(QStringLiteral("s_objects")));
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"), {}, QStringLiteral("1"));
  storeOrder(QStringLiteral("7002"), QStringLiteral("301"));
  makeTables();
  loaded();

  for (const char* order : {"7002", "7001"}) {
    server.clearRequests();
    ChangeStreams::instance().addChange(QStringLiteral("TableService,") + QLatin1String(order));
    // The refresh has read the floor and shown it.
    spinUntil([&] { return searchConditions().size() == 1 && tables->isIdle(); });
    std::vector<Json> updates = bodiesTo("update");
    if (QLatin1String(order) == QLatin1String("7002")) {
      EXPECT_TRUE(updates.empty());
    } else {
      ASSERT_EQ(updates.size(), 2u);
      for (const Json& body : updates) EXPECT_EQ(body["data"]["parentid"], "0") << body.dump();
    }
    EXPECT_GE(pullsOf("s_objects"), 1) << order;
  }
  EXPECT_EQ(shown("202")->parentid, "0");
}

TEST_F(TablesBlocTest, AMoveToAFreeTableWritesOnlyTheTableOfTheOrderAndReportsTheTransfer) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"), {10.0, -10.0});
  makeTables();
  loaded();
  server.clearRequests();

  tables->add(TablesChangeTableEvent{*shown("201"), *shown("203")});
  spinUntil([&] { return transfersCompleted == 1 && tables->state().status == TablesBlocStatus::completed; });

  const std::vector<Json> updates = bodiesTo("updateOrder");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["d_order"], (Json{{"id", "7001"}, {"objectid", "203"}}));
  EXPECT_EQ(updates[0]["t_order"], Json::array());
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::changeTable);
  EXPECT_EQ(reasons->requests[0].reason, "From: A1 to: A3");
  EXPECT_EQ(reasons->requests[0].rowId, "7001");
  spinUntil([&] { return shown("203") && shown("203")->order_id; });
  EXPECT_EQ(shown("203")->order_id.value_or(QString()), "7001");
}

TEST_F(TablesBlocTest, AMoveOfAnOrderWithPaymentsIsRefusedAndWritesNothing) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"), {10.0});
  makeTables();
  loaded();
  server.clearRequests();

  tables->add(TablesChangeTableEvent{*shown("201"), *shown("203")});
  spinUntil([&] { return !messages.isEmpty(); });
  QTest::qWait(50);

  EXPECT_EQ(messages, QStringList{
                          "You can not transfer a table with payments\nPlease, void payments before transfering (5000)"});
  EXPECT_TRUE(bodiesTo("updateOrder").empty());
  EXPECT_TRUE(reasons->requests.empty());
  EXPECT_EQ(transfersCompleted, 0);
}

TEST_F(TablesBlocTest, AMoveToABusyTableJoinsTheOrdersOnceEvenWhenTappedTwice) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
  storeOrder(QStringLiteral("7002"), QStringLiteral("203"));
  makeTables();
  loaded();
  server.clearRequests();

  const TablesChangeTableEvent move{*shown("201"), *shown("203")};
  tables->add(move);
  tables->add(move);
  spinUntil([&] { return transfersCompleted >= 1 && tables->state().status == TablesBlocStatus::completed; });
  QTest::qWait(100);

  EXPECT_EQ(transfersCompleted, 1);
  EXPECT_EQ(account->rows("t_order", "orderid = '7002'").size(), 2u);
  EXPECT_EQ(json::text(orders().order("7001")["d_order"], "closed"), "-1");
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, "From: A1 to: A3");
}

TEST_F(TablesBlocTest, AMoveWhoseOrderCannotBeReadFailsWithoutAuditOrTransferReport) {
  makeTables();
  loaded();
  SObjectWithOrderId from = *shown("201");
  from.order_id = QStringLiteral("99999");

  tables->add(TablesChangeTableEvent{from, *shown("203")});
  spinUntil([&] { return tables->state().status == TablesBlocStatus::failure; });

  EXPECT_EQ(tables->state().error.value_or(QString()), "The order of table A1 could not be read. Please, try again");
  EXPECT_TRUE(reasons->requests.empty());
  EXPECT_EQ(transfersCompleted, 0);
  EXPECT_TRUE(bodiesTo("updateOrder").empty());
}

TEST_F(TablesBlocTest, AMoveOutOfAGroupDissolvesIt) {
  account->putRows(QStringLiteral("s_objects"),
                   Json::array({table("201", "A1", "1", "201"), table("202", "A2", "1", "201")}));
  run(sl<SyncTable>()->handle(QStringLiteral("s_objects")));
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
  makeTables();
  loaded();
  server.clearRequests();

  tables->add(TablesChangeTableEvent{*shown("201"), *shown("203")});
  spinUntil([&] { return transfersCompleted == 1 && tables->state().status == TablesBlocStatus::completed; });

  EXPECT_EQ(bodiesTo("update").size(), 2u);
  EXPECT_EQ(shown("201")->parentid, "0");
  EXPECT_EQ(shown("202")->parentid, "0");
}

TEST_F(TablesBlocTest, ANoteChangeWritesOnlyTheNoteAndReloads) {
  makeTables();
  loaded();
  server.clearRequests();

  tables->add(TablesChangeNameEvent{QStringLiteral("201"), QStringLiteral("By the window")});
  spinUntil([&] { return shown("201") && shown("201")->note == QLatin1String("By the window"); });

  const std::vector<Json> updates = bodiesTo("update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["data"], (Json{{"note", "By the window"}, {"id", "201"}}));
  EXPECT_EQ(shown("201")->name, "A1");
}

}  // namespace
