/*
 * Exercises the generic table access of the local source against a small real database: filtered
 * whole-table reads, reads by id, the sync batch writer and the single-row writes. The fixture
 * fills three identically shaped tables with one live and one deleted row each, so a differing
 * result comes from how the source treats the table's name. The tests then go through the source
 * and check either the rows read back or the LocalException thrown.
 */
#include <gtest/gtest.h>

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "data/sources/local/db_local_source_impl.h"
#include "support/temp_profile.h"

namespace {

class DbLocalSourceTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(db.init(QStringLiteral("bistro")));
    // All three tables get the same two rows; a table name cannot be a bound SQL parameter, so it
    // is substituted into the statement text.
    for (const char* table : {"s_printers", "s_clients", "s_items"}) {
      run(db.rawUpdate(QStringLiteral("CREATE TABLE %1 (id TEXT PRIMARY KEY, name TEXT, mark_deleted INTEGER)")
                           .arg(QLatin1String(table))));
      run(db.insertManyBatch(QString::fromLatin1(table),
                             {Json{{"id", "1"}, {"name", "live"}, {"mark_deleted", 0}},
                              Json{{"id", "2"}, {"name", "deleted"}, {"mark_deleted", 1}}}));
    }
  }

  QStringList names(const Rows& rows) {
    QStringList result;
    for (const Row& r : rows) result << json::text(r, "name");
    return result;
  }

  LocalDB& db = LocalDB::instance();
  DBLocalSourceImpl source;
};

// With "id <> '0'" both rows match, and descending ids put row 2 ("deleted") before row 1
// ("live").
TEST_F(DbLocalSourceTest, WholeTableReadHidesDeletedRowsOnlyForDeviceTables) {
  EXPECT_EQ(names(run(source.getLocalTable("s_printers"))), QStringList{"live"});
  EXPECT_EQ(names(run(source.getLocalTable("s_clients", {}, "id"))), (QStringList{"live", "deleted"}));
  // An empty condition is no condition.
  EXPECT_EQ(names(run(source.getLocalTable("s_printers", ""))), QStringList{"live"});
  // Any condition replaces the default filter.
  EXPECT_EQ(names(run(source.getLocalTable("s_printers", "id <> ?", "id DESC", Json::array({"0"})))),
            (QStringList{"deleted", "live"}));
}

TEST_F(DbLocalSourceTest, IntegerFlagsReadAsTheirText) {
  const Rows rows = run(source.getLocalTable("s_clients", "id = ?", {}, Json::array({"1"})));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "mark_deleted"), "0");
}

TEST_F(DbLocalSourceTest, RowByIdOnlyForTablesWithAReader) {
  const auto item = run(source.getRowById("1", "s_items"));
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(json::text(*item, "name"), "live");
  // Row 1 does exist in s_clients, so the empty result comes from the table, whereas id 99 below
  // is simply absent.
  EXPECT_FALSE(run(source.getRowById("1", "s_clients")).has_value());
  EXPECT_FALSE(run(source.getRowById("99", "s_items")).has_value());
}

TEST_F(DbLocalSourceTest, SyncWriterDropsUnknownFieldsAndTheLaterDuplicateWins) {
  // Both rows share the primary key 5, so one row remains, carrying the second name; server_only
  // has no column and must not fail the write.
  run(source.updateTable("s_items", {Json{{"id", "5"}, {"name", "Soup"}, {"server_only", "x"}},
                                     Json{{"id", "5"}, {"name", "Soup of the day"}, {"mark_deleted", 0}}}));
  const Rows rows = run(source.getLocalTable("s_items", "id = ?", {}, Json::array({"5"})));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "name"), "Soup of the day");
}

TEST_F(DbLocalSourceTest, SyncWriterIntoAMissingTableFails) {
  EXPECT_THROW(run(source.updateTable("s_missing", {Json{{"id", "1"}}})), LocalException);
}

TEST_F(DbLocalSourceTest, FailedSingleRowWritesAreReportedToTheCaller) {
  run(source.updateRow(Json{{"name", "renamed"}}, "1", "s_items"));
  EXPECT_EQ(json::text(run(source.getRowById("1", "s_items")).value(), "name"), "renamed");
  run(source.deleteRow("2", "s_items"));
  EXPECT_EQ(run(source.getLocalTable("s_items")).size(), 1u);

  EXPECT_THROW(run(source.updateRow(Json{{"no_such_column", "x"}}, "1", "s_items")), LocalException);
  EXPECT_THROW(run(source.deleteRow("1", "s_missing")), LocalException);
  // Closing comes last because the checks above need an open database. Row 1, its table and the
  // name column all still exist, so only the closed connection can make these two writes throw.
  LocalDB::instance().closeForTests();
  EXPECT_THROW(run(source.updateRow(Json{{"name", "x"}}, "1", "s_items")), LocalException);
  EXPECT_THROW(run(source.deleteRow("1", "s_items")), LocalException);
}

}  // namespace
