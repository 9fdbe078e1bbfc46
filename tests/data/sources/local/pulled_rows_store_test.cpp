// The pull reads each page body straight into a flat batch and binds it to
// the insert; these cases check that it stores exactly what decoding every
// page into JSON and writing those rows stored, and fails the same way.
#include <gtest/gtest.h>

#include <cstring>

#include "data/db/local_db.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "support/back_office_fixture.h"

namespace {

class PulledRowsStoreTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    // Columns of each affinity, and one without, which keeps what is bound.
    for (const char* table : {"t_pull_tree", "t_pull_batch"}) {
      run(LocalDB::instance().rawUpdate(QStringLiteral("CREATE TABLE %1 (id TEXT PRIMARY KEY, a TEXT, b, c NUMERIC, "
                                                       "d INTEGER, e REAL)")
                                            .arg(QLatin1String(table))));
    }
  }

  // Page `n` of the pull answers bodies[n], as written.
  void servePages(std::vector<QByteArray> bodies) {
    server.on("/api/v1.9/get", [bodies](const RecordedRequest& request) {
      const size_t page = request.json().value("page", 0);
      ScriptedReply reply;
      reply.body = bodies.at(std::min(page, bodies.size() - 1));
      return reply;
    });
  }

  Rows stored(const QString& table) {
    return run(LocalDB::instance().rawQuery(
        QStringLiteral("SELECT id, typeof(id) AS tid, a, typeof(a) AS ta, b, typeof(b) AS tb, c, typeof(c) AS tc, "
                       "d, typeof(d) AS td, e, typeof(e) AS te, hex(a) AS xa, hex(b) AS xb FROM %1 ORDER BY rowid")
            .arg(table)));
  }

  // Pulls the served pages both ways; each way's failure text, or "" when it stored.
  std::pair<QString, QString> pullBothWays() {
    GetTableOptions options;
    options.returnAllPages = true;
    DBLocalSourceImpl local;
    auto failure = [](auto&& work) -> QString {
      try {
        work();
      } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
      }
      return QString();
    };
    const QString tree = failure([&] {
      Rows rows = run(remote.getTable(QStringLiteral("t_pull_tree"), options));
      run(local.updateTable(QStringLiteral("t_pull_tree"), std::move(rows)));
    });
    QString batch = failure([&] {
      RowBatch rows = run(remote.getTableRows(QStringLiteral("t_pull_batch"), options));
      run(local.updateTable(QStringLiteral("t_pull_batch"), std::move(rows)));
    });
    // A failure names its table.
    batch.replace(QStringLiteral("t_pull_batch"), QStringLiteral("t_pull_tree"));
    return {tree, batch};
  }

  DBRemoteSourceImpl remote;
};

