#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <qcoro/qcorotimer.h>

#include "core/errors/exceptions.h"
#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "support/temp_profile.h"

namespace {

class LocalDbTest : public TempProfile {
 protected:
  LocalDB& db = LocalDB::instance();

  void openWithTable(const QString& login = QStringLiteral("bistro")) {
    run(db.init(login));
    run(db.rawUpdate(QStringLiteral("CREATE TABLE s_items (id TEXT PRIMARY KEY, name TEXT, price TEXT)")));
  }

  int count(const QString& table) {
    const Rows rows = run(db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table));
    return rows.front()["n"].get<int>();
  }
};

struct LoginCase {
  const char* login;
  const char* file;
};

TEST_F(LocalDbTest, LoginNamesTheDatabaseFile) {
  const LoginCase cases[] = {
      {"bistro", "bistro.db"}, {"cashier.bistro", "bistro.db"}, {"a.b.c", "b.db"}, {"cashier.", ".db"}};
  for (const auto& c : cases) {
    run(db.init(QString::fromUtf8(c.login)));
    EXPECT_EQ(db.openPath(), documentsDir() + "/MyAppData/" + c.file) << c.login;
    EXPECT_TRUE(QFile::exists(db.openPath())) << c.login;
  }
  EXPECT_FALSE(PreferenceStore::instance().text("sql_version").isEmpty());
}

TEST_F(LocalDbTest, LoginThatWouldLeaveTheDataFolderIsRejected) {
  for (const char* login : {"../evil", "a/b", "a\\b", "x..y", "acc.."}) {
    try {
      run(db.init(QString::fromUtf8(login)));
      ADD_FAILURE() << "accepted " << login;
    } catch (const LocalException& e) {
      EXPECT_EQ(e.query(), "init");
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(login)));
    }
  }
  EXPECT_FALSE(db.isOpen());
  EXPECT_FALSE(QFile::exists(documentsDir() + "/evil.db"));
}

TEST_F(LocalDbTest, ClosedDatabaseReadsEmptyAndWritesNothing) {
  EXPECT_TRUE(run(db.rawQuery(QStringLiteral("SELECT 1"))).empty());
  EXPECT_TRUE(run(db.query(QStringLiteral("s_items"))).empty());
  EXPECT_FALSE(run(db.insert(QStringLiteral("s_items"), Json{{"id", "1"}})).has_value());
  EXPECT_FALSE(run(db.checkTableIsExist(QStringLiteral("s_items"))));
  EXPECT_FALSE(run(db.sqliteDataBytes()).has_value());
  try {
    run(db.getTableColumns(QStringLiteral("s_items")));
    ADD_FAILURE() << "getTableColumns succeeded without a database";
  } catch (const LocalException& e) {
    EXPECT_EQ(e.query(), "getTableColumns");
    EXPECT_EQ(e.message(), "Table s_items not found or has no columns");
    EXPECT_EQ(e.toString(), "Local Exception: Table s_items not found or has no columns. Query: getTableColumns");
  }
}

TEST_F(LocalDbTest, BatchWithARowWithoutColumnsWritesNothing) {
  openWithTable();
  Rows rows = {Json{{"id", "1"}, {"name", "Tea"}}, Json::object(), Json{{"id", "3"}, {"name", "Cake"}}};
  EXPECT_THROW(run(db.insertManyBatch(QStringLiteral("s_items"), rows)), LocalException);
  EXPECT_EQ(count("s_items"), 0);

  // An empty batch commits nothing and does not fail.
  run(db.insertManyBatch(QStringLiteral("s_items"), {}));
  EXPECT_EQ(count("s_items"), 0);
}

