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
  auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  Clock::install(clock);
  EXPECT_EQ(
      CoreServerFunctions::replaceNowToDate(QStringLiteral("{\"now()\":\"Now()\",\"b\":\"NOW() nOw()\"}")),
      QStringLiteral(
          "{\"2025-03-02 09:05:03\":\"2025-03-02 09:05:03\",\"b\":\"2025-03-02 09:05:03 nOw()\"}"));
  EXPECT_EQ(CoreServerFunctions::replaceNowToDate(QStringLiteral("dt < now()"), true),
            QStringLiteral("dt < datetime('now')"));
  Clock::install(nullptr);
}

TEST(CoreServerFunctions, RowsComeBackAsTextInTheirKeyOrder) {
  Rows rows(1, Json::parse(R"({"z":7,"a":12.5,"w":2.0,"n":null,"t":"x","big":12345678901})"));
  EXPECT_EQ(CoreServerFunctions::dataQueryConvert(rows).front().dump(),
            R"({"z":"7","a":"12.5","w":"2.0","n":null,"t":"x","big":"12345678901"})");
}

TEST(CoreServerFunctions, NoticeDetailsKeepEachIdOncePerTableAndOperation) {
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
    QCoro::Task<> held = holdConnection(db, log);
    QString answer;
    try {
      answer = co_await CoreServerFunctions::requireTable(db, name);
    } catch (const BadResponseError& e) {
      answer = e.type == BadResponseType::checkTableName ? QStringLiteral("refused")
                                                         : QStringLiteral("other error");
    }
    log << name + QStringLiteral(": ") + answer;
    co_await held;
  }
}

using RequireTableTest = TempProfile;

TEST_F(RequireTableTest, ATableNameCheckWaitsForAHeldConnectionAndThenAnswers) {
  LocalDB& db = LocalDB::instance();
  run(db.init(QStringLiteral("bistro")));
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
    reader = std::make_unique<ClientSqlReader>([this] { return path; });
  }

  QTemporaryDir dir;
  QString path;
  std::unique_ptr<ClientSqlReader> reader;
};

TEST_F(ClientSqlReaderTest, OnlyReadsPassAndTokensReadAsNull) {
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
  };
  for (const char* sql : refused) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(reader->read(QString::fromLatin1(sql)), LocalException);
  }
  const Rows rows = reader->read(QStringLiteral("SELECT id, name, cookie_key FROM s_employee WHERE name = ?"),
                                 Json::parse(R"(["Anna"])"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().dump(), R"({"id":"1","name":"Anna","cookie_key":null})");
  EXPECT_EQ(
      reader
          ->read(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3) "
                                "SELECT count(*) AS c FROM n"))
          .front()["c"],
      3);
  EXPECT_TRUE(
      reader->read(QStringLiteral("SELECT id FROM s_employee WHERE cookie_key = 'secret-token'")).empty());
}

TEST_F(ClientSqlReaderTest, AFilePutInPlaceOfTheOpenOneIsReadAfresh) {
  ASSERT_EQ(reader->read(QStringLiteral("SELECT name FROM s_employee")).size(), 1u);
  const QString fresh = dir.filePath(QStringLiteral("fresh.db"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fresh.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_exec(
      db, "CREATE TABLE s_employee (id TEXT, name TEXT); INSERT INTO s_employee VALUES ('1','A'), ('2','B');",
      nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(fresh, path));
  EXPECT_EQ(reader->read(QStringLiteral("SELECT name FROM s_employee")).size(), 2u);
}

}  // namespace