TEST_F(PulledRowsStoreTest, TrickyPagesAreStoredAsTheirDecodedRowsWere) {
  struct Case {
    const char* name;
    std::vector<QByteArray> pages;
    size_t rows;
  };
  const Case cases[] = {
      {"numbers",
       {R"({"data":[{"id":"1","a":12.50,"b":12.50,"c":"12.50","d":"7","e":"7"},
                    {"id":"2","a":-0,"b":1e3,"c":18446744073709551615,"d":-9223372036854775808,"e":0.1},
                    {"id":3,"a":true,"b":false,"c":9223372036854775807,"d":1.5,"e":2},
                    {"id":4.0,"a":123456789012345678901234567890,"b":-1.25e-7,"c":"x","d":"12abc","e":" 3 "}],
           "lastPage":0})"},
       4},
      {"nulls and nested values as their text",
       {R"({"lastPage":"0","data":[{"id":"5","a":null,"b":null,"c":null},
           {"id":"6","a":{"x":[1,2.50,{"y":null}],"z":"q\u00e9"},"b":[],"c":{},"d":[true,"\n"]}]})"},
       2},
      {"escapes, a zero byte, empty texts",
       {"{\"data\":[{\"id\":\"7\",\"a\":\"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ "
        "\\n\\t\",\"b\":\"\\u0000x\",\"c\":\"\",\"d\":\"\"}]}"},
       1},
      {"unknown keys, a repeated key, another key order",
       {R"({"data":[{"id":"8","unknown":"x","a":"kept","deep_unknown":{"k":[1]}},
                    {"id":"9","a":"first","b":"b","a":"second"},
                    {"b":"order","id":"10","a":"other"},
                    {"id":"11"}]})"},
       4},
      {"pages in order, a later row replacing an earlier one, spaces",
       {" {\n \"data\" : [ { \"id\" : \"12\" , \"a\" : \"page 0\" } ] , \"lastPage\" : 2 }\n",
        R"({"data":[{"id":"13","a":"page 1"},{"id":"12","a":"page 1 again"}]})",
        R"({"data":{"id":"14","a":"one row, not a list"},"message":"ok","error":null})"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"t_pull_tree", "t_pull_batch"}) {
      run(LocalDB::instance().deleteRows(QString::fromLatin1(table)));
    }
    servePages(c.pages);
    const auto [tree, batch] = pullBothWays();
    EXPECT_EQ(tree, QString());
    EXPECT_EQ(batch, QString());
    const Rows expected = stored(QStringLiteral("t_pull_tree"));
    EXPECT_EQ(expected.size(), c.rows);
    EXPECT_EQ(stored(QStringLiteral("t_pull_batch")), expected);
  }
}

TEST_F(PulledRowsStoreTest, BodiesThatAreNoPlainPageFailOrStoreAsBefore) {
  const std::vector<QByteArray> cases[] = {
      {R"({"error":"12","message":"No such table"})"},
      {R"({"data":"table is empty"})"},
      {R"({"rows":1})"},
      {"[]"},
      {"not json"},
      {""},
      {R"({"data":[{"id":"1"}]} trailing)"},
      {R"({"data":[{"id":"1","a":"x"}],"lastPage":1})", R"({"error":"5","message":"Page gone"})"},
      // Rows the write refuses: one that is no object, one with unknown columns only.
      {R"({"data":[{"id":"1"},7]})"},
      {R"({"data":[{"id":"1"},["x"]]})"},
      {R"({"data":[{"id":"1"},{"other":"x"}]})"},
      // An error whose message is no text leaves the decision to "data".
      {R"({"error":"1","message":5,"data":{"id":"9","a":"kept"}})"},
      // A second "data" replaces the first.
      {R"({"data":[{"id":"1","a":"first"}],"data":[{"id":"2","a":"second"}]})"},
  };
  for (const std::vector<QByteArray>& pages : cases) {
    SCOPED_TRACE(pages.front().toStdString());
    for (const char* table : {"t_pull_tree", "t_pull_batch"}) {
      run(LocalDB::instance().deleteRows(QString::fromLatin1(table)));
    }
    servePages(pages);
    const auto [tree, batch] = pullBothWays();
    EXPECT_EQ(batch, tree);
    EXPECT_EQ(stored(QStringLiteral("t_pull_batch")), stored(QStringLiteral("t_pull_tree")));
  }
}