TEST_F(LocalDbTest, BatchReplacesRowsByKeyAndBindsNull) {
  openWithTable();
  run(db.insertManyBatch(QStringLiteral("s_items"),
                         {Json{{"id", "1"}, {"name", "Tea"}, {"price", "2.5"}},
                          Json{{"id", "1"}, {"name", "Green tea"}, {"price", nullptr}},
                          Json{{"id", "2"}, {"name", "O'Brien\"; DROP TABLE s_items; --"}}}));
  const Rows rows = run(db.rawQuery(QStringLiteral("SELECT * FROM s_items ORDER BY id")));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["name"], "Green tea");
  EXPECT_TRUE(rows[0]["price"].is_null());
  EXPECT_EQ(rows[1]["name"], "O'Brien\"; DROP TABLE s_items; --");
}

TEST_F(LocalDbTest, NamesFromDataCannotChangeTheStatement) {
  openWithTable();
  // A column name is quoted, so a hostile one fails as an unknown column.
  EXPECT_THROW(run(db.insert(QStringLiteral("s_items"),
                             Json{{"id", "1"}, {"name) VALUES ('x'); DROP TABLE s_items; --", "x"}})),
               LocalException);
  EXPECT_THROW(run(db.insert(QStringLiteral("s_items; DROP TABLE s_items"), Json{{"id", "1"}})), LocalException);
  EXPECT_TRUE(run(db.checkTableIsExist(QStringLiteral("s_items"))));
}

TEST_F(LocalDbTest, UpdateMatchesTheIdGivenFirst) {
  openWithTable();
  run(db.insertManyBatch(QStringLiteral("s_items"),
                         {Json{{"id", "1"}, {"name", "Tea"}}, Json{{"id", "2"}, {"name", "Cake"}}}));
  run(db.update(QStringLiteral("s_items"), Json{{"name", "Coffee"}}, Json::array({"2"})));
  const Rows rows = run(db.rawQuery(QStringLiteral("SELECT id, name FROM s_items ORDER BY id")));
  EXPECT_EQ(rows[0]["name"], "Tea");
  EXPECT_EQ(rows[1]["name"], "Coffee");

  run(db.deleteRows(QStringLiteral("s_items"), QStringLiteral("id = ?"), Json::array({"1"})));
  EXPECT_EQ(count("s_items"), 1);
  const auto columns = run(db.getTableColumns(QStringLiteral("s_items")));
  EXPECT_EQ(columns, (QSet<QString>{"id", "name", "price"}));
}

// Rows are made outside coroutine bodies: g++ 12 rejects braced lists there.
Json catalogueItem(const char* id, const char* name) {
  Json row = Json::object();
  row["id"] = id;
  row["name"] = name;
  return row;
}

QCoro::Task<> slowTransaction(LocalDB& db, QStringList& log) {
  co_await db.transaction<void>([&log](LocalTransaction& txn) -> QCoro::Task<> {
    txn.insert(QStringLiteral("s_items"), catalogueItem("1", "first"));
    log << "txn inserted";
    QTimer timer;
    timer.start(30);
    co_await timer;  // the action waits while holding the transaction
    const Rows rows = txn.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM s_items"));
    log << QStringLiteral("txn sees %1").arg(rows.front()["n"].get<int>());
  });
  log << "txn committed";
}

QCoro::Task<> otherStatement(LocalDB& db, QStringList& log) {
  co_await db.insert(QStringLiteral("s_items"), catalogueItem("2", "second"));
  log << "other inserted";
}

QCoro::Task<> both(LocalDB& db, QStringList& log) {
  auto a = slowTransaction(db, log);
  auto b = otherStatement(db, log);
  co_await a;
  co_await b;
}

// Reads are kept prepared and reused: each run must see only its own values,
// the schema as it is now, and leave the connection free for others.
struct BindCase {
  Json args;
  std::vector<std::string> ids;
};

