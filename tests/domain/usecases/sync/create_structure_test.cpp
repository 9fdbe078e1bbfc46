/*
 * Checks how a delivery of schema statements from the server is applied to the local database: all
 * of it or nothing, each statement recorded in s_structure with the delivery's version. A test
 * either uses the simulated server's own schema or sets the reply with deliver(), runs the use
 * case, and then looks at the tables, indexes and records left behind. It also covers which
 * statements are refused and which indexes the client adds by itself.
 */
#include <gtest/gtest.h>

#include "core/errors/exceptions.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "data/sources/local/catalogue_statements.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/sync/create_structure.h"
#include "domain/usecases/sync/get_structure.h"
#include "support/back_office_fixture.h"

namespace {

class CreateStructureTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
  }

  // The reply is fixed: it returns these statements whatever version the client says it has. A
  // test that needs a second delivery calls this again.
  void deliver(const QStringList& statements, int version = 7) {
    Json body = Json::object();
    body["version"] = version;
    Json list = Json::array();
    for (const QString& s : statements) list.push_back(s.toStdString());
    body["request"] = list;
    server.reply("/api/v1.9/getStructureSQLite", body);
  }

  QStringList tables() {
    QStringList names;
    // The name filter hides the indexes SQLite makes by itself, such as the one behind a TEXT
    // PRIMARY KEY. Views are not selected either. The result is sorted by name, so expected lists
    // must be in that order.
    for (const Row& row : run(LocalDB::instance().rawQuery(
             "SELECT name FROM sqlite_master WHERE type IN ('table','index') AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
      names << QString::fromStdString(row["name"].get<std::string>());
    }
    return names;
  }

  int recorded() {
    return run(LocalDB::instance().rawQuery("SELECT count(*) AS n FROM s_structure")).front()["n"].get<int>();
  }

  // Returns the error text, or "(accepted)" when nothing is thrown. Only LocalException is caught,
  // so an error of another type escapes and fails the test. The query named in the exception is
  // "transaction", as the delivery fails as a whole.
  QString failureOf(const QStringList& statements) {
    deliver(statements);
    try {
      run(structure.handle());
    } catch (const LocalException& e) {
      EXPECT_EQ(e.query(), "transaction");
      return e.message();
    }
    return QStringLiteral("(accepted)");
  }

  std::shared_ptr<DBRepository> repository = std::make_shared<DBRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  // Member initialisers run before SetUp(), so the source is given the LocalDB instance while this
  // test's database has yet to be opened.
  std::shared_ptr<SyncRepository> sync =
      std::make_shared<SyncRepositoryImpl>(
      std::make_shared<SyncLocalSource>(LocalDB::instance()), std::make_shared<UploadRemoteSource>());
  // Built from repository and sync, so it has to stay declared after them.
  CreateStructure structure{std::make_shared<GetStructure>(repository), sync,
                            BottomStatusBarStream::instance()};
};

TEST_F(CreateStructureTest, NewDatabaseGetsEveryStatementRecordedUnderTheServersVersion) {
  QStringList status;
  // Serves as the connection's context: when it is destroyed the slot is disconnected, and being
  // declared after status it goes first, so the lambda cannot touch a dead list.
  QObject listening;
  QObject::connect(&BottomStatusBarStream::instance(), &BottomStatusBarStream::statusAdded, &listening,
                   [&](const BottomStatus& s) { status << s.type.text; });
  run(structure.handle());
  // A database without recorded statements asks from version 0, sent as text.
  EXPECT_EQ(server.requestsTo("/api/v1.9/getStructureSQLite").front().json(), (Json{{"version", "0"}}));
  const int delivered = static_cast<int>(account->schema().size());
  EXPECT_EQ(recorded(), delivered);
  EXPECT_TRUE(tables().contains("s_items"));
  EXPECT_TRUE(tables().contains("idx_s_items_parentid"));
  const Rows versions = run(LocalDB::instance().rawQuery("SELECT DISTINCT version FROM s_structure"));
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions.front()["version"], 3);
  EXPECT_EQ(status.value(0), "Updating structure...");

  // The next run asks only for what is newer and, with nothing new, changes nothing.
  status.clear();
  run(structure.handle());
  // The version asked for comes from the records the first run left, here 3.
  EXPECT_EQ(server.requestsTo("/api/v1.9/getStructureSQLite").last().json(), (Json{{"version", "3"}}));
  EXPECT_EQ(recorded(), delivered);
  EXPECT_TRUE(status.isEmpty());
}