// simdjson reads the bodies; where it could keep another value than the
// lexer it hands the body to the lexer. Either way the cells are the lexer's.
TEST(PulledRowsReaderTest, SimdjsonKeepsTheCellsTheLexerKeeps) {
  const char* const bodies[] = {
      R"({"data":[{"id":"1","big":123456789012345678901234567890,"u":18446744073709551615,
                   "i":-9223372036854775808,"max":9223372036854775807,"z":0,"nz":-0}],"lastPage":3})",
      R"({"data":[{"e1":1e3,"e2":-1.25E-7,"e3":2.5e+300,"small":4.9e-324,"f":0.1,"g":12.50,"h":1.0,"nzf":-0.0}]})",
      R"({"data":[{"u":"caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \b\f\n\r\t","plain":"\u00e9t\u00e9","empty":""}]})",
      R"({"data":[{"nested":{"x":[1,2.50,{"y":null}],"z":"q\u00e9","x":"again"},"list":[true,false,null,-0.5],
                   "emptyObject":{},"emptyList":[],"deep":[[[{"a":[1e2]}]]]}]})",
      R"({"data":[{"n":null,"t":true,"f":false,"a":"b","a":"repeated"},{"a":"other","n":1},[1],7,"x",null]})",
      R"({"data":{"id":"one row","v":1},"message":"ok","error":null,"meta":{"k":[1,"2"]}})",
      R"({"error":"7","data":[{"id":"1"}]})",
      R"({"data":"text"})",
      R"({"data":[{"id":"1"}],"data":[{"id":"2"}]})",
      R"({"data":[{"bad":"\ud800"}]})",
      R"({"data":[{"bad":"\udc00x"}]})",
      "{\"data\":[{\"bad\":\"\xff\"}]}",
      R"({"data":[{"id":"1"}]} trailing)",
      R"([{"id":"1"}])",
      "",
  };
  for (const char* text : bodies) {
    SCOPED_TRACE(text);
    // simdjson reads a body with room for its padding after it where it
    // lies, and copies any other first.
    for (const bool roomAfter : {false, true}) {
      SCOPED_TRACE(roomAfter ? "read where it lies" : "copied");
      QByteArray body = QByteArray::fromRawData(text, static_cast<qsizetype>(std::strlen(text)));
      if (roomAfter) {
        body = QByteArray(text);
        body.reserve(body.size() + 64);
      }
      RowBatch fast;
      RowBatch lexed;
      Json fastEnvelope;
      Json lexedEnvelope;
      const bool fastTaken = fast.appendPage(body, fastEnvelope, RowBatch::Reader::fastest);
      const bool lexedTaken = lexed.appendPage(body, lexedEnvelope, RowBatch::Reader::lexer);
      ASSERT_EQ(fastTaken, lexedTaken);
      EXPECT_EQ(fastEnvelope.dump(), lexedEnvelope.dump());
      ASSERT_EQ(fast.size(), lexed.size());
      for (size_t row = 0; row < fast.size(); ++row) {
        EXPECT_EQ(fast.isObject(row), lexed.isObject(row));
        ASSERT_EQ(fast.end(row) - fast.begin(row), lexed.end(row) - lexed.begin(row));
        for (const RowBatch::Cell *a = fast.begin(row), *b = lexed.begin(row); a != fast.end(row); ++a, ++b) {
          const std::string& key = fast.keyName(a->key);
          SCOPED_TRACE(key);
          EXPECT_EQ(key, lexed.keyName(b->key));
          ASSERT_EQ(a->kind, b->kind);
          if (a->kind == RowBatch::Kind::text) EXPECT_EQ(fast.text(*a), lexed.text(*b));
          if (a->kind == RowBatch::Kind::integer) EXPECT_EQ(a->integer, b->integer);
          // Bit for bit: a negative zero is not the zero.
          if (a->kind == RowBatch::Kind::real) EXPECT_EQ(std::memcmp(&a->real, &b->real, sizeof(double)), 0);
        }
      }
    }
  }
}

// A page of `rows` rows whose keys come in pairs that differ in one byte
// (at the end, in the middle, in length), the pair and the order changing
// from row to row, with texts of every short length; `last` ends the list.
std::string pulledRowsNearMissPage(int rows, const std::string& last = {}) {
  static const char* const pairs[][2] = {
      {"a", "b"},
      {"ab", "ac"},
      {"abc", "abd"},
      {"abcd", "abce"},
      {"abcdefg", "abcdefh"},
      {"abcdefgh", "abcdefgi"},
      {"abcdefghi", "xbcdefghi"},
      {"price_1234567890", "price_1234567891"},
      {"long_column_name_x", "long_column_name_y"},
      {"id", "idx"},
  };
  constexpr int pairCount = sizeof(pairs) / sizeof(pairs[0]);
  std::string body = R"({"lastPage":0,"data":[)";
  for (int row = 0; row < rows; ++row) {
    body += row ? ",{" : "{";
    for (int i = 0; i < pairCount; ++i) {
      const int pair = (i + row / 3) % pairCount;
      if ((row + pair) % 7 == 0) continue;
      const char* key = pairs[pair][(row >> pair) & 1];
      body += (body.back() == '{' ? "\"" : ",\"") + std::string(key) + "\":";
      if ((row + i) % 5 == 0) {
        body += std::to_string(row * 31 + i);
      } else if ((row + i) % 11 == 0) {
        body += "null";
      } else {
        body += '"' + std::string(static_cast<size_t>((row + 3 * i) % 41), static_cast<char>('a' + i)) + '"';
      }
    }
    body += "}";
  }
  return body + last + "]}";
}