TEST_F(LocalDbTest, RepeatedReadBindsOnlyItsOwnValues) {
  openWithTable();
  run(db.insertManyBatch(QStringLiteral("s_items"), {catalogueItem("1", "Tea"), catalogueItem("2", "Cake"), catalogueItem("3", "Soup")}));
  const QString sql = QStringLiteral("SELECT id FROM s_items WHERE id = ? OR name = ? ORDER BY id");
  const BindCase cases[] = {
      {Json::array({"1", "Cake"}), {"1", "2"}},
      {Json::array({"3"}), {"3"}},  // the name left from the run before must not match
      {Json::array(), {}},
      {Json::array({"9", "Soup"}), {"3"}},
      {Json::array({"2", "Tea"}), {"1", "2"}},
  };
  for (const BindCase& c : cases) {
    std::vector<std::string> ids;
    for (const Row& row : run(db.rawQuery(sql, c.args))) ids.push_back(row["id"].get<std::string>());
    EXPECT_EQ(ids, c.ids) << c.args.dump();
  }
  EXPECT_THROW(run(db.rawQuery(sql, Json::array({"1", "2", "3"}))), LocalException);
  EXPECT_EQ(run(db.rawQuery(sql, Json::array({"2"}))).size(), 1u);
}

TEST_F(LocalDbTest, ColumnNamedTwiceTakesTheLaterValueInItsFirstPlace) {
  openWithTable();
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "1"}, {"name", "Tea"}, {"price", "2.5"}}));
  // As a menu read joins the menu entry's price after the item's own.
  const Rows rows = run(db.rawQuery(QStringLiteral("SELECT s_items.*, '1.75' AS price, id AS ref FROM s_items")));
  ASSERT_EQ(rows.size(), 1u);
  std::vector<std::string> keys;
  for (auto it = rows[0].begin(); it != rows[0].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "price", "ref"}));
  EXPECT_EQ(rows[0]["price"], "1.75");
  EXPECT_EQ(rows[0]["ref"], "1");
}

TEST_F(LocalDbTest, ReadFailingMidwayLeavesTheConnectionFree) {
  openWithTable();
  run(db.insertManyBatch(QStringLiteral("s_items"), {catalogueItem("1", "Tea"), catalogueItem("2", "Cake"), catalogueItem("3", "Soup")}));
  // The second row overflows abs() after the first row was read.
  const QString sql = QStringLiteral(
      "SELECT id, abs(CASE WHEN id = ? THEN -9223372036854775808 ELSE 1 END) AS v FROM s_items ORDER BY id");
  try {
    run(db.rawQuery(sql, Json::array({"2"})));
    ADD_FAILURE() << "the overflowing read succeeded";
  } catch (const LocalException& e) {
    EXPECT_EQ(e.query(), "rawQuery");
  }
  // No read stays open: another connection can take the file for writing.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db.openPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO s_items (id) VALUES ('4'); COMMIT", nullptr, nullptr,
                         nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  sqlite3_close_v2(other);
  EXPECT_EQ(run(db.rawQuery(sql, Json::array({"none"}))).size(), 4u);
  run(db.insert(QStringLiteral("s_items"), catalogueItem("5", "Pie")));
  EXPECT_EQ(count("s_items"), 5);
}

TEST_F(LocalDbTest, KeptReadsFollowSchemaChanges) {
  openWithTable();
  run(db.insert(QStringLiteral("s_items"), catalogueItem("1", "Tea")));
  const QString all = QStringLiteral("SELECT * FROM s_items");
  auto keys = [&]() {
    const Rows rows = run(db.rawQuery(all));
    std::vector<std::string> names;
    for (auto it = rows.front().begin(); it != rows.front().end(); ++it) names.push_back(it.key());
    return names;
  };
  EXPECT_EQ(keys(), (std::vector<std::string>{"id", "name", "price"}));
  run(db.rawUpdate(QStringLiteral("ALTER TABLE s_items ADD COLUMN note TEXT")));
  EXPECT_EQ(keys(), (std::vector<std::string>{"id", "name", "price", "note"}));
  EXPECT_EQ(run(db.getTableColumns(QStringLiteral("s_items"))), (QSet<QString>{"id", "name", "price", "note"}));

  run(db.rawUpdate(QStringLiteral("DROP TABLE s_items")));
  EXPECT_THROW(run(db.rawQuery(all)), LocalException);
  run(db.rawUpdate(QStringLiteral("  create table s_items (code TEXT, id TEXT)")));
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "7"}, {"code", "A"}}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"code", "id"}));
  EXPECT_EQ(run(db.getTableColumns(QStringLiteral("s_items"))), (QSet<QString>{"code", "id"}));
}