TEST_F(CreateStructureTest, OneFailingStatementLeavesNothingOfTheDelivery) {
  // The third statement creates table a again and fails. By then a and b exist inside the
  // transaction, so they must be rolled back, and c and d must not be created.
  const QStringList statements = {"CREATE TABLE a (id TEXT PRIMARY KEY)", "CREATE TABLE b (id TEXT)",
                                  "CREATE TABLE a (id TEXT)", "CREATE TABLE c (id TEXT)", "CREATE TABLE d (id TEXT)"};
  const QString failure = failureOf(statements);
  EXPECT_TRUE(failure.contains("CREATE TABLE a (id TEXT)")) << failure.toStdString();
  // s_structure is there before any delivery, so it is the one table that remains.
  EXPECT_EQ(tables(), QStringList{"s_structure"});
  EXPECT_EQ(recorded(), 0);
}

TEST_F(CreateStructureTest, StatementsReachingOutsideTheMainDatabaseAreRefused) {
  // The reason is only a fragment that the error message must contain.
  struct Case {
    const char* statement;
    const char* reason;
  };
  // The path is known only at run time, so the cases carry the word OUTSIDE, which is replaced in
  // the loop.
  const QString outside = documentsDir() + "/outside.db";
  const Case cases[] = {
      {"ATTACH DATABASE 'OUTSIDE' AS other", "ATTACH is not allowed"},
      {"DETACH DATABASE other", "DETACH"},
      {"PRAGMA user_version = 5", "PRAGMA user_version with a value is not allowed"},
      {"PRAGMA main.journal_mode = OFF", "PRAGMA journal_mode"},
      {"CREATE TEMP TABLE t (id TEXT)", "temp"},
      {"CREATE TABLE temp.t (id TEXT)", "temp"},
      {"CREATE TABLE other.t (id TEXT)", "other"},
      {"COMMIT", "transaction control is not allowed"},
      {"CREATE TABLE ok (id TEXT); ATTACH DATABASE 'OUTSIDE' AS x", "ATTACH is not allowed"},
  };
  for (const Case& c : cases) {
    const QString statement = QString::fromUtf8(c.statement).replace("OUTSIDE", outside);
    // A valid statement goes first, so each refusal must also undo the table it created.
    const QString failure = failureOf({"CREATE TABLE first (id TEXT)", statement});
    EXPECT_TRUE(failure.contains(c.reason)) << c.statement << " -> " << failure.toStdString();
    EXPECT_EQ(tables(), QStringList{"s_structure"}) << c.statement;
    EXPECT_EQ(recorded(), 0) << c.statement;
  }
  EXPECT_FALSE(QFile::exists(outside));
  const Rows version = run(LocalDB::instance().rawQuery("PRAGMA user_version"));
  EXPECT_EQ(version.front()["user_version"], 0);
}