// The batch holds each row's keys and values in the row's order, checked
// against the decoded rows over pages that fill several of its blocks, also
// after a page it refused or handed from simdjson to the lexer, and in
// blocks an earlier batch held.
TEST(PulledRowsReaderTest, EveryRowKeepsItsOwnKeysAndValuesAcrossManyRows) {
  const std::string big = R"(,{"id":"big","v":123456789012345678901234567890})";
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    std::vector<bool> taken;
  };
  const Case cases[] = {
      {"one large page", {pulledRowsNearMissPage(3000)}, {true}},
      {"several pages",
       {pulledRowsNearMissPage(700), pulledRowsNearMissPage(1), pulledRowsNearMissPage(2500)},
       {true, true, true}},
      {"a refused page between two",
       {pulledRowsNearMissPage(1500), pulledRowsNearMissPage(2000, R"(,7],"error":"1","x":[)"),
        pulledRowsNearMissPage(1200)},
       {true, false, true}},
      {"a page the lexer reads",
       {pulledRowsNearMissPage(900), pulledRowsNearMissPage(2200, big)},
       {true, true}},
      // Enough for blocks of the largest size, which the second reader's
      // batch takes again from the first one's.
      {"blocks a finished batch left", {pulledRowsNearMissPage(10000)}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::pair<RowBatch::Reader, bool> readers[] = {{RowBatch::Reader::fastest, false},
                                                         {RowBatch::Reader::fastest, true},
                                                         {RowBatch::Reader::lexer, false}};
    for (const auto& [reader, roomAfter] : readers) {
      SCOPED_TRACE(roomAfter ? "read where it lies" : "copied");
      RowBatch batch;
      std::vector<Json> expected;
      for (size_t page = 0; page < c.pages.size(); ++page) {
        Json envelope;
        QByteArray body =
            QByteArray::fromRawData(c.pages[page].data(), static_cast<qsizetype>(c.pages[page].size()));
        if (roomAfter) {
          body = QByteArray::fromStdString(c.pages[page]);
          body.reserve(body.size() + 64);
        }
        ASSERT_EQ(batch.appendPage(body, envelope, reader), c.taken[page]);
        if (!c.taken[page]) continue;
        const Json decoded = Json::parse(c.pages[page]);
        for (const Json& row : decoded["data"]) expected.push_back(row);
      }
      ASSERT_EQ(batch.size(), expected.size());
      for (size_t row = 0; row < batch.size(); ++row) {
        const Json& want = expected[row];
        ASSERT_EQ(static_cast<size_t>(batch.end(row) - batch.begin(row)), want.size()) << row;
        auto it = want.begin();
        for (const RowBatch::Cell* cell = batch.begin(row); cell != batch.end(row); ++cell, ++it) {
          ASSERT_EQ(batch.keyName(cell->key), it.key()) << row;
          if (it->is_string()) {
            ASSERT_EQ(cell->kind, RowBatch::Kind::text) << row << " " << it.key();
            ASSERT_EQ(batch.text(*cell), it->get<std::string>()) << row << " " << it.key();
          } else if (it->is_null()) {
            ASSERT_EQ(cell->kind, RowBatch::Kind::null) << row << " " << it.key();
          } else if (it->is_number_integer()) {
            ASSERT_EQ(cell->kind, RowBatch::Kind::integer) << row << " " << it.key();
            ASSERT_EQ(cell->integer, it->get<std::int64_t>()) << row << " " << it.key();
          } else {
            ASSERT_EQ(cell->kind, RowBatch::Kind::real) << row << " " << it.key();
          }
        }
      }
    }
  }
}

