#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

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
  // What is known of the schema is asked first, so that it is kept.
  EXPECT_EQ(run(db.getTableColumns(QStringLiteral("s_items"))), (QSet<QString>{"id", "name", "price"}));
  EXPECT_TRUE(run(db.checkTableIsExist(QStringLiteral("s_items"))));
  EXPECT_FALSE(run(db.checkTableIsExist(QStringLiteral("S_ITEMS"))));
  run(db.rawUpdate(QStringLiteral("ALTER TABLE s_items ADD COLUMN note TEXT")));
  EXPECT_EQ(keys(), (std::vector<std::string>{"id", "name", "price", "note"}));
  EXPECT_EQ(run(db.getTableColumns(QStringLiteral("s_items"))), (QSet<QString>{"id", "name", "price", "note"}));

  // A schema change writes no rows, yet the change stamp moves with it.
  const QByteArray stamp = db.changeStamp();
  run(db.rawUpdate(QStringLiteral("DROP TABLE s_items")));
  EXPECT_NE(db.changeStamp(), stamp);
  EXPECT_THROW(run(db.rawQuery(all)), LocalException);
  EXPECT_FALSE(run(db.checkTableIsExist(QStringLiteral("s_items"))));
  EXPECT_THROW(run(db.getTableColumns(QStringLiteral("s_items"))), LocalException);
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

// A reader of the stamp on the event loop while a transaction deletes a
// whole table on the worker thread: no stamp it reads meanwhile is the one
// from before, and once the writes are done the stamp holds still until the
// next one.
TEST_F(LocalDbTest, TheChangeStampMovesWhileATableIsDeletedOffTheEventLoopAndHoldsAfterwards) {
  openWithTable();
  Rows rows;
  for (int i = 0; i < 20000; ++i) rows.push_back(catalogueItem(QByteArray::number(i).constData(), "Tea"));
  run(db.insertManyBatch(QStringLiteral("s_items"), rows));
  const QByteArray before = db.changeStamp();
  EXPECT_EQ(db.changeStamp(), before);
  QList<QByteArray> meanwhile;
  QTimer reader;
  reader.setInterval(0);
  QObject::connect(&reader, &QTimer::timeout, [&] { meanwhile << db.changeStamp(); });
  reader.start();
  run(db.transaction<void>(
      [](LocalTransaction& txn) -> QCoro::Task<> { co_await txn.deleteAllRows(QStringLiteral("s_items")); }));
  reader.stop();
  for (const QByteArray& stamp : std::as_const(meanwhile)) EXPECT_NE(stamp, before);
  const QByteArray after = db.changeStamp();
  EXPECT_NE(after, before);
  EXPECT_EQ(db.changeStamp(), after);
  EXPECT_EQ(count("s_items"), 0);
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

// A connection of its own to the open file, as the local server's readers
// have; closed with the test.
class OtherConnection {
 public:
  OtherConnection(const QString& path, int flags) {
    sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
  }
  ~OtherConnection() { sqlite3_close_v2(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  qint64 count(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The file runs in WAL mode: a reader that holds its view of the file holds
// up no write, and the write never waits for a lock; another writer, which
// the terminal never has, makes a write fail at once instead of waiting.
TEST_F(LocalDbTest, AReaderHoldsUpNoWriteAndNoWriteWaitsForALock) {
  openWithTable();
  EXPECT_EQ(run(db.rawQuery(QStringLiteral("PRAGMA journal_mode"))).front()["journal_mode"], "wal");
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "1"}}));
  OtherConnection reader(db.openPath(), SQLITE_OPEN_READONLY);
  ASSERT_EQ(reader.exec("BEGIN"), SQLITE_OK);
  ASSERT_EQ(reader.count("SELECT count(*) FROM s_items"), 1);
  for (int i = 2; i <= 20; ++i) run(db.insert(QStringLiteral("s_items"), Json{{"id", std::to_string(i)}}));
  EXPECT_EQ(reader.count("SELECT count(*) FROM s_items"), 1);  // its view stays as it was
  ASSERT_EQ(reader.exec("COMMIT"), SQLITE_OK);
  EXPECT_EQ(reader.count("SELECT count(*) FROM s_items"), 20);

  OtherConnection writer(db.openPath(), SQLITE_OPEN_READWRITE);
  ASSERT_EQ(writer.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  QElapsedTimer waited;
  waited.start();
  EXPECT_THROW(run(db.insert(QStringLiteral("s_items"), Json{{"id", "21"}})), LocalException);
  EXPECT_LT(waited.elapsed(), 1'000);
  writer.exec("ROLLBACK");
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "21"}}));
  EXPECT_EQ(count("s_items"), 21);
}

// The file's own bytes may lack the writes still in its WAL: the export
// holds them, and opens as one file wherever it goes.
TEST_F(LocalDbTest, AnExportHoldsTheWritesStillInTheWalAndOpensAlone) {
  openWithTable();
  OtherConnection reader(db.openPath(), SQLITE_OPEN_READONLY);  // as the server's readers hold the file
  for (int i = 0; i < 50; ++i) run(db.insert(QStringLiteral("s_items"), Json{{"id", std::to_string(i)}}));
  ASSERT_GT(QFile(db.openPath() + QStringLiteral("-wal")).size(), 0);
  const std::optional<QByteArray> bytes = run(db.sqliteDataBytes());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->at(18), 1);
  EXPECT_EQ(bytes->at(19), 1);
  const QString copy = documentsDir() + QStringLiteral("/exported.db");
  QFile out(copy);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(*bytes);
  out.close();
  OtherConnection exported(copy, SQLITE_OPEN_READONLY);
  EXPECT_EQ(exported.count("SELECT count(*) FROM s_items"), 50);
  EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
}