TEST_F(CreateStructureTest, SchemaReadsAndIndexesOnEarlierTablesPass) {
  // The view is created but does not appear in tables(), which lists tables and indexes only. All
  // six texts are recorded, even the one that is just a comment.
  EXPECT_EQ(failureOf({"CREATE TABLE a (id TEXT, n TEXT)", "CREATE INDEX a_n ON a (n)",
                       "CREATE VIEW a_view AS SELECT id FROM a", "INSERT INTO a (id, n) VALUES ('1', 'x')",
                       "PRAGMA table_info(a)", "-- a note only"}),
            "(accepted)");
  EXPECT_EQ(tables(), (QStringList{"a", "a_n", "s_structure"}));
  EXPECT_EQ(recorded(), 6);
  // A later delivery sees the objects of the earlier one.
  EXPECT_EQ(failureOf({"CREATE INDEX a_id ON a (id)"}), "(accepted)");
}

TEST_F(CreateStructureTest, FailedFetchIsAFailureAndChangesNothing) {
  // Two kinds of failure: an error code inside a normal reply, and an HTTP 503 with no usable
  // body. Both must surface as exceptions instead of passing for an empty delivery.
  server.reply("/api/v1.9/getStructureSQLite", Json{{"error", "5"}, {"message", "Schema unavailable"}});
  EXPECT_THROW(run(structure.handle()), std::exception);
  server.reply("/api/v1.9/getStructureSQLite", Json(), 503);
  EXPECT_THROW(run(structure.handle()), std::exception);
  EXPECT_EQ(tables(), QStringList{"s_structure"});
}

TEST_F(CreateStructureTest, CatalogueReadsGetTheirIndexesWithoutDoublingTheServersOwn) {
  // The server's index starts with parentid, so the client adds none of its own for that column.
  // The stop list has no menu_item_id yet, so no index is made for it either.
  deliver({"CREATE TABLE s_items (id TEXT PRIMARY KEY, name TEXT, parentid TEXT, mainShtrih TEXT, mark_deleted TEXT, "
           "i_useInMenu TEXT, isgroup TEXT, price TEXT)",
           "CREATE INDEX items_by_parent ON s_items (parentid, name)",
           "CREATE TABLE s_pictures (id TEXT, items_id TEXT, name TEXT, status TEXT)",
           "CREATE TABLE s_stop_list (id TEXT, apid TEXT)"});
  run(structure.handle());
  const QStringList made = {"items_by_parent", "s_items", "s_pictures", "s_stop_list", "s_structure",
                            "velmar_idx_s_items_mainShtrih", "velmar_idx_s_pictures_items_id"};
  EXPECT_EQ(tables(), made);
  // Four statements were delivered and two indexes were added by the client; the added ones are
  // not recorded.
  EXPECT_EQ(recorded(), 4);

  // The barcode lookup finds its row through an index, not a scan.
  Json codes = Json::array({"460001", "460001"});
  // EXPLAIN QUERY PLAN describes how SQLite would run the statement without running it. The index
  // name appears in the detail text, so renaming the index means changing this check as well.
  const Rows plan = run(LocalDB::instance().rawQuery(
      QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(CatalogueStatements::byMainBarcode()), codes));
  QStringList steps;
  for (const Row& row : plan) steps << QString::fromStdString(row["detail"].get<std::string>());
  EXPECT_TRUE(steps.join('\n').contains("USING INDEX velmar_idx_s_items_mainShtrih")) << steps.join('\n').toStdString();

  // Nothing new and nothing doubled on the next run; a later delivery may
  // index the same column under its own name.
  deliver({});
  run(structure.handle());
  EXPECT_EQ(tables(), made);
  // The client's index on mainShtrih already exists, so the server's new one stands beside it. The
  // added column gets its index in the same run that creates it.
  deliver({"CREATE INDEX s_items_code ON s_items (mainShtrih)", "ALTER TABLE s_stop_list ADD COLUMN menu_item_id TEXT"},
          8);
  run(structure.handle());
  QStringList later = made;
  later << "s_items_code" << "velmar_idx_s_stop_list_menu_item_id";
  later.sort();
  EXPECT_EQ(tables(), later);
  // The four earlier records plus the two statements of this delivery.
  EXPECT_EQ(recorded(), 6);
}

}  // namespace
