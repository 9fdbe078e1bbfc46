#include <gtest/gtest.h>

#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"
#include "server/local_server_fixture.h"

namespace {

// A table read writes its rows as text on the reader's thread; for the same
// statement that text is the dump of the rows read as values and converted
// as every answer converts them.
class TableReadTextTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    reader = ClientSqlReader::forLocalDb(LocalDB::instance());
    // Columns without a type keep what SQLite stores: integers, reals,
    // text and blobs side by side.
    exec(QStringLiteral("CREATE TABLE mixed_rows (id TEXT PRIMARY KEY, a, b, c TEXT)"));
    exec(QStringLiteral(R"(INSERT INTO mixed_rows VALUES
        ('r1', 5, 2.5, 'plain'),
        ('r2', -9223372036854775808, 1e300, 'quote " back \ slash'),
        ('r3', NULL, 0.1, char(10, 9, 1, 31, 127)),
        ('r4', X'00410042', -0.0, 'café 中文 😀'),
        ('r5', '007', 3.0, ''))"));
  }
  std::string asValues(const QString& sql) {
    const Rows rows = CoreServerFunctions::dataQueryConvert(run(reader->read(sql, Json::array(), {}, true)));
    return Json(rows).dump();
  }
  ClientSqlText asText(const QString& sql, qint64 maxText = 1 << 20) {
    return run(reader->readAsText(sql, Json::array(), {}, true, maxText));
  }

  std::shared_ptr<ClientSqlReader> reader;
};

TEST_F(TableReadTextTest, TheTextOfARowReadIsTheDumpOfItsConvertedValues) {
  const char* const statements[] = {
      "SELECT * FROM mixed_rows ORDER BY id",
      // A name that comes twice keeps its first place and its last value.
      "SELECT id, a AS name, b, c AS name FROM mixed_rows ORDER BY id",
      "SELECT count() AS \"count\" FROM mixed_rows",
      "SELECT * FROM mixed_rows WHERE id = 'none'",
      "SELECT 1 + 1 AS \"a\"\"b\", NULL AS n, x'' AS e",
  };
  for (const char* sql : statements) {
    SCOPED_TRACE(sql);
    const std::string values = asValues(QString::fromUtf8(sql));
    const ClientSqlText text = asText(QString::fromUtf8(sql));
    EXPECT_EQ(text.json, values);
    EXPECT_FALSE(text.tooLarge);
    EXPECT_EQ(text.rows, static_cast<qint64>(Json::parse(values).size()));
  }
  // The comparison means something: numbers are written as their text.
  EXPECT_NE(
      asText(QStringLiteral("SELECT a, b FROM mixed_rows WHERE id = 'r1'")).json.find(R"("a":"5","b":"2.5")"),
      std::string::npos);
}

TEST_F(TableReadTextTest, TextThatIsNotUtf8IsRefusedAndALongAnswerStopsAtItsLimit) {
  exec(QStringLiteral("INSERT INTO mixed_rows VALUES ('r6', 1, 1, X'41ff42')"));
  const QString all = QStringLiteral("SELECT * FROM mixed_rows ORDER BY id");
  EXPECT_THROW(asText(all), Json::type_error);
  EXPECT_THROW(asValues(all), Json::type_error);

  exec(QStringLiteral("DELETE FROM mixed_rows WHERE id = 'r6'"));
  const ClientSqlText cut = asText(all, 40);
  EXPECT_TRUE(cut.tooLarge);
  EXPECT_LT(cut.rows, 5);
  // A refused statement throws as a read does.
  EXPECT_THROW(asText(QStringLiteral("DELETE FROM mixed_rows")), LocalException);
}

}  // namespace
