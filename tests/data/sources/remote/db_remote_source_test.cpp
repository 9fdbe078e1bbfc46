/*
 * Runs DBRemoteSourceImpl against a simulated back office and checks both the requests it sends
 * and what it makes of the replies. The fixture signs in before a test body runs; the body then
 * leaves the simulated account to answer or scripts a reply for one path, drives the coroutine to
 * its end with run(), and looks at the result and the recorded requests. The record grows across
 * calls, so tests that count requests clear it or allow for the earlier ones.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "support/back_office_fixture.h"

namespace {

class DBRemoteSourceTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
  }

  // A "/get" that answers `pages` pages of two rows each and says the last one is `lastPage`.
  void scriptPages(std::optional<int> lastPage) {
    // The handler runs after this method has returned, so it holds lastPage by value. Ids follow
    // from the page number: page 0 gives 1 and 2, page 3 gives 7 and 8, which lets a test see a
    // skipped or repeated page.
    server.on("/api/v1.9/get", [lastPage](const RecordedRequest& request) {
      const int page = request.json().value("page", 0);
      Json body = Json::object();
      body["data"] = Json::array({Json{{"id", std::to_string(page * 2 + 1)}}, Json{{"id", std::to_string(page * 2 + 2)}}});
      if (lastPage) body["lastPage"] = *lastPage;
      return ScriptedReply::ofJson(body);
    });
  }

  QList<int> pagesAsked() const {
    QList<int> pages;
    for (const RecordedRequest& r : server.requestsTo("/api/v1.9/get")) pages << r.json()["page"].get<int>();
    return pages;
  }

  static QStringList ids(const Rows& rows) {
    QStringList list;
    for (const Row& row : rows) list << QString::fromStdString(row["id"].get<std::string>());
    return list;
  }

  // Gives the text of the exception that ends the task, or a marker when it ends well, so that a
  // comparison with the expected message also fails when nothing was thrown.
  QString failureOf(QCoro::Task<Rows>&& task) {
    try {
      run(std::move(task));
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no failure)");
  }

  DBRemoteSourceImpl remote;
};

TEST_F(DBRemoteSourceTest, AllPagesAreFetchedInOrderOnlyWhenAsked) {
  struct Case {
    std::optional<int> lastPage;
    bool all;
    QList<int> pages;
  };
  // The last page counts as a page to fetch: 3 means four requests, 0 to 3. A reply that names no
  // last page ends the reading after page 0, and so does leaving returnAllPages off, whatever the
  // reply says.
  const Case cases[] = {{3, true, {0, 1, 2, 3}}, {std::nullopt, true, {0}}, {3, false, {0}}};
  for (const Case& c : cases) {
    // pagesAsked() reads the whole record, so the second case would otherwise see the first case's
    // four pages before its own.
    server.clearRequests();
    scriptPages(c.lastPage);
    GetTableOptions options;
    options.returnAllPages = c.all;
    const Rows rows = run(remote.getTable("s_items", options));
    EXPECT_EQ(pagesAsked(), c.pages);
    EXPECT_EQ(rows.size(), size_t(c.pages.size() * 2));
    EXPECT_EQ(ids(rows).first(), "1");
    if (c.pages.size() == 4) {
      EXPECT_EQ(ids(rows).last(), "8");
    }
  }
}

TEST_F(DBRemoteSourceTest, TableReadSendsOnlyTheOptionsGiven) {
  GetTableOptions options;
  options.condition = QString();
  run(remote.getTable("s_location", options));
  EXPECT_EQ(server.requests().back().json(), (Json{{"table", "s_location"}, {"page", 0}}));

  options.condition = "mark_deleted=0";
  options.fields = "id,name";
  options.sort = "name";
  options.limit = 1;
  const Rows rows = run(remote.getTable("s_location", options));
  EXPECT_EQ(server.requests().back().json(),
            (Json{{"table", "s_location"}, {"page", 0}, {"field", "id,name"}, {"sort", "name"},
                  {"condition", "mark_deleted=0"}, {"limit", 1}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front(), (Json{{"id", "1"}, {"name", "Main hall"}}));
}

TEST_F(DBRemoteSourceTest, RepliesThatHoldNoRowsFailWithTheirText) {
  struct Case {
    Json body;
    QString failure;
  };
  // A text error code comes with its message; a text under "data" with no error counts as code 0;
  // an object with neither is quoted whole, and so is a reply that is no object, under another
  // lead.
  const Case cases[] = {
      {Json{{"error", "12"}, {"message", "No such table"}}, "Failed -> error code 12, message: No such table"},
      {Json{{"data", "table is empty"}}, "Failed -> error code 0, message: table is empty"},
      {Json{{"rows", 1}}, "Failed parse response {\"rows\":1}"},
      {Json::array(), "Failed with: []"},
  };
  for (const Case& c : cases) {
    server.reply("/api/v1.9/get", c.body);
    EXPECT_EQ(failureOf(remote.getTable("s_items")), c.failure);
  }
  // An error whose message is not a text leaves the decision to "data".
  server.reply("/api/v1.9/get", Json{{"error", "1"}, {"message", 5}, {"data", Json{{"id", "9"}}}});
  // A single object under "data" is read as a list of one row.
  EXPECT_EQ(ids(run(remote.getTable("s_items"))), QStringList{"9"});
}

TEST_F(DBRemoteSourceTest, CreatedRowsGetANewIdOnlyWhenTheyHaveNone) {
  // No id, a null id, an empty id, the id "0".
  const std::optional<Json> givenIds[] = {std::nullopt, Json(), Json(""), Json("0")};
  for (const auto& id : givenIds) {
    Row row = Json{{"name", "Patio"}, {"pointid", "1"}};
    if (id) row["id"] = *id;
    const Row stored = run(remote.createRemoteRow(row, "s_location"));
    const QString sent = QString::fromStdString(server.requests().back().json()["data"]["id"].get<std::string>());
    EXPECT_GT(sent.toLongLong(), 0) << (id ? id->dump() : "absent");
    EXPECT_EQ(stored["id"], sent.toStdString());
    EXPECT_EQ(stored["mark_deleted"], "0");
  }
  const Row kept = run(remote.createRemoteRow(Json{{"id", "1234"}, {"name", "Cellar"}}, "s_location"));
  EXPECT_EQ(kept["id"], "1234");
  EXPECT_THROW(run(remote.createRemoteRow(Json{{"id", 77}}, "s_location")), std::runtime_error);
  server.reply("/api/v1.9/create", Json{{"error", "9"}, {"message", "Duplicate entry"}});
  try {
    run(remote.createRemoteRow(Json{{"name", "x"}}, "s_location"));
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Duplicate entry");
  }
}

TEST_F(DBRemoteSourceTest, UpdatesAndDeletesReachTheRows) {
  run(remote.updateRows(Json{{"mark_deleted", "1"}}, Json::array({"101", "102"}), "s_objects"));
  EXPECT_EQ(server.requests().back().json()["data"],
            Json::array({Json{{"id", "101"}, {"mark_deleted", "1"}}, Json{{"id", "102"}, {"mark_deleted", "1"}}}));
  EXPECT_EQ(account->rows("s_objects", "mark_deleted = '1' AND id IN ('101', '102')").size(), 2u);

  EXPECT_TRUE(run(remote.updateRemoteRow(Json{{"name", "Window"}}, "103", "s_objects")));
  EXPECT_EQ(account->rows("s_objects", "id = '103'")[0]["name"], "Window");
  EXPECT_FALSE(run(remote.updateRemoteRow(Json{{"name", "x"}}, "99999", "s_objects")));
  EXPECT_EQ(run(remote.updateRemoteRowNew(Json{{"capacity", "8"}}, "104", "s_objects"))["capacity"], "8");
  // Deleting marks the row: 105 is still in the table afterwards, with mark_deleted at 1.
  EXPECT_TRUE(run(remote.deleteRow("105", "s_objects")));
  EXPECT_EQ(account->rows("s_objects", "id = '105'")[0]["mark_deleted"], "1");

  EXPECT_THROW(run(remote.updateRows(Json::object(), Json::array({"1"}), "s_objects")), std::runtime_error);
  EXPECT_THROW(run(remote.updateRows(Json{{"a", "b"}}, Json::array(), "s_objects")), std::runtime_error);
  EXPECT_THROW(run(remote.updateMultipleRows(Rows{}, "s_objects")), std::runtime_error);
}

TEST_F(DBRemoteSourceTest, ChangeListNamesTheNewestLocalChangeOfEachTable) {
  openLocalDb();
  createLocalSchema();
  run(LocalDB::instance().insert("s_location", Json{{"id", "1"}, {"dtedit", "2026-01-12 08:00:00"}}));
  // Of the four tables asked about, s_location sends its row's dtedit, s_items, given no row here,
  // sends null, s_notifications sends this last sync time, and no_such_table is left out of the
  // body.
  setPref("last_sync_time", "2026-01-14 10:00:00");
  server.reply("/api/v1.9/getSyncListByDate", Json::array({"s_location"}));
  const QStringList changed =
      run(remote.getSyncListByDate({"s_location", "s_items", "s_notifications", "no_such_table"}));
  EXPECT_EQ(changed, QStringList{"s_location"});
  const RecordedRequest& request = server.requests().back();
  EXPECT_EQ(request.header("content-type"), "application/json");
  const Json sent = Json::parse(request.body.toStdString());
  EXPECT_EQ(sent, (Json{{"s_location", "2026-01-12 08:00:00"}, {"s_items", nullptr},
                        {"s_notifications", "2026-01-14 10:00:00"}}));
}

TEST_F(DBRemoteSourceTest, SchemaFetchStoresTheVersionAndFailsLoudly) {
  const QStringList statements = run(remote.getStructure("1"));
  EXPECT_EQ(statements.size(), 3);
  EXPECT_EQ(server.requests().back().json(), (Json{{"version", "1"}}));
  EXPECT_EQ(pref("remoteDBVersion"), "3");

  server.reply("/api/v1.9/getStructureSQLite", Json{{"error", "5"}, {"message", "No schema"}});
  EXPECT_THROW(run(remote.getStructure("0")), std::exception);
  // This reply names version 4 but carries no statements. The fetch fails and the stored version
  // stays 3, so a version is not recorded ahead of the schema it belongs to.
  server.reply("/api/v1.9/getStructureSQLite", Json{{"version", 4}});
  EXPECT_THROW(run(remote.getStructure("0")), std::exception);
  EXPECT_EQ(pref("remoteDBVersion"), "3");
}

TEST_F(DBRemoteSourceTest, ConnectionCheckIsTrueOnlyForStatus200InTime) {
  EXPECT_TRUE(run(remote.checkConnection()));
  server.reply("/api/v1.9/getStatus", Json(), 204);
  EXPECT_FALSE(run(remote.checkConnection()));
  server.on("/api/v1.9/getStatus", [](const RecordedRequest&) {
    ScriptedReply reply = ScriptedReply::ofJson(Json::object());
    reply.delayMs = 60'000;
    return reply;
  });
  // Starts as true so that the false expected at the end can come from the check and not from the
  // initial value.
  bool result = true;
  bool done = false;
  // The lambda captures nothing and takes pointers: a coroutine copies its parameters into its
  // frame, while captures would be gone with the temporary lambda at the end of this statement,
  // before the check resumes.
  auto task = [](DBRemoteSourceImpl* remote, bool* result, bool* done) -> QCoro::Task<> {
    *result = co_await remote->checkConnection();
    *done = true;
  }(&remote, &result, &done);
  // The two checks above sent the first two requests. Waiting for the third makes sure the call is
  // under way before the clock moves.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestsTo("/api/v1.9/getStatus").size() == 3; }, 10'000));
  // The limit is 10,000 ms: at 9,999 the check is still pending, and one more millisecond ends it,
  // long before the reply due after 60,000.
  clock->advance(9'999);
  QCoreApplication::processEvents();
  EXPECT_FALSE(done);
  clock->advance(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10'000));
  EXPECT_TRUE(done);
  EXPECT_FALSE(result);
}

TEST_F(DBRemoteSourceTest, ServerTimeIsReadFromTheReport) {
  EXPECT_EQ(run(remote.getDBDateTime()), clock->now());
  server.reply("/api/v1.9/getReport", Json::array({Json{{"serverTime", "2024-05-01 13:05:00"}}}));
  EXPECT_EQ(run(remote.getDBDateTime()), QDateTime(QDate(2024, 5, 1), QTime(13, 5)));
  // A date in another format does not parse and falls back to the test clock's time; an empty
  // report, below, has no such fallback and throws.
  server.reply("/api/v1.9/getReport", Json::array({Json{{"serverTime", "01.05.2024"}}}));
  EXPECT_EQ(run(remote.getDBDateTime()), clock->now());
  server.reply("/api/v1.9/getReport", Json::array());
  try {
    run(remote.getDBDateTime());
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Failed to fetch server time");
  }
}

TEST_F(DBRemoteSourceTest, ReportRunsTheQueryOnTheServer) {
  const auto rows = run(remote.getReport("SELECT count(*) AS n FROM s_objects"));
  ASSERT_TRUE(rows.has_value());
  // The back office answers every report value as its text: the demo's
  // twelve live tables and the one marked deleted.
  EXPECT_EQ(*rows, Json::array({Json{{"n", "13"}}}));
}

}  // namespace
