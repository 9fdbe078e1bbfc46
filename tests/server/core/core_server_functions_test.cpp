/*
 * Exercises the server's helpers for incoming requests and the reader that runs SQL from client
 * terminals on the local database file. The first tests call plain helpers and compare exact text,
 * while the database tests drive coroutines to their end with run(). The reader tests share a
 * fixture that builds a small SQLite file, and some open a second connection as the writer, so
 * that a lock left behind by a read shows up as a failed write. The closing tests compare the
 * terminal's own reads with the client reader's on one file.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/errors/exceptions.h"
#include "core/fake_clock.h"
#include "data/db/local_db.h"
#include "server/core/bad_response.h"
#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"
#include "server/core/socket_notice.h"
#include "support/held_connection.h"
#include "support/temp_profile.h"

namespace {

// The answer lists the words in lower case and in the filter's own order: "drop table x" gives
// table before drop, though the text has them the other way round. An underscore belongs to a
// word, so r_table_details and updated_at match nothing, and neither does the "set" inside reset.
// A semicolon ends a word, so the UPDATE right after one is found.
TEST(CoreServerFunctions, TheWordFilterFindsWholeWordsInItsOrder) {
  const std::pair<const char*, QStringList> cases[] = {
      {"SELECT * FROM r_table_details", {}},
      {"drop table x", {"table", "drop"}},
      {"Insert INTO t VALUES (1)", {"insert", "into", "values"}},
      {"updated_at > 1 AND reset = 0", {}},
      {"x;UPDATE t SET a=1", {"set", "update"}},
  };
  for (const auto& [text, words] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CoreServerFunctions::requestInjection(QString::fromLatin1(text)), words);
  }
}

TEST(CoreServerFunctions, NowIsRewrittenInItsThreeFormsOnly) {
  // A fixed time makes the expected text constant; its single digits check the zero padding,
  // 9:05:03 becoming 09:05:03.
  auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  Clock::install(clock);
  EXPECT_EQ(
      CoreServerFunctions::replaceNowToDate(QStringLiteral("{\"now()\":\"Now()\",\"b\":\"NOW() nOw()\"}")),
      QStringLiteral(
          "{\"2025-03-02 09:05:03\":\"2025-03-02 09:05:03\",\"b\":\"2025-03-02 09:05:03 nOw()\"}"));
  // With the second argument true the call becomes an SQL expression for the database to evaluate,
  // so the installed clock does not show in the result.
  EXPECT_EQ(CoreServerFunctions::replaceNowToDate(QStringLiteral("dt < now()"), true),
            QStringLiteral("dt < datetime('now')"));
  // The clock is installed for the whole process, so it has to be taken out before other tests
  // run. The checks above are EXPECT, which lets a mismatch still reach this line.
  Clock::install(nullptr);
}

TEST(CoreServerFunctions, RowsComeBackAsTextInTheirKeyOrder) {
  // The keys are unsorted on purpose, as dump() shows whether their order survives. 2.0 must keep
  // its ".0", null must stay null instead of turning into text, and 12345678901 does not fit in 32
  // bits, so a narrow conversion would show.
  Rows rows(1, Json::parse(R"({"z":7,"a":12.5,"w":2.0,"n":null,"t":"x","big":12345678901})"));
  EXPECT_EQ(CoreServerFunctions::dataQueryConvert(rows).front().dump(),
            R"({"z":"7","a":"12.5","w":"2.0","n":null,"t":"x","big":"12345678901"})");
}

TEST(CoreServerFunctions, NoticeDetailsKeepEachIdOncePerTableAndOperation) {
  // The repeated insert of 17 is dropped, but the same id under update is kept, since ids are
  // unique per table and operation. dataSocket names s_clients once although it is recorded three
  // times, in order of first appearance.
  SocketNotice notice;
  notice.record(QStringLiteral("s_clients"), QStringLiteral("insert"), QStringLiteral("17"));
  notice.record(QStringLiteral("s_clients"), QStringLiteral("insert"), QStringLiteral("17"));
  notice.record(QStringLiteral("s_items"), QStringLiteral("update"), QStringLiteral("3"));
  notice.record(QStringLiteral("s_clients"), QStringLiteral("update"), QStringLiteral("17"));
  EXPECT_EQ(notice.dataSocket, QStringList({"s_clients", "s_items"}));
  EXPECT_EQ(
      notice.detailSocket.dump(),
      R"({"s_clients":{"insert":[{"id":"17"}],"update":[{"id":"17"}]},"s_items":{"update":[{"id":"3"}]}})");
}

// Each name is checked while a transaction holds the connection, so that the
// check suspends; a name refused is logged as "refused".
QCoro::Task<> requiredWhileHeld(LocalDB& db, QStringList names, QStringList& log) {
  for (const QString& name : names) {
    // A QCoro task starts running when it is called, so the connection is already held before the
    // check below begins. The task is kept in a variable to be awaited at the end of the round.
    QCoro::Task<> held = holdConnection(db, log);
    QString answer;
    try {
      answer = co_await CoreServerFunctions::requireTable(db, name);
    } catch (const BadResponseError& e) {
      answer = e.type == BadResponseType::checkTableName ? QStringLiteral("refused")
                                                         : QStringLiteral("other error");
    }
    // Logged after the answer is known, so "released" standing before it in the log proves that
    // the check waited.
    log << name + QStringLiteral(": ") + answer;
    // Finishes this round's holder before the next name starts another one; both write to the same
    // log.
    co_await held;
  }
}

using RequireTableTest = TempProfile;

TEST_F(RequireTableTest, ATableNameCheckWaitsForAHeldConnectionAndThenAnswers) {
  LocalDB& db = LocalDB::instance();
  run(db.init(QStringLiteral("bistro")));
  // Only s_tips is created, so s_missing stands for a name without a table. An accepted name is
  // answered with the name itself, hence "s_tips: s_tips" in the log.
  run(db.rawUpdate(QStringLiteral("CREATE TABLE s_tips (id TEXT PRIMARY KEY)")));
  const QStringList names{"s_tips", "s_missing"};
  QStringList log;
  run(requiredWhileHeld(db, names, log));
  EXPECT_EQ(log, (QStringList{"released", "s_tips: s_tips", "released", "s_missing: refused"}));
}

// The reader on a database file of its own.
class ClientSqlReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath(QStringLiteral("local.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE s_employee (id TEXT, name TEXT, cookie_key TEXT);"
                 "INSERT INTO s_employee VALUES ('1', 'Anna', 'secret-token');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The path is handed over as a callback that reads the member when it is called, so the reader
    // must not outlive this fixture.
    reader = std::make_unique<ClientSqlReader>([this] { return path; });
  }

  // Declared before the reader, and therefore destroyed after it: the directory is removed only
  // once the reader is gone.
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<ClientSqlReader> reader;
};

TEST_F(ClientSqlReaderTest, OnlyReadsPassAndTokensReadAsNull) {
  // Besides plain writes, the list covers statements whose beginning looks like a read: a SELECT
  // followed by a second statement, and a WITH that ends in a DELETE.
  const char* refused[] = {
      "INSERT INTO s_employee VALUES ('2', 'x', 'y')",
      "UPDATE s_employee SET name = 'x'",
      "DELETE FROM s_employee",
      "DROP TABLE s_employee",
      "CREATE TABLE t (a)",
      "ALTER TABLE s_employee ADD COLUMN b",
      "ATTACH DATABASE '/tmp/other.db' AS other",
      "DETACH DATABASE main",
      "PRAGMA writable_schema = 1",
      "BEGIN",
      "SELECT load_extension('/tmp/evil.so')",
      "SELECT 1; DELETE FROM s_employee",
      "WITH x AS (SELECT 1) DELETE FROM s_employee",
      // functions outside the plain ones
      "SELECT fts3_tokenizer('simple')",
      "SELECT sqlite_compileoption_get(0)",
  };
  for (const char* sql : refused) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(run(reader->read(QString::fromLatin1(sql))), LocalException);
  }
  const Rows rows = run(reader->read(QStringLiteral("SELECT id, name, cookie_key FROM s_employee WHERE name = ?"),
                                     Json::parse(R"(["Anna"])")));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().dump(), R"({"id":"1","name":"Anna","cookie_key":null})");
  // The recursion yields 1, 2 and 3 and stops there because i<3 no longer holds, so a WITH that
  // merely reads must pass and count 3.
  EXPECT_EQ(run(reader->read(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3) "
                                             "SELECT count(*) AS c FROM n")))
                .front()["c"],
            3);
  // The column reads as NULL in conditions too, so comparing it with the stored value finds no row
  // and cannot confirm a guess.
  EXPECT_TRUE(
      run(reader->read(QStringLiteral("SELECT id FROM s_employee WHERE cookie_key = 'secret-token'"))).empty());
}

TEST_F(ClientSqlReaderTest, AFilePutInPlaceOfTheOpenOneIsReadAfresh) {
  // This first read makes the reader open the original file, which the swap below then replaces
  // under the same path.
  ASSERT_EQ(run(reader->read(QStringLiteral("SELECT name FROM s_employee"))).size(), 1u);
  const QString fresh = dir.filePath(QStringLiteral("fresh.db"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fresh.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_exec(
      db, "CREATE TABLE s_employee (id TEXT, name TEXT); INSERT INTO s_employee VALUES ('1','A'), ('2','B');",
      nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // QFile::rename does not overwrite an existing file, so the old one has to go first.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(fresh, path));
  // The new file has two rows and the old one had one, so a reader still on the old file would
  // give 1.
  EXPECT_EQ(run(reader->read(QStringLiteral("SELECT name FROM s_employee"))).size(), 2u);
}

// A statement over a limit is refused and, like every failed one, leaves no
// lock behind: the terminal's next write goes through.
TEST_F(ClientSqlReaderTest, AStatementOverALimitIsRefusedAndLeavesTheFileWritable) {
  reader->setLimits({/*timeLimitMs*/ 50, /*maxRows*/ 10, /*maxBytes*/ 1000});
  // Each statement is meant to break one limit. The second yields 11 rows against 10; the third
  // gives 300 hex characters per row, passing 1000 bytes at the fourth row while staying under the
  // row limit. The last breaks none: abs() of the smallest 64-bit integer overflows, an error that
  // SQLite raises while stepping and not while preparing.
  const std::pair<const char*, const char*> cases[] = {
      {"endless", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT count(*) AS c FROM n"},
      {"too many rows", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<11) SELECT i FROM n"},
      {"too many bytes", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5) "
                         "SELECT hex(zeroblob(150)) AS b FROM n"},
      {"one value too large", "SELECT randomblob(5000) AS b"},
      {"fails while it steps", "SELECT * FROM s_employee WHERE abs(-9223372036854775807 - 1)"},
  };
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
  for (const auto& [name, sql] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(run(reader->read(QString::fromLatin1(sql))), LocalException);
    // The writer has no busy timeout, so a read lock still held would fail this at once. The row
    // is deleted again, which keeps the count of 1 expected at the end.
    EXPECT_EQ(sqlite3_exec(writer, "INSERT INTO s_employee VALUES ('9', 'x', NULL); DELETE FROM s_employee WHERE id = '9'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(writer);
  }
  sqlite3_close(writer);
  // Within the limits the same reader reads on.
  EXPECT_EQ(run(reader->read(QStringLiteral("SELECT name FROM s_employee"))).size(), 1u);
}

// The server's own statements are prepared once per connection and stepped
// again on its next reads: each read still sees the file as it is then (its
// rows, a column added since, the arguments of that read alone), and no read,
// ended or failed, keeps a lock that holds up the terminal's writes.
TEST_F(ClientSqlReaderTest, TheServersOwnStatementsReadTheFileAsItIsNowAndHoldNoLock) {
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
  const auto write = [writer](const char* sql) {
    EXPECT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(writer);
  };
  write("CREATE TABLE d_order (id TEXT, total TEXT); INSERT INTO d_order VALUES ('1', '10'), ('2', '20')");
  // SELECT * makes a column added later part of the result, and the bound id shows whether an
  // earlier read's argument lingers.
  const QString sql = QStringLiteral("SELECT * FROM d_order WHERE id <> ? ORDER BY id");
  const auto readOrders = [&](const char* skipped) {
    QStringList rows;
    run(reader->session([&](const LocalDB::RowStepper& step) {
      for (int twice = 0; twice < 2; ++twice) {
        QStringList read;
        step(sql, Json::array({skipped}), [&read](const LocalRowView& row) {
          QStringList cells;
          for (int c = 0; c < row.columns(); ++c)
            cells << QString::fromUtf8(row.name(c).data(), static_cast<qsizetype>(row.name(c).size())) +
                         QLatin1Char('=') +
                         (row.isNull(c) ? QStringLiteral("null")
                                        : QString::fromUtf8(row.bytes(c).data(), static_cast<qsizetype>(row.bytes(c).size())));
          read << cells.join(QLatin1Char(' '));
        });
        // The first pass is the reference; the second must repeat it, which fails if the statement
        // was not rewound or lost its argument.
        if (twice == 0) rows = read;
        EXPECT_EQ(read, rows) << "the same statement stepped again in one read";
      }
    }));
    return rows;
  };
  EXPECT_EQ(readOrders("1"), QStringList{"id=2 total=20"});
  write("INSERT INTO d_order VALUES ('3', '30')");
  EXPECT_EQ(readOrders("2"), (QStringList{"id=1 total=10", "id=3 total=30"}));
  // A failing step leaves the statement ready for the next read.
  const QString failing = QStringLiteral("SELECT * FROM d_order WHERE abs(-9223372036854775807 - 1)");
  // The second round steps the statement that has just failed, and the write after each round
  // needs the lock to be gone.
  for (int round = 0; round < 2; ++round) {
    EXPECT_THROW(run(reader->session([&](const LocalDB::RowStepper& step) {
                   step(failing, Json::array(), [](const LocalRowView&) {});
                 })),
                 LocalException);
    write("UPDATE d_order SET total = '31' WHERE id = '3'");
  }
  write("ALTER TABLE d_order ADD COLUMN note TEXT; UPDATE d_order SET note = 'paid' WHERE id = '1'");
  EXPECT_EQ(readOrders("3"), (QStringList{"id=1 total=10 note=paid", "id=2 total=20 note=null"}));
  // The same statement stepped inside its own rows: each read gets all of its rows.
  std::vector<std::pair<QString, int>> nested;
  // The outer read skips "3" and visits ids 1 and 2; the inner one skips nothing and counts 3 rows
  // each time. If both shared one cursor, the inner read would end or restart the outer one.
  run(reader->session([&](const LocalDB::RowStepper& step) {
    step(sql, Json::array({"3"}), [&](const LocalRowView& outer) {
      const QString id = QString::fromUtf8(outer.bytes(0).data(), static_cast<qsizetype>(outer.bytes(0).size()));
      int inner = 0;
      step(sql, Json::array({"9"}), [&inner](const LocalRowView&) { ++inner; });
      nested.emplace_back(id, inner);
    });
  }));
  EXPECT_EQ(nested, (std::vector<std::pair<QString, int>>{{"1", 3}, {"2", 3}}));
  write("DELETE FROM d_order");
  EXPECT_EQ(readOrders("3"), QStringList{});
  sqlite3_close(writer);
}

using SharedRowReadTest = TempProfile;

TEST_F(SharedRowReadTest, ANewDatabaseFileIsReadableByItsUserAlone) {
  LocalDB& db = LocalDB::instance();
  run(db.init(QStringLiteral("bistro")));
  // Qt also reports the current user's own rights as the User flags, so these are masked out. What
  // remains must be owner read and write, with nothing for group or others.
  EXPECT_EQ(QFile::permissions(db.openPath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The terminal's own reads and those of client terminals go through one row
// reader: every stored or bound value comes back as the same JSON from both,
// with the rows in the order asked for.
TEST_F(SharedRowReadTest, TheTerminalAndItsClientsReadTheSameValues) {
  LocalDB& db = LocalDB::instance();
  run(db.init(QStringLiteral("bistro")));
  run(db.rawUpdate(QStringLiteral("CREATE TABLE t_values (n INTEGER, r REAL, t TEXT, b BLOB, u)")));
  run(db.rawUpdate(QStringLiteral("INSERT INTO t_values VALUES (1, 2.5, '007', x'610062', NULL)")));
  // Binds one value of each kind: true is stored as 1, the unsigned number becomes a real in its
  // REAL column, "12.50" keeps its zero as text, and the object is stored as its JSON text.
  run(db.rawUpdate(QStringLiteral("INSERT INTO t_values VALUES (?, ?, ?, ?, ?)"),
                   Json::array({true, 4000000000u, "12.50", Json{{"k", 1}}, -7})));
  ClientSqlReader reader([&db] { return db.openPath(); });
  struct Case {
    const char* sql;
    Json args;
    const char* rows;
  };
  const Case cases[] = {
      {"SELECT n, r, t, b, u FROM t_values ORDER BY rowid DESC", Json::array(),
       R"([{"n":1,"r":4000000000.0,"t":"12.50","b":"{\"k\":1}","u":-7},)"
       R"({"n":1,"r":2.5,"t":"007","b":"a\u0000b","u":null}])"},
      {"SELECT t, n, n + 1 AS t FROM t_values WHERE u IS NULL", Json::array(), R"([{"t":2,"n":1}])"},
      {"SELECT ? AS a, ? AS b, ? AS c, ? AS d, ? AS e, ? AS f",
       Json::array({false, 12u, -0.25, "", nullptr, Json::array({1})}),
       R"([{"a":0,"b":12,"c":-0.25,"d":"","e":null,"f":"[1]"}])"},
      {"SELECT t FROM t_values WHERE n = 2", Json::array(), "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromLatin1(c.sql);
    EXPECT_EQ(Json(run(db.rawQuery(sql, c.args))).dump(), c.rows);
    EXPECT_EQ(Json(run(reader.read(sql, c.args))).dump(), c.rows);
  }
  // Two arguments for one placeholder must be refused by both readers instead of the surplus being
  // ignored.
  EXPECT_THROW(run(db.rawQuery(QStringLiteral("SELECT ?"), Json::array({1, 2}))), LocalException);
  EXPECT_THROW(run(reader.read(QStringLiteral("SELECT ?"), Json::array({1, 2}))), LocalException);
}

}  // namespace