TEST_F(LocalDbTest, ManyDifferentReadsStayCorrectWhenOldOnesAreDropped) {
  run(db.init(QStringLiteral("bistro")));
  auto sum = [&](int k, int value) {
    const Rows rows = run(db.rawQuery(QStringLiteral("SELECT ? + %1 AS n").arg(k), Json::array({value})));
    return rows.front()["n"].get<int>();
  };
  for (int k = 0; k < 200; ++k) ASSERT_EQ(sum(k, 1), k + 1) << k;
  // Some of these were dropped to make room, others are still kept.
  for (int k : {0, 1, 63, 64, 150, 199}) EXPECT_EQ(sum(k, 1000), k + 1000) << k;
}

TEST_F(LocalDbTest, TransactionIsNeverInterleavedEvenWhenItsActionWaits) {
  openWithTable();
  QStringList log;
  run(both(db, log));
  EXPECT_EQ(log, (QStringList{"txn inserted", "txn sees 1", "txn committed", "other inserted"}));
  EXPECT_EQ(count("s_items"), 2);
}

TEST_F(LocalDbTest, FailedTransactionRollsBackEverything) {
  openWithTable();
  try {
    run(db.transaction<int>([](LocalTransaction& txn) -> QCoro::Task<int> {
      txn.insert(QStringLiteral("s_items"), catalogueItem("1", "x"));
      throw std::runtime_error("payment row rejected");
      co_return 0;
    }));
    ADD_FAILURE() << "the transaction did not fail";
  } catch (const LocalException& e) {
    EXPECT_EQ(e.query(), "transaction");
    EXPECT_EQ(e.message(), "payment row rejected");
  }
  EXPECT_EQ(count("s_items"), 0);
  // The connection is usable afterwards.
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "9"}}));
  EXPECT_EQ(count("s_items"), 1);
}

TEST_F(LocalDbTest, TransactionWithoutADatabaseFailsInsteadOfLosingTheWrite) {
  EXPECT_THROW(run(db.transaction<void>([](LocalTransaction&) -> QCoro::Task<> { co_return; })), LocalException);
}

TEST_F(LocalDbTest, ImportIsKeptByTheNextSignIn) {
  PreferenceStore::instance().set("login", "cashier.bistro");
  // A database from elsewhere, as exported bytes.
  openWithTable(QStringLiteral("other"));
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "42"}, {"name", "Imported"}}));
  const auto bytes = run(db.sqliteDataBytes());
  ASSERT_TRUE(bytes.has_value());

  run(db.createDbFromBytes(*bytes));
  EXPECT_EQ(db.openPath(), documentsDir() + "/MyAppData/bistro.db");
  run(db.init(QStringLiteral("cashier.bistro")));
  const Rows rows = run(db.rawQuery(QStringLiteral("SELECT name FROM s_items")));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["name"], "Imported");
}

TEST_F(LocalDbTest, ImportOfBytesThatAreNotADatabaseKeepsTheCurrentOne) {
  PreferenceStore::instance().set("login", "bistro");
  openWithTable();
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "1"}}));
  EXPECT_THROW(run(db.createDbFromBytes(QByteArray("<html>not found</html>"))), LocalException);
  EXPECT_TRUE(db.isOpen());
  EXPECT_EQ(count("s_items"), 1);
}

TEST_F(LocalDbTest, SchemaVersionTableIsCreatedOnce) {
  run(db.init(QStringLiteral("bistro")));
  run(db.execute());
  run(db.execute());
  EXPECT_TRUE(run(db.checkTableIsExist(QStringLiteral("s_structure"))));
  EXPECT_EQ(run(db.getTableColumns(QStringLiteral("s_structure"))), (QSet<QString>{"id", "version", "request"}));
}

}  // namespace
