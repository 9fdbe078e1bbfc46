/*
 * Drives the server's delivery order routes through the fixture's HTTP helpers and checks each
 * result in up to three places: the reply, the database rows and the push notice. SetUp makes the
 * three request tables from the field lists of the server's own records, so a column added to a
 * record is in the test table as well. Test bodies come from delivery() and line(), which fill in
 * few columns, leaving defaults and links to the server. A push client must be connected before
 * the request whose notice a test reads.
 */
#include <gtest/gtest.h>

#include "server/local_server_fixture.h"
#include "server/model/delivery_records.h"

namespace {

class DeliveryRoutesTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    // The base comes first, because the tables and the right below are made through its helpers.
    LocalServerFixture::SetUp();
    createTable(QStringLiteral("df_request"), DfRequestRemote::fields());
    createTable(QStringLiteral("tf_request"), TfRequestRemote::fields());
    createTable(QStringLiteral("tf_request_tax"), TfRequestTaxRemote::fields());
    // The waiter works the delivery board.
    grantRights(QStringLiteral("5"), {QStringLiteral("pos.interface.delivery")});
  }

  void createTable(const QString& table, const std::vector<ServerRecordField>& fields) {
    QStringList columns;
    for (const ServerRecordField& field : fields) {
      // Only id gets a type and the primary key, as in "id TEXT PRIMARY KEY, name". SQLite
      // converts nothing in a column without a type, so the tests see values in the form the
      // server wrote them.
      columns << QString::fromLatin1(field.key) + (QLatin1String(field.key) == QLatin1String("id") ? QStringLiteral(" TEXT PRIMARY KEY") : QString());
    }
    exec(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
  }

  // Only id and name are set on the request, so any other value in a reply is the server's own.
  // The lines default to an empty list, not to a missing key.
  static Json delivery(const QString& id, Json lines = Json::array()) {
    Json request = Json::object();
    request["id"] = json::utf8(id);
    request["name"] = "Delivery";
    Json body = Json::object();
    body["df_request"] = request;
    body["tf_request"] = std::move(lines);
    return body;
  }
  // Sets no request_id, which lets the tests see the server link the line to its request. The
  // quantity is Json so that a number can be sent and its text form checked.
  static Json line(const char* id, Json quantity) {
    Json row = Json::object();
    row["id"] = id;
    row["itemid"] = "item";
    row["quantity"] = std::move(quantity);
    return row;
  }
  int count(const char* table) {
    return query(QStringLiteral("SELECT count(*) AS n FROM ") + QLatin1String(table)).front()["n"].get<int>();
  }
  // The row must exist, since front() needs a result; count() has no such condition, as count(*)
  // gives a row for an empty table too.
  Json requestRow(const char* id) {
    Json args = Json::array();
    args.push_back(id);
    return query(QStringLiteral("SELECT * FROM df_request WHERE id = ?"), args).front();
  }
};

TEST_F(DeliveryRoutesTest, AnAddStoresTheNormalisedRecordAndAnswersItAsText) {
  auto listener = connectPushClient();
  const Json reply = post(QStringLiteral("/addDeliveryOrder"), delivery(QStringLiteral("r1"), Json::array({line("l1", 2)}))).json();
  ASSERT_TRUE(reply.contains("df_request")) << reply.dump();
  const Json& request = reply["df_request"];
  // Has to stop the test on a mismatch: the loop below steps an iterator by position and would run
  // past the end of a shorter reply.
  ASSERT_EQ(request.size(), 39u);
  size_t i = 0;
  // Compares position by position, so the order of the keys is checked along with their names.
  for (const ServerRecordField& field : DfRequestRemote::fields()) EXPECT_EQ(std::next(request.begin(), i++).key(), field.key);
  EXPECT_EQ(request["parentid"], "0");
  EXPECT_EQ(request["courier_id"], "0");
  EXPECT_EQ(request["totalsum"], "0.0");
  EXPECT_TRUE(request["emp_id"].is_null());
  ASSERT_EQ(reply["tf_request"].size(), 1u);
  const Json& stored = reply["tf_request"][0];
  EXPECT_EQ(stored.size(), 15u);  // 14 keys and the taxes
  EXPECT_EQ(stored["quantity"], "2");
  EXPECT_EQ(stored["request_id"], "r1");
  EXPECT_EQ(stored["tf_request_tax"], Json::array());
  // Reads the row itself, which shows that the default was stored and not just added to the reply.
  EXPECT_EQ(json::text(requestRow("r1"), "parentid"), QStringLiteral("0"));

  const Json notice = nextMessage(*listener);
  EXPECT_EQ(notice["status"], "created");
  EXPECT_EQ(notice["details"], Json::parse(R"({"df_request":{"insert":[{"id":"r1"}]},"tf_request":{"insert":[{"id":"l1"}]}})"));
  EXPECT_EQ(post(QStringLiteral("/getDeliveryOrder"), Json::parse(R"({"id":"r1"})")).json(), reply);
}

TEST_F(DeliveryRoutesTest, AnAddOrUpdateWithABadIdStoresNothing) {
  struct Case {
    const char* name;
    Json body;
    const char* reply;
  };
  const Case cases[] = {
      {"request without id", delivery(QString()), R"({"error":"400","message":"df_request.id is invalid"})"},
      {"line without id", delivery(QStringLiteral("r2"), Json::array({line("l1", 1), line("", 1)})),
       R"({"error":"400","message":"tf_request.id is invalid"})"},
  };
  // The second case has a good line l1 before the bad one, so a count of 0 shows that neither the
  // request nor the earlier line was kept. Both routes must answer with the same text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(post(QStringLiteral("/addDeliveryOrder"), c.body).body, QByteArray(c.reply));
    EXPECT_EQ(put(QStringLiteral("/updateDeliveryOrder"), c.body).body, QByteArray(c.reply));
    EXPECT_EQ(count("df_request"), 0);
    EXPECT_EQ(count("tf_request"), 0);
  }
  Json typed = delivery(QStringLiteral("r3"));
  // A number where the record holds text is refused, not converted.
  typed["df_request"]["tel"] = 5;
  EXPECT_EQ(post(QStringLiteral("/addDeliveryOrder"), typed).json()["error"], "400");
  EXPECT_EQ(post(QStringLiteral("/addDeliveryOrder"), Json::parse(R"({"df_request":{"id":"r4"}})")).json()["error"], "400");
  EXPECT_EQ(count("df_request"), 0);
}

