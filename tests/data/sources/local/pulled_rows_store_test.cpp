// The pull reads each page body straight into a flat batch and binds it to
// the insert; these cases check that it stores exactly what decoding every
// page into JSON and writing those rows stored, and fails the same way.
#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/sources/local/db_local_source_impl.h"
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
      {"escapes and a zero byte",
       {"{\"data\":[{\"id\":\"7\",\"a\":\"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\n\\t\",\"b\":\"\\u0000x\"}]}"},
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

}  // namespace