// A full-table pull empties the table and writes its rows in slices inside
// one transaction; a slice of 0 makes every few rows a slice of their own.
class PulledRowsSlicedWriteTest : public PulledRowsStoreTest {
 protected:
  void SetUp() override {
    PulledRowsStoreTest::SetUp();
    LocalDB::setWriteSliceForTests(std::chrono::microseconds(0));
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "CREATE TABLE t_pull_slices (id TEXT PRIMARY KEY, a TEXT NOT NULL, b TEXT DEFAULT 'd' NOT NULL)")));
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("INSERT INTO t_pull_slices (id, a) VALUES ('old', 'kept')")));
  }
  void TearDown() override {
    LocalDB::setWriteSliceForTests(std::chrono::microseconds(4000));
    PulledRowsStoreTest::TearDown();
  }

  // Rows "0".."count-1" with a = "pulled <n>", `extra` appended as they are.
  static RowBatch pulledRows(int count, const std::string& extra = {}) {
    std::string body = R"({"data":[)";
    for (int i = 0; i < count; ++i) {
      body += (i ? "," : "") + std::string(R"({"id":")") + std::to_string(i) + R"(","a":"pulled )" +
              std::to_string(i) + R"("})";
    }
    body += extra + "]}";
    RowBatch rows;
    Json envelope;
    EXPECT_TRUE(rows.appendPage(QByteArray::fromStdString(body), envelope));
    return rows;
  }

  Rows table() {
    return run(
        LocalDB::instance().rawQuery(QStringLiteral("SELECT id, a, b FROM t_pull_slices ORDER BY rowid")));
  }

  SyncLocalSource sync{LocalDB::instance()};
};

TEST_F(PulledRowsSlicedWriteTest, TheEmptiedTableHoldsThePulledRowsALaterRowReplacingAnEarlier) {
  run(sync.replaceTable(QStringLiteral("t_pull_slices"),
                        pulledRows(40, R"(,{"id":"3","a":"again"},{"id":"40","a":"x","b":null})")));
  const Rows rows = table();
  ASSERT_EQ(rows.size(), 41u);
  EXPECT_EQ(rows.front()["id"], "0");
  const auto row = [&](const std::string& id) {
    return *std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r["id"] == id; });
  };
  EXPECT_EQ(row("3")["a"], "again");
  EXPECT_EQ(row("39")["a"], "pulled 39");
  // A null for a column with a default takes the default, as over existing rows.
  EXPECT_EQ(row("40")["b"], "d");
}

TEST_F(PulledRowsSlicedWriteTest, AWriteIssuedBetweenSlicesWaitsForThePull) {
  QCoro::Task<> pull = sync.replaceTable(QStringLiteral("t_pull_slices"), pulledRows(200));
  // Had it run between the slices, the row it changes would not be written yet.
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE t_pull_slices SET a = 'local' WHERE id = '150'")));
  run(std::move(pull));
  const Rows rows = table();
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows[150]["a"], "local");
}

TEST_F(PulledRowsSlicedWriteTest, ARowFailingInALaterSliceLeavesTheTableAsItWas) {
  // The table's rows cannot be replaced by a row without "a".
  EXPECT_THROW(
      run(sync.replaceTable(QStringLiteral("t_pull_slices"), pulledRows(100, R"(,{"id":"bad","a":null})"))),
      std::exception);
  const Rows rows = table();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front()["a"], "kept");
  // Nor is a write over existing rows half done.
  DBLocalSourceImpl local;
  EXPECT_THROW(
      run(local.updateTable(QStringLiteral("t_pull_slices"), pulledRows(100, R"(,{"id":"bad","a":null})"))),
      std::exception);
  EXPECT_EQ(table().size(), 1u);
}

}  // namespace
