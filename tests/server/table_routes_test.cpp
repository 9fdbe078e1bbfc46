/*
 * Checks the local server's table routes over HTTP: reading, creating, updating and deleting rows,
 * listing the tables changed since a time, and handing out schema statements. Most tests put rows
 * straight into the database, send a JSON request and compare both the reply and what is stored,
 * so a refusal that still wrote something would show. Several set the fixture's clock first,
 * because row stamps and reply times come from it. Those that check notices connect a push client
 * before the write and read the messages in order.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "server/local_server_fixture.h"

namespace {

class TableRoutesTest : public LocalServerFixture {
 protected:
  // The smallest row the tests need. It leaves out dtedit, idout and mark_deleted, so what the
  // server fills in can be seen.
  static Json client(const QString& id, const char* name = "Guest") {
    Json row = Json::object();
    row["id"] = json::utf8(id);
    row["name"] = name;
    return row;
  }
  // Gives a null Json when no row has the id. All columns are read, so a test can look at stamps
  // and marks that the reply does not show.
  Json clientRow(const char* id) {
    Json args = Json::array();
    args.push_back(id);
    const Rows rows = query(QStringLiteral("SELECT * FROM s_clients WHERE id = ?"), args);
    return rows.empty() ? Json() : rows.front();
  }
  // Counts the stored rows whether or not they are marked as deleted.
  int count(const QString& table) {
    return query(QStringLiteral("SELECT count(*) AS n FROM ") + table).front()["n"].get<int>();
  }
  // The data may be one row object or an array of rows; the create route is tested with both.
  static Json body(const char* table, Json data) {
    Json out = Json::object();
    out["table"] = table;
    out["data"] = std::move(data);
    return out;
  }
};

TEST_F(TableRoutesTest, ATableReadPagesTheRowsItsConditionSelects) {
  Json rows = Json::array();
  // The numbers are padded to four digits so that text order equals number order; unpadded, c10
  // would sort before c2. Row i is thus found by its id, and the first id of a page shows its
  // offset.
  for (int i = 0; i < 3000; ++i) rows.push_back(client(QStringLiteral("c%1").arg(i, 4, 10, QLatin1Char('0'))));
  insert(QStringLiteral("s_clients"), rows);
  struct Case {
    const char* name;
    Json request;
    size_t rows;
    const char* firstId;
    int lastPage;
  };
  // Pages count from 0: limit 1000 with page 2 skips 2000 rows and starts at c2000. lastPage is
  // the number of selected rows divided by the limit, rounded up: 3000 / 1000 gives 3, and the ten
  // rows below c0010 at 4 a page give 3 as well. Without a limit the page is ignored and lastPage
  // is 0, as it is for limit 0.
  const Case cases[] = {
      {"limit and page", Json::parse(R"({"limit":1000,"page":2})"), 1000, "c2000", 3},
      {"limit without page", Json::parse(R"({"limit":1000})"), 1000, "c0000", 3},
      {"page without limit", Json::parse(R"({"page":2})"), 3000, "c0000", 0},
      {"limit as text", Json::parse(R"({"limit":"1","page":"3"})"), 1, "c0003", 3000},
      {"limit 0", Json::parse(R"({"limit":0})"), 0, nullptr, 0},
      {"pages of the condition", Json::parse(R"({"limit":4,"condition":"id < 'c0010'"})"), 4, "c0000", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json request = c.request;
    request["table"] = "s_clients";
    // SQL promises no order without a sort, and the expected first ids depend on one.
    request["sort"] = "id";
    const Json reply = post(QStringLiteral("/get"), request).json();
    ASSERT_TRUE(reply.is_object());
    ASSERT_EQ(reply["data"].size(), c.rows) << reply.dump().substr(0, 300);
    // A case that expects no rows has no first id to compare.
    if (c.firstId) EXPECT_EQ(reply["data"][0]["id"], c.firstId);
    EXPECT_EQ(reply["lastPage"], c.lastPage);
  }
  // A page past every number is refused, not wrapped round to another page.
  const Json past = post(QStringLiteral("/get"),
                         Json::parse(R"({"table":"s_clients","limit":2,"page":"4611686018427387904"})")).json();
  // The page asked for is 2^62; times the limit of 2 its offset would be 2^63, one more than a
  // signed 64-bit number holds.
  EXPECT_EQ(past["error"], "400");
  EXPECT_FALSE(past.contains("data"));
}

TEST_F(TableRoutesTest, ATableReadAnswersValuesAsTextInItsKeyOrderAtTheRequestTime) {
  // The columns cover an integer, a real with a fraction, a whole real and a NULL: 2.0 has to keep
  // its ".0" as text, and NULL has to stay null.
  exec(QStringLiteral("CREATE TABLE test_values (id TEXT, n INTEGER, r REAL, w REAL, z TEXT)"));
  exec(QStringLiteral("INSERT INTO test_values VALUES ('a', 7, 12.5, 2.0, NULL)"));
  // Single-digit parts show that the reply's datetime is not padded with zeros: 9:5:3, not
  // 09:05:03.
  const QDateTime at(QDate(2025, 3, 2), QTime(9, 5, 3));
  clock->setNow(at);
  const Answer answer = post(QStringLiteral("/get"), Json::parse(R"({"table":"test_values","field":"id,n,r,w,z"})"));
  // The timestamp is worked out from the same QDateTime, so the test holds in whatever time zone
  // it runs. The body is compared as bytes because the order of the keys is part of what is
  // tested.
  const QByteArray expected = R"({"lastPage":0,"datetime":"2025-03-02 9:5:3","timestamp":)" +
                              QByteArray::number(at.toSecsSinceEpoch()) +
                              R"(,"data":[{"id":"a","n":"7","r":"12.5","w":"2.0","z":null}]})";
  EXPECT_EQ(answer.body, expected);
  EXPECT_EQ(post(QStringLiteral("/get"), Json::parse(R"({"table":"nothing"})")).body,
            R"j({"error":"123","message":"Check the table name (table)"})j");
  // A request that names no table gets the same error number as one naming an unknown table.
  EXPECT_EQ(post(QStringLiteral("/get"), Json::object()).json()["error"], "123");
}

TEST_F(TableRoutesTest, ClientSqlOnlyReadsAndNeverSeesTokens) {
  insert(QStringLiteral("s_clients"), Json::array({client(QStringLiteral("1"), "Anna"), client(QStringLiteral("2"), "Boris")}));
  struct Case {
    const char* name;
    const char* table;
    const char* field;
    const char* condition;
    const char* sort;
  };
  // The cases put their SQL into the condition, the sort and the field list in turn, since each of
  // these becomes part of the statement.
  const Case refused[] = {
      {"second statement", "s_clients", "*", "1=1; DELETE FROM s_clients", ""},
      {"write in the ordering", "s_clients", "*", "", "id; UPDATE s_clients SET name = 'x'"},
      {"extension loading", "s_clients", "load_extension('/tmp/evil.so')", "", ""},
      {"pragma", "s_clients", "*", "id IN (SELECT name FROM pragma_table_info('s_clients'))", ""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    Json request = Json::object();
    request["table"] = c.table;
    request["field"] = c.field;
    // An empty string stands for a key that is left out of the request.
    if (*c.condition) request["condition"] = c.condition;
    if (*c.sort) request["sort"] = c.sort;
    const Json reply = post(QStringLiteral("/get"), request).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
  }
  // The error reply alone would not show that nothing ran, so the number of rows and Anna's name
  // are read back.
  EXPECT_EQ(count(QStringLiteral("s_clients")), 2);
  EXPECT_EQ(json::text(clientRow("1"), "name"), QStringLiteral("Anna"));

  const Json tokens = post(QStringLiteral("/get"), Json::parse(R"({"table":"s_employee","field":"id,cookie_key","condition":"id = '5'"})")).json();
  ASSERT_EQ(tokens["data"].size(), 1u);
  // The row itself is returned; its token column reads as NULL.
  EXPECT_TRUE(tokens["data"][0]["cookie_key"].is_null());
  // Tokens do not show through a condition either: the inner count comes to 0, 0 > 0 is false, and
  // neither of the two clients is returned.
  const Json probe = post(QStringLiteral("/get"), Json::parse(R"({"table":"s_clients","condition":"(SELECT count(*) FROM s_employee WHERE cookie_key IS NOT NULL) > 0"})")).json();
  EXPECT_EQ(probe["data"].size(), 0u);
  // The conditions clients send keep working.
  const Json usual = post(QStringLiteral("/get"), Json::parse(R"j({"table":"s_clients","condition":"name LIKE 'A%' AND ifnull(dtedit,'') < datetime('now')","sort":"name desc"})j")).json();
  ASSERT_EQ(usual["data"].size(), 1u);
  EXPECT_EQ(usual["data"][0]["name"], "Anna");
}

TEST_F(TableRoutesTest, ACreateNumbersItsRowsMarksThemForUploadAndTellsTheClients) {
  Json existing = client(QStringLiteral("1"));
  // The highest number in the table is 16, so the three new rows are expected to get 17, 18 and
  // 19.
  existing["idout"] = "16";
  insert(QStringLiteral("s_clients"), Json::array({existing}));
  // Connected before the write, because the notice goes to the clients present at that moment.
  auto listener = connectPushClient();
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  // now() is sent in three spellings and in three columns, name among them, and has to become the
  // clock's time in each. The second row names an idout of 900, which the server replaces with 18.
  const QByteArray request =
      R"j({"table":"s_clients","data":[{"id":"17","name":"now()","dtedit":"Now()","birthday":"NOW()"},{"id":"18","idout":"900"},{"id":"19"}]})j";
  const Answer answer = call("POST", QStringLiteral("/api/v1.9/create"), request, bearer());
  const Json reply = answer.json();
  ASSERT_EQ(reply["message"], "success") << answer.body.toStdString();
  // For a request with several rows, the reply's data is the first of them.
  EXPECT_EQ(reply["data"]["id"], "17");
  EXPECT_EQ(reply["data"]["idout"], "17");
  // A created row carries idlink 0, while the update and delete tests expect -1.
  EXPECT_EQ(reply["data"]["idlink"], "0");
  EXPECT_EQ(reply["data"]["name"], "2025-03-02 09:05:03");
  EXPECT_EQ(reply["data"]["dtedit"], "2025-03-02 09:05:03");
  EXPECT_EQ(reply["data"]["birthday"], "2025-03-02 09:05:03");
  EXPECT_EQ(json::text(clientRow("18"), "idout"), QStringLiteral("18"));
  EXPECT_EQ(json::text(clientRow("19"), "idout"), QStringLiteral("19"));

  const Json notice = nextMessage(*listener);
  EXPECT_EQ(notice["status"], "created");
  EXPECT_EQ(notice["data"], Json::parse(R"(["s_clients"])"));
  // One notice covers the whole request and names the rows by id alone.
  EXPECT_EQ(notice["details"], Json::parse(R"({"s_clients":{"insert":[{"id":"17"},{"id":"18"},{"id":"19"}]}})"));
}

// A client writes a new row without its mark, as the back office's wire
// form has it; the row must still be live for every `mark_deleted = 0` read
// (a fee's newly linked tax is charged through one).
TEST_F(TableRoutesTest, ACreateWithoutAMarkStoresALiveRow) {
  grantRights(QStringLiteral("5"), {QStringLiteral("s_nds_type")});
  struct Case {
    const char* name;
    const char* table;
    const char* row;
    const char* stored;  // the mark read back; nullptr: the table has none
  };
  const Case cases[] = {
      {"a tax link without a mark", "t_tax_relations",
       R"j({"id":"n1","src_tax_fee_id":"3","applied_tax_id":"2","dtedit":"now()"})j", "0"},
      {"a client without a mark", "s_clients", R"({"id":"n2","name":"Guest"})", "0"},
      {"a mark sent is kept", "t_tax_relations",
       R"({"id":"n3","src_tax_fee_id":"3","applied_tax_id":"4","mark_deleted":"1"})", "1"},
      {"a table without the column", "api_request", R"({"id":"n4","method":"GET"})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = post(QStringLiteral("/create"), body(c.table, Json::parse(c.row))).json();
    ASSERT_EQ(reply["message"], "success") << reply.dump();
    Json args = Json::array();
    // The id is taken from the row that was sent, so the lookup cannot drift from the case.
    args.push_back(Json::parse(c.row)["id"]);
    const Rows rows = query(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table) + QStringLiteral(" WHERE id = ?"), args);
    ASSERT_EQ(rows.size(), 1u);
    if (!c.stored) {
      // The default mark must not be added for a table that lacks the column, or the insert would
      // name an unknown column.
      EXPECT_FALSE(rows.front().contains("mark_deleted"));
      continue;
    }
    EXPECT_EQ(json::text(rows.front(), "mark_deleted"), QLatin1String(c.stored));
    // Compared inside SQL on purpose: a NULL mark is not 1 either, yet NULL = 0 does not hold, so
    // such a row would be missing from these reads.
    const bool live = !query(QStringLiteral("SELECT id FROM ") + QLatin1String(c.table) +
                                 QStringLiteral(" WHERE id = ? AND mark_deleted = 0"),
                             args)
                           .empty();
    EXPECT_EQ(live, QLatin1String(c.stored) == QLatin1String("0"));
  }
}

// The venue's server keeps one open shift per sales point (per workplace
// when the point keeps shifts per workplace): a second one is refused and
// nothing of it is stored.
TEST_F(TableRoutesTest, ASecondOpenShiftOfASalesPointIsRefused) {
  // Without a closing time dtclosed is sent as null, which is what makes the shift an open one.
  const auto shift = [](const char* id, const char* workplace, const char* closedAt = nullptr) {
    Json row = Json::object();
    row["id"] = id;
    row["idautomated_point"] = "1";
    row["idworkplace"] = workplace;
    row["dtopen"] = "2026-01-15 08:00:00";
    row["dtclosed"] = closedAt ? Json(closedAt) : Json();
    return row;
  };
  struct Case {
    const char* name;
    const char* perWorkplace;
    Json row;
    bool refused;
  };
  // Shift s1 is open at workplace 1 in each case. With "0" it stands in the way of the whole sales
  // point, so s2 at workplace 2 is refused; with "1" it blocks its own workplace, so s4 at
  // workplace 2 is stored and s5 at workplace 1 is refused. s3 arrives already closed and is
  // accepted.
  const Case cases[] = {
      {"an open shift beside the open one", "0", shift("s2", "2"), true},
      {"a closed shift beside the open one", "0", shift("s3", "1", "2026-01-15 07:00:00"), false},
      {"another workplace's shift, shifts per workplace", "1", shift("s4", "2"), false},
      {"this workplace's second shift, shifts per workplace", "1", shift("s5", "1"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are set up anew for each case, so a shift stored by one case cannot refuse the
    // next.
    exec(QStringLiteral("DELETE FROM d_changes"));
    exec(QStringLiteral("DELETE FROM s_automated_point WHERE id = '1'"));
    insert(QStringLiteral("s_automated_point"), Json::array({Json{{"id", "1"}, {"divChangeWorkplace", c.perWorkplace}}}));
    insert(QStringLiteral("d_changes"), Json::array({shift("s1", "1")}));
    const Json reply = post(QStringLiteral("/create"), body("d_changes", c.row)).json();
    if (c.refused) {
      EXPECT_EQ(reply, Json::parse(R"({"error":"400","message":"A shift is already open for this sales point"})"));
    } else {
      EXPECT_EQ(reply["message"], "success") << reply.dump();
    }
    // A refusal leaves s1 alone; an accepted shift makes two.
    EXPECT_EQ(count(QStringLiteral("d_changes")), c.refused ? 1 : 2);
  }
}

TEST_F(TableRoutesTest, ACreateIsWholeOrNothing) {
  const auto many = [](int n) {
    Json rows = Json::array();
    for (int i = 0; i < n; ++i) rows.push_back(client(QStringLiteral("m%1").arg(i)));
    return rows;
  };
  // 1001 rows are one over the limit and none is stored; 1000 are exactly at it and all are.
  EXPECT_EQ(post(QStringLiteral("/create"), body("s_clients", many(1001))).body,
            R"({"error":"400","message":"s_clients max length of record insert"})");
  EXPECT_EQ(count(QStringLiteral("s_clients")), 0);
  EXPECT_EQ(post(QStringLiteral("/create"), body("s_clients", many(1000))).json()["message"], "success");
  EXPECT_EQ(count(QStringLiteral("s_clients")), 1000);
  // Emptied so that the cases below can expect a count of 0.
  exec(QStringLiteral("DELETE FROM s_clients"));

  struct Case {
    const char* name;
    const char* table;
    Json data;
    // nullptr where only the error number is checked.
    const char* message;
  };
  // In the lists of two, the first row is good and the second fails, so a count of 0 shows that
  // the first was taken back as well.
  const Case cases[] = {
      {"a row without id", "s_clients", Json::parse(R"([{"id":"a"},{"name":"no id"}])"),
       "Local Exception: s_clients. id is invalid. Query: transaction"},
      {"an unknown column", "s_clients", Json::parse(R"([{"id":"a"},{"id":"b","name\" = 1; --":"x"}])"), nullptr},
      {"a token written by a client", "s_employee", Json::parse(R"({"id":"e9","cookie_key":"mine"})"), nullptr},
      {"a schema statement from a client", "s_structure", Json::parse(R"({"id":1,"request":"DROP TABLE s_clients"})"), nullptr},
      {"a repeated id", "s_clients", Json::parse(R"([{"id":"a"},{"id":"a"}])"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = post(QStringLiteral("/create"), body(c.table, c.data)).json();
    EXPECT_EQ(reply["error"], "400");
    if (c.message) EXPECT_EQ(reply["message"], c.message);
    EXPECT_EQ(count(QStringLiteral("s_clients")), 0);
  }
  // The one employee counted here was there before; the row with the client's own token was not
  // stored.
  EXPECT_EQ(count(QStringLiteral("s_employee")), 1);
  EXPECT_EQ(post(QStringLiteral("/create"), body("s_clients", Json::array())).body,
            R"({"error":"400","message":"Bad Request "})");
  // An empty request body names no table and gets 123, while a known table with an empty list of
  // rows gets 400.
  EXPECT_EQ(call("POST", QStringLiteral("/api/v1.9/create"), "", bearer()).json()["error"], "123");
  // An empty table starts its numbers at 1.
  EXPECT_EQ(post(QStringLiteral("/create"), body("s_clients", client(QStringLiteral("first")))).json()["data"]["idout"], "1");
}

TEST_F(TableRoutesTest, AnUpdateChangesEveryRowTogetherOrNone) {
  insert(QStringLiteral("s_clients"), Json::array({client(QStringLiteral("1")), client(QStringLiteral("2"))}));
  auto listener = connectPushClient();
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  const Json reply = put(QStringLiteral("/update"), body("s_clients", Json::parse(R"([{"id":"1","name":"Anna"},{"id":"2","name":"Boris"}])"))).json();
  ASSERT_EQ(reply["message"], "success") << reply.dump();
  EXPECT_EQ(reply["data"]["name"], "Anna");
  // Both rows are read back, as the reply shows the first one alone.
  for (const char* id : {"1", "2"}) {
    EXPECT_EQ(json::text(clientRow(id), "idlink"), QStringLiteral("-1"));
    EXPECT_EQ(json::text(clientRow(id), "dtedit"), QStringLiteral("2025-03-02 09:05:03"));
  }
  const Json notice = nextMessage(*listener);
  EXPECT_EQ(notice["status"], "updated");
  EXPECT_EQ(notice["details"], Json::parse(R"({"s_clients":{"update":[{"id":"1"},{"id":"2"}]}})"));

  // Each list joins a good change of row 2 with a row that fails: an id not held, an unknown
  // column, or no id. The failing row comes first in one list and last in the others, so the
  // result must not depend on the order.
  const Json failures[] = {
      Json::parse(R"([{"id":"missing","name":"x"},{"id":"2","name":"changed"}])"),
      Json::parse(R"([{"id":"2","name":"changed"},{"id":"1","nope":"x"}])"),
      Json::parse(R"([{"id":"2","name":"changed"},{"name":"no id"}])"),
  };
  for (const Json& data : failures) {
    SCOPED_TRACE(data.dump());
    EXPECT_EQ(put(QStringLiteral("/update"), body("s_clients", data)).json()["error"], "400");
    // Still the name from the successful update, so the good half of the list was undone or not
    // applied.
    EXPECT_EQ(json::text(clientRow("2"), "name"), QStringLiteral("Boris"));
  }
  // The next notice is that of a later write: the failed ones sent none.
  put(QStringLiteral("/delete"), Json::parse(R"({"table":"s_clients","id":"1"})"));
  EXPECT_EQ(nextMessage(*listener)["status"], "deleted");
}

// The version an update names is read as a time: one that is no time is
// refused, an older one in another spelling is stale all the same, and so
// is a change that names none ("now()" names none either). A new row's
// version is the server's own time, whatever the client names.
TEST_F(TableRoutesTest, AnUpdatesVersionIsComparedAsATimeAndACreateStampsItsOwn) {
  Json held = client(QStringLiteral("1"), "Anna");
  held["dtedit"] = "2025-03-02 09:00:00";
  insert(QStringLiteral("s_clients"), Json::array({held}));
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 30, 0)));
  struct Case {
    const char* name;
    const char* readAt;  // none: the row names no version
    const char* message;
  };
  // Compared as text, "2025-03-02T08:59:59" would be greater than "2025-03-02 09:00:00", because T
  // sorts after a space; read as a time it is one second older and is refused. The successful case
  // comes last, since an update stamps a new time on the row and the version held would no longer
  // match.
  const Case cases[] = {
      {"no time", "zzz", "Bad Request s_clients 1: the change time the row was read at is no time"},
      {"older, spelt with a T", "2025-03-02T08:59:59", "Bad Request s_clients 1 changed since it was read"},
      {"no version at all", nullptr, "Bad Request s_clients 1 changed since it was read"},
      {"now() for a version", "now()", "Bad Request s_clients 1 changed since it was read"},
      {"an empty version", "", "Bad Request s_clients 1 changed since it was read"},
      {"the version held", "2025-03-02 09:00:00", "success"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name is written as the row's name, so the check after the loop shows which case
    // was stored.
    Json row{{"id", "1"}, {"name", c.name}};
    if (c.readAt) row["dtedit"] = c.readAt;
    EXPECT_EQ(put(QStringLiteral("/update"), body("s_clients", row)).json()["message"], c.message);
  }
  EXPECT_EQ(json::text(clientRow("1"), "name"), QStringLiteral("the version held"));

  Json far = client(QStringLiteral("2"));
  // Were this time kept, it would be later than that of any real change to the row.
  far["dtedit"] = "9999-12-31 00:00:00";
  ASSERT_EQ(post(QStringLiteral("/create"), body("s_clients", Json::array({far}))).json()["message"], "success");
  EXPECT_EQ(json::text(clientRow("2"), "dtedit"), QStringLiteral("2025-03-02 09:30:00"));
}

TEST_F(TableRoutesTest, OverlappingCreatesEachAnnounceOnlyTheirOwnRows) {
  auto listener = connectPushClient();
  QNetworkAccessManager network;
  std::vector<QNetworkReply*> replies;
  // The posts are started without waiting for one another. Each sends two rows, such as a and a2,
  // so a notice that mixed two requests would be noticed.
  for (const char* id : {"a", "b", "c"}) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/create").arg(httpPort())));
    request.setRawHeader("Authorization", bearer());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    Json rows = Json::array();
    rows.push_back(client(QLatin1String(id)));
    rows.push_back(client(QLatin1String(id) + QStringLiteral("2")));
    replies.push_back(network.post(request, json::dump(body("s_clients", rows)).toUtf8()));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::all_of(replies.begin(), replies.end(), [](auto* r) { return r->isFinished(); }); }, 10000));
  QStringList seen;
  for (int i = 0; i < 3; ++i) {
    const Json notice = nextMessage(*listener);
    const Json& ids = notice["details"]["s_clients"]["insert"];
    // More than two ids would mean that the notice had picked up rows of another request.
    ASSERT_EQ(ids.size(), 2u) << notice.dump();
    const QString first = json::text(ids[0], "id");
    EXPECT_EQ(json::text(ids[1], "id"), first + QStringLiteral("2"));
    seen << first;
  }
  // The requests may finish in any order, so the first ids are sorted before they are compared.
  seen.sort();
  EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
  for (auto* reply : replies) reply->deleteLater();
}

TEST_F(TableRoutesTest, ADeleteMarksStampsAndQueuesTheRowForUpload) {
  insert(QStringLiteral("s_clients"), Json::array({client(QStringLiteral("7"))}));
  auto listener = connectPushClient();
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  // The request gives the id as a number; the row is found all the same, and the notice names it
  // as the text "7".
  EXPECT_EQ(put(QStringLiteral("/delete"), Json::parse(R"({"table":"s_clients","id":7})")).body, R"({"message":"success"})");
  // The row can still be read after the delete, which sets its mark and does not remove it.
  const Json row = clientRow("7");
  EXPECT_EQ(json::text(row, "mark_deleted"), QStringLiteral("1"));
  EXPECT_EQ(json::text(row, "idlink"), QStringLiteral("-1"));
  EXPECT_EQ(json::text(row, "dtedit"), QStringLiteral("2025-03-02 09:05:03"));
  const Json notice = nextMessage(*listener);
  EXPECT_EQ(notice["status"], "deleted");
  EXPECT_EQ(notice["details"], Json::parse(R"({"s_clients":{"delete":[{"id":"7"}]}})"));
  // Deleting a row the server does not hold is no success.
  EXPECT_EQ(put(QStringLiteral("/delete"), Json::parse(R"({"table":"s_clients","id":"none"})")).body,
            R"({"error":"400","message":"Bad Request not found: s_clients none"})");
  // An unknown table is told apart from an unknown row: 123 here, 400 above.
  EXPECT_EQ(put(QStringLiteral("/delete"), Json::parse(R"({"table":"nothing","id":"1"})")).json()["error"], "123");
  // The pull by date finds the deletion.
  EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::parse(R"({"s_clients":"2025-03-01 00:00:00"})")).body,
            R"(["s_clients"])");
}

// The one item was changed at 10:00 on 2025-03-02 and the one client in 2020, and the times in the
// requests lie on either side of these.
TEST_F(TableRoutesTest, TheSyncListNamesTablesChangedAfterTheirTime) {
  Json item = Json::object();
  item["id"] = "i1";
  item["dtedit"] = "2025-03-02 10:00:00";
  insert(QStringLiteral("s_items"), Json::array({item}));
  Json guest = client(QStringLiteral("g1"));
  guest["dtedit"] = "2020-01-01 00:00:00";
  insert(QStringLiteral("s_clients"), Json::array({guest}));
  struct Case {
    const char* body;
    const char* reply;
  };
  // An item changed at 10:00 is named for 09:00 and not for 11:00. A null time asks for whatever
  // the table holds: s_clients is named, s_tips, given no row here, is not. One unknown table
  // fails the whole request, even beside a known one.
  const Case cases[] = {
      {R"({"s_items":"2025-03-02 09:00:00","s_clients":null})", R"(["s_items","s_clients"])"},
      {R"({"s_items":"2025-03-02 11:00:00","s_clients":"2021-01-01 00:00:00"})", R"([])"},
      {R"({"s_items":"2025-03-02 11:00:00","s_tips":null})", R"([])"},
      {R"j({"s_items":"x","bogus":null})j", R"j({"error":"123","message":"Check the table name (table)"})j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The body is sent as written, and the tables in the reply stand in the request's order,
    // s_items before s_clients.
    EXPECT_EQ(call("POST", QStringLiteral("/api/v1.9/getSyncListByDate"), c.body, bearer()).body, QByteArray(c.reply));
  }
  // A time has to be text or null; a number is refused.
  EXPECT_EQ(call("POST", QStringLiteral("/api/v1.9/getSyncListByDate"), R"({"s_items":5})", bearer()).json()["error"], "400");
}

TEST_F(TableRoutesTest, TheSchemaStatementsComeAsTextWithTheirVersion) {
  // Cleared so that the versions below are the only ones in the table.
  exec(QStringLiteral("DELETE FROM s_structure"));
  EXPECT_EQ(post(QStringLiteral("/getStructureSQLite"), Json::parse(R"({"version":0})")).body,
            R"({"request": [], "version": null})");
  // The second statement is NULL, to show how a gap in the list is answered.
  exec(QStringLiteral("INSERT INTO s_structure (version, request) VALUES (1, 'CREATE TABLE a (\"x\" TEXT)'), (2, NULL), (3, 'ALTER TABLE a ADD y')"));
  // Version 1 asks for what comes after it: the NULL of version 2 is sent as "0", followed by the
  // statement of version 3, and the reply names 3 as the version reached.
  EXPECT_EQ(post(QStringLiteral("/getStructureSQLite"), Json::parse(R"({"version":1})")).body,
            R"({"request": ["0", "ALTER TABLE a ADD y"], "version": 3})");
  // Read through the parser, so the quotes inside the statement must have been escaped properly in
  // the reply.
  EXPECT_EQ(post(QStringLiteral("/getStructureSQLite"), Json::parse(R"({"version":0})")).json()["request"][0],
            "CREATE TABLE a (\"x\" TEXT)");
}

}  // namespace