// An import and the removal of the account's file take the WAL and its
// index with them: no write of the replaced file comes back.
TEST_F(LocalDbTest, AnImportOrARemovalLeavesNoWalOfTheFileItReplaced) {
  PreferenceStore::instance().set("login", "bistro");
  openWithTable(QStringLiteral("other"));
  run(db.insert(QStringLiteral("s_items"), Json{{"id", "new"}}));
  const QByteArray bytes = *run(db.sqliteDataBytes());

  openWithTable(QStringLiteral("bistro"));
  const QString path = db.openPath();
  {
    OtherConnection reader(path, SQLITE_OPEN_READONLY);  // keeps the WAL from being folded in at the close
    run(db.insert(QStringLiteral("s_items"), Json{{"id", "replaced"}}));
    ASSERT_GT(QFile(path + QStringLiteral("-wal")).size(), 0);
    run(db.createDbFromBytes(bytes));
  }
  EXPECT_EQ(db.openPath(), path);
  const Rows rows = run(db.rawQuery(QStringLiteral("SELECT id FROM s_items")));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front()["id"], "new");

  {
    OtherConnection reader(path, SQLITE_OPEN_READONLY);
    run(db.insert(QStringLiteral("s_items"), Json{{"id", "gone"}}));
    run(db.deleteAccountFile());
  }
  for (const char* side : {"", "-wal", "-shm", "-journal"})
    EXPECT_FALSE(QFile::exists(path + QLatin1String(side))) << side;
}

// Orders written as the server writes them, each in one transaction, while
// the process is killed again and again: every order whose transaction
// ended is there whole, and no order is there in part.
TEST_F(LocalDbTest, KilledDuringWritesTheFileKeepsEveryWrittenOrderWholeAndNoneInPart) {
  openWithTable();
  run(db.rawUpdate(QStringLiteral("CREATE TABLE d_order (id TEXT PRIMARY KEY, totalsum TEXT)")));
  run(db.rawUpdate(QStringLiteral("CREATE TABLE t_order (id TEXT PRIMARY KEY, orderid TEXT, price TEXT)")));
  run(db.rawUpdate(
      QStringLiteral("CREATE TABLE t_order_price_type (id TEXT PRIMARY KEY, orderid TEXT, sum TEXT)")));
  constexpr int kLines = 5;
  // Each round's process opens the file as a start would, and is the only one
  // that has it open.
  db.closeForTests();
  int reported = 0;
  std::vector<int> ofRound;
  for (int round = 0; round < 20; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      try {
        run(db.init(QStringLiteral("bistro")));
        for (int n = 0;; ++n) {
          const std::string id = std::to_string(round) + "-" + std::to_string(n);
          run(db.transaction<void>([&](LocalTransaction& txn) -> QCoro::Task<> {
            txn.insert(QStringLiteral("d_order"), Json{{"id", id}, {"totalsum", "50"}});
            for (int l = 0; l < kLines; ++l)
              txn.insert(QStringLiteral("t_order"),
                         Json{{"id", id + "/" + std::to_string(l)}, {"orderid", id}, {"price", "10"}});
            txn.insert(QStringLiteral("t_order_price_type"),
                       Json{{"id", id + "/p"}, {"orderid", id}, {"sum", "50"}});
            co_return;
          }));
          // Told only once the transaction has ended.
          const char mark = 'x';
          if (write(pipeEnds[1], &mark, 1) != 1) _exit(1);
        }
      } catch (...) {
      }
      _exit(1);  // the child never goes on with the tests
    }
    close(pipeEnds[1]);
    // The kill is timed from the first write that ended, so that it lands
    // among writes however slow the build (a sanitized one opens the file
    // in about the time a plain one writes for).
    char first = 0;
    ASSERT_EQ(read(pipeEnds[0], &first, 1), 1);
    usleep(20'000 + (round % 5) * 9'000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    char marks[4096];
    int told = 1;
    for (ssize_t got; (got = read(pipeEnds[0], marks, sizeof marks)) > 0;) told += static_cast<int>(got);
    close(pipeEnds[0]);
    reported += told;
    ofRound.push_back(told);
  }
  ASSERT_GT(reported, 20);
  // The file as the next start finds it.
  run(db.init(QStringLiteral("bistro")));
  for (int round = 0; round < static_cast<int>(ofRound.size()); ++round) {
    if (ofRound[round] == 0) continue;
    const std::string last = std::to_string(round) + "-" + std::to_string(ofRound[round] - 1);
    EXPECT_EQ(
        run(db.rawQuery(QStringLiteral("SELECT id FROM d_order WHERE id = ?"), Json::array({last}))).size(),
        1u)
        << last;
  }
  EXPECT_EQ(run(db.rawQuery(QStringLiteral("PRAGMA integrity_check"))).front()["integrity_check"], "ok");
  EXPECT_GE(count("d_order"), reported);
  EXPECT_EQ(count("t_order"), kLines * count("d_order"));
  EXPECT_EQ(count("t_order_price_type"), count("d_order"));
  const Rows orphans = run(db.rawQuery(
      QStringLiteral("SELECT count(*) AS n FROM d_order WHERE (SELECT count(*) FROM t_order WHERE orderid = "
                     "d_order.id) <> 5 "
                     "OR NOT EXISTS (SELECT 1 FROM t_order_price_type WHERE orderid = d_order.id)")));
  EXPECT_EQ(orphans.front()["n"], 0);
}

}  // namespace