TEST_F(DeliveryRoutesTest, AnUpdateKeepsTheRequestOfALineSentWithoutIt) {
  post(QStringLiteral("/addDeliveryOrder"), delivery(QStringLiteral("r1"), Json::array({line("l1", 1)})));
  // Connected after the add, so the first message it receives is that of the update.
  auto listener = connectPushClient();
  Json body = delivery(QStringLiteral("r1"), Json::array({line("l1", 3), line("l2", 1)}));
  // Replaces the request with one that has no name; the reply must still hold the stored
  // "Delivery". Line l1 exists already and l2 is new, and both must end up with request r1.
  body["df_request"] = Json::parse(R"({"id":"r1","tel":"555"})");
  const Json reply = put(QStringLiteral("/updateDeliveryOrder"), body).json();
  EXPECT_EQ(reply["df_request"]["tel"], "555");
  EXPECT_EQ(reply["df_request"]["name"], "Delivery");
  ASSERT_EQ(reply["tf_request"].size(), 2u) << reply.dump();
  EXPECT_EQ(reply["tf_request"][0]["quantity"], "3");
  EXPECT_EQ(reply["tf_request"][0]["request_id"], "r1");
  EXPECT_EQ(reply["tf_request"][1]["request_id"], "r1");
  EXPECT_EQ(nextMessage(*listener)["status"], "updated");
}

TEST_F(DeliveryRoutesTest, ASearchPagesTheRequestsItsConditionSelects) {
  // Ids are padded to two digits, r00 to r59, so that their text order is also their number order.
  for (int i = 0; i < 60; ++i) post(QStringLiteral("/addDeliveryOrder"), delivery(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0'))));
  struct Case {
    const char* name;
    const char* body;
    int lastPage;
    size_t rows;
    const char* firstId;
  };
  // Pages count from 0, while lastPage is the number of pages. 60 rows at 25 give 3 pages, and
  // page 2 holds the last 10, from r50. A condition on d_order leaves all 60 in. id < 'r07'
  // selects 7 rows, which at 5 a page give 2 pages, the first starting at r06 in descending order.
  const Case cases[] = {
      {"page 2 of 25", R"({"sort":["id"],"limit":25,"page":2})", 3, 10, "r50"},
      {"no limit", R"({"sort":[],"condition":{"d_order":"x"}})", 1, 60, nullptr},
      {"condition", R"({"sort":["id desc"],"limit":"5","condition":{"df_request":"id < 'r07'"}})", 2, 5, "r06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = call("POST", QStringLiteral("/api/v1.9/searchDeliveryOrder"), c.body, bearer()).json();
    EXPECT_EQ(reply["lastPage"], c.lastPage);
    ASSERT_EQ(reply["data"].size(), c.rows);
    if (c.firstId) EXPECT_EQ(reply["data"][0]["df_request"]["id"], c.firstId);
  }
  // The sort key is required, though the empty list above is accepted. The count after the loop
  // shows that the text in the last sort was not run.
  for (const char* refused : {R"({"limit":25})", R"({"sort":["id"],"limit":0})",
                              R"({"sort":["id; DELETE FROM df_request"]})"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(call("POST", QStringLiteral("/api/v1.9/searchDeliveryOrder"), refused, bearer()).json()["error"], "400");
  }
  EXPECT_EQ(count("df_request"), 60);
}

TEST_F(DeliveryRoutesTest, AStatusIsStoredStampedAndAnnounced) {
  post(QStringLiteral("/addDeliveryOrder"), delivery(QStringLiteral("r1")));
  auto listener = connectPushClient();
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  EXPECT_EQ(put(QStringLiteral("/setDeliveryOrderStatus"), Json::parse(R"({"id":"r1","status":"6","cancel_reason":"rain"})")).body,
            R"({"message":"success"})");
  EXPECT_EQ(json::text(requestRow("r1"), "closed"), QStringLiteral("6"));
  EXPECT_EQ(json::text(requestRow("r1"), "cancel_reason"), QStringLiteral("rain"));
  EXPECT_EQ(json::text(requestRow("r1"), "dtedit"), QStringLiteral("2025-03-02 09:05:03"));
  const Json notice = nextMessage(*listener);
  EXPECT_EQ(notice["status"], "updated");
  EXPECT_EQ(notice["details"], Json::parse(R"({"df_request":{"update":[{"id":"r1"}]}})"));

  // This change sends no cancel_reason, and the "rain" of the previous one must be cleared to
  // null, not kept.
  put(QStringLiteral("/setDeliveryOrderStatus"), Json::parse(R"({"id":"r1","status":"3","cooktime":"20"})"));
  EXPECT_EQ(json::text(requestRow("r1"), "closed"), QStringLiteral("3"));
  EXPECT_TRUE(requestRow("r1")["cancel_reason"].is_null());
  EXPECT_EQ(call("PUT", QStringLiteral("/api/v1.9/setDeliveryOrderStatus"), "", bearer()).json()["error"], "123");
}

}  // namespace
