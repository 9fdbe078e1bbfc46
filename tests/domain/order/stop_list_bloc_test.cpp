/*
 * Checks how sales, the stock editor and voids change the counts on the stop list. A test puts
 * rows on the simulated back office and syncs them to the local table, then calls StopListBloc,
 * which gets its lookups, writes and callbacks through a Services value. The outcome is read from
 * the rows a call returns, from the back office, from the local table or from the number of write
 * requests. Rows must be put before the bloc is called, because its lookup of current stock is the
 * local one.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "domain/order/stop_list_bloc.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/registered_terminal.h"

namespace {

// The stop-list writes against the simulated back office, reading the rows
// back through the terminal's local copy of the table.
class StopListBlocTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    // The base set-up goes before the sl lookups, and the sink is set after it so that this
    // recorder is the one in force.
    RegisteredTerminal::SetUp();
    ExceptionUtils::setSink(reports);
    StopListBloc::Services s;
    s.current = sl<GetLocalStopList>();
    s.rows = sl<StopListWrites>();
    s.syncTable = sl<SyncTable>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.openOrderIdout = [] { return std::optional<QString>(QStringLiteral("123")); };
    s.newId = [] { return OldUtils::getUniqueID(); };
    // Counting the reloads lets a test tell a return that changed a row from one that left
    // everything alone.
    s.reloadMenu = [this] { ++menuReloads; };
    bloc = std::make_unique<StopListBloc>(std::move(s));
  }
  void TearDown() override {
    // The bloc is released before the base tear-down, so it does not outlive the set-up its
    // services came from.
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // A stop-list row of `itemId` on the back office, pulled here; a null
  // stock leaves the row without a count.
  void putRow(const char* id, const char* itemId, const char* stock) {
    account->putRows("s_stop_list", Json::array({Json{{"id", id},
                                                      {"employeeid", "1"},
                                                      {"apid", "1"},
                                                      {"menu_item_id", itemId},
                                                      {"mark_deleted", "0"},
                                                      {"is_group", "0"},
                                                      {"source", "pos"},
                                                      {"stock_quantity", stock ? Json(stock) : Json()},
                                                      {"dtedit", BackOfficeAccount::now().toStdString()}}}));
    run(sl<SyncTable>()->handle(QStringLiteral("s_stop_list")));
  }
  // Gives a null Json when the back office has no row with this id.
  Json rowOnBackOffice(const char* id) {
    const Json rows = account->rows("s_stop_list", QStringLiteral("id = '%1'").arg(QLatin1String(id)));
    return rows.empty() ? Json() : rows[0];
  }
  // Text that is no number reads as 0 here, so a missing count has to be tested with is_null on
  // the row itself.
  static double stockOf(const Json& row) { return json::text(row, "stock_quantity").toDouble(); }
  // Counts the create and update requests that mention the table, whichever call sent them. A test
  // clears the requests first when earlier writes must not count.
  int writes() const {
    int sent = 0;
    for (const RecordedRequest& request : server.requests()) {
      if ((request.path.endsWith("/create") || request.path.endsWith("/update")) &&
          request.body.contains("s_stop_list")) {
        ++sent;
      }
    }
    return sent;
  }
  static TOrder line(const char* itemId, double quantity) {
    TOrder made;
    made.id = QStringLiteral("L") + QLatin1String(itemId);
    made.itemid = QLatin1String(itemId);
    made.quantity = quantity;
    return made;
  }
  static SItem item(const char* id) {
    SItem made;
    made.id = QLatin1String(id);
    made.parentid = QStringLiteral("1001");
    return made;
  }

  std::shared_ptr<ReportRecorder> reports = std::make_shared<ReportRecorder>();
  std::unique_ptr<StopListBloc> bloc;
  int menuReloads = 0;
};

TEST_F(StopListBlocTest, ASaleLowersEachCountedItemOnceAndMayGoBelowZero) {
  putRow("s1", "2013", "10");
  putRow("s2", "2009", "1");
  putRow("s3", "2008", nullptr);
  // Item 2013 is sold twice, 2 and 3, and comes back as one row with 10 - 5 = 5; item 2009 goes
  // from 1 to 1 - 3 = -2. Item 2008 has a row without a count and 2999 has no row, so neither is
  // returned.
  const std::vector<SStopList> rows = run(bloc->onUpdateStopList(
      {line("2013", 2), line("2009", 3), line("2013", 3), line("2008", 1), line("2999", 1)}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "s1");
  EXPECT_EQ(rows[0].stock_quantity, 5.0);
  EXPECT_EQ(rows[0].dtedit, "now()");
  EXPECT_EQ(rows[1].id, "s2");
  EXPECT_EQ(rows[1].stock_quantity, -2.0);
  EXPECT_EQ(rows[1].mark_deleted, "0");
  // The changed rows are handed back and no request is sent, so a caller that wants them stored
  // has to write them.
  EXPECT_EQ(writes(), 0);
}

TEST_F(StopListBlocTest, TheEditorsChoiceKeepsACountOfZeroOrMoreAndOnlyNoneTakesTheItemOff) {
  putRow("s1", "2013", "4");
  struct Case {
    const char* name;
    std::optional<int> stock;
    const char* markDeleted;
    std::optional<double> stored;
  };
  // The cases run in turn on the same row, each starting from what the one before stored. A count
  // of -3 is held at 0 and stays listed; having no count at all marks the row deleted and sets its
  // stock to null.
  const Case cases[] = {
      {"zero is out of stock", 0, "0", 0.0},
      {"a count stays on the list", 7, "0", 7.0},
      {"a negative count is stored as out of stock", -3, "0", 0.0},
      {"none takes it off", std::nullopt, "1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(bloc->onSetStopList(QStringLiteral("s1"), item("2013"), c.stock, QStringLiteral("1")));
    const Json row = rowOnBackOffice("s1");
    EXPECT_EQ(json::text(row, "mark_deleted"), c.markDeleted);
    if (c.stored) {
      EXPECT_DOUBLE_EQ(stockOf(row), *c.stored);
    } else {
      EXPECT_TRUE(row["stock_quantity"].is_null()) << row.dump();
    }
  }

  // "In Stock" for an item without a row writes nothing; a count creates one.
  server.clearRequests();
  run(bloc->onSetStopList(std::nullopt, item("2008"), std::nullopt, QStringLiteral("1")));
  EXPECT_EQ(writes(), 0);
  run(bloc->onSetStopList(std::nullopt, item("2008"), 2, QStringLiteral("E7")));
  // The new row takes its employee from the last argument, its idout from the openOrderIdout
  // callback and its parent from the item's parentid.
  const Json created = account->rows("s_stop_list", "menu_item_id = '2008'");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_DOUBLE_EQ(stockOf(created[0]), 2);
  EXPECT_EQ(created[0]["mark_deleted"], "0");
  EXPECT_EQ(created[0]["employeeid"], "E7");
  EXPECT_EQ(created[0]["idout"], "123");
  EXPECT_EQ(created[0]["parent_itemid"], "1001");
  EXPECT_EQ(created[0]["source"], "VelmarPOS");
  // No sync is run here after the write, so finding the row shows that onSetStopList brings the
  // local table up to date as well.
  const std::optional<SStopList> local = run(sl<GetLocalStopList>()->handle(QStringLiteral("2008")));
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->stock_quantity, 2.0);
  EXPECT_TRUE(reports->reports.isEmpty()) << reports->reports.join('\n').toStdString();
}

TEST_F(StopListBlocTest, AVoidPutBackRaisesTheCountedRowAndAnUncountedItemIsQuietlyLeft) {
  putRow("s1", "2013", "3");
  // The voided line carries -2 and puts two back: 3 + 2 = 5.
  TOrder voided = line("2013", -2);
  run(bloc->onReturnToStopList(voided));
  const Json row = rowOnBackOffice("s1");
  EXPECT_DOUBLE_EQ(stockOf(row), 5);
  EXPECT_EQ(json::text(row, "mark_deleted"), "0");
  EXPECT_EQ(run(sl<GetLocalStopList>()->handle(QStringLiteral("2013")))->stock_quantity, 5.0);
  EXPECT_EQ(menuReloads, 1);

  putRow("s3", "2008", nullptr);
  // The requests so far include the write for item 2013, which must not count against the two
  // returns below.
  server.clearRequests();
  run(bloc->onReturnToStopList(line("2008", 1)));
  run(bloc->onReturnToStopList(line("2999", 1)));
  EXPECT_EQ(writes(), 0);
  // Still 1 from the first return: when no row changes, the menu is not reloaded.
  EXPECT_EQ(menuReloads, 1);
  EXPECT_TRUE(reports->reports.isEmpty()) << reports->reports.join('\n').toStdString();
}

}  // namespace
