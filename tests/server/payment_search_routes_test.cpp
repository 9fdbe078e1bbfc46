/*
 * Checks the payment searches, and in the later tests the order, delivery and report routes,
 * against rows put into the local database. A test fills the tables, posts a JSON body and
 * compares the parsed reply; one test calls the two handlers directly instead, with the database
 * closed. Payments point to orders through orderid, and to the payment they reverse through
 * parentid. Tests that change a server preference do so first and then register the routes again.
 */
#include <gtest/gtest.h>

#include "app/registry/register_local_server.h"
#include "app/startup/local_servers.h"
#include "server/app_local_server.h"
#include "server/core/local_server_services.h"
#include "server/local_server_router.h"
#include "server/model/delivery_records.h"
#include "server/order/payment_search_handlers.h"
#include "server/order_tables_fixture.h"

namespace {

class PaymentSearchRoutesTest : public OrderTablesFixture {
 protected:
  // The route is only the ending of the path: "" is the plain search and "/voided" the other one.
  // The HTTP status is dropped, so a refusal shows only in the reply's "error" field.
  Json search(const char* route, const QByteArray& body) {
    return call("POST", QStringLiteral("/api/v1.9/orders/payments/search") + QLatin1String(route), body,
                bearer())
        .json();
  }
  // A reversal is a payment with a negative sum whose parent is the id of the payment it reverses;
  // the default "0" stands for no parent. The price type is fixed at "1", so a condition on any
  // other type matches nothing.
  static Json payment(const QString& id, const char* order, double sum, double tip = 0.0,
                      const char* parent = "0") {
    Json row = Json::object();
    row["id"] = json::utf8(id);
    row["orderid"] = order;
    row["parentid"] = parent;
    row["sum"] = sum;
    row["tip_amount"] = tip;
    row["pricetypeid"] = "1";
    return row;
  }
};

TEST_F(PaymentSearchRoutesTest, PagesCountTheMatchingRowsAndCarryTheirOrders) {
  // A column whose values are numbers in the database.
  exec(QStringLiteral("ALTER TABLE t_order_price_type ADD COLUMN rate REAL"));
  insert(QStringLiteral("d_order"),
         Json::parse(R"([{"id":"o1","closed":"1","guestcount":2},{"id":"o2","closed":"0"}])"));
  Json rows = Json::array();
  for (int i = 0; i < 45; ++i) {
    // Two digits with a leading zero make the text order of the ids the order of the numbers,
    // which the expected first rows rely on.
    rows.push_back(payment(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), "o1", 1.5));
    rows.back()["rate"] = 0.5;
  }
  // The odd one out: its order is not closed, its sum alone is above 5 and its id sorts after
  // every "p" id. A search for closed orders therefore finds 45 of the 46 rows.
  rows.push_back(payment(QStringLiteral("q1"), "o2", 9.0));
  insert(QStringLiteral("t_order_price_type"), rows);
  struct Case {
    const char* name;
    const char* body;
    int lastPage;
    size_t size;
    const char* first;
  };
  // Pages count from 0: with 45 matches and a limit of 20, page 2 skips 40 rows and holds the last
  // 5, from p40, and lastPage is 45 / 20 rounded up, 3. Without a usable limit all matches come at
  // once and lastPage is 0.
  const Case cases[] = {
      {"page 2 of 20", R"({"condition":{"d_order":"closed = '1'"},"limit":20,"page":2,"sort":["id"]})", 3, 5,
       "p40"},
      {"limit as text", R"({"condition":{"d_order":"closed = '1'"},"limit":"20","sort":["id"]})", 3, 20,
       "p00"},
      {"limit not a number", R"({"condition":{"d_order":"closed = '1'"},"limit":"abc","page":1})", 0, 45,
       nullptr},
      {"blank sort terms dropped", R"({"sort":["id DESC",""," "]})", 0, 46, "q1"},
      {"empty conditions", R"({"condition":{"d_order":"","t_order_price_type":""}})", 0, 46, nullptr},
      {"payment condition", R"({"condition":{"t_order_price_type":"CAST(sum AS REAL) > 5"}})", 0, 1, "q1"},
      {"no match", R"({"condition":{"t_order_price_type":"pricetypeid = '9'"},"limit":10})", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = search("", c.body);
    EXPECT_EQ(reply["lastPage"], c.lastPage) << reply.dump();
    // Stops the test on a wrong size, so that the next line never indexes into an empty list.
    ASSERT_EQ(reply["data"].size(), c.size);
    // The first id is left unchecked where no sort was asked for and several rows match, or where
    // nothing matches.
    if (c.first) EXPECT_EQ(reply["data"][0]["id"], c.first);
  }
  const Json reply = search("", R"({"sort":["id"],"limit":1})");
  const Json& first = reply["data"][0];
  EXPECT_EQ(first["id_price_type"], "p00");
  // Values as the database holds them.
  EXPECT_EQ(first["rate"], 0.5);
  // The sum and the guest count were put in as numbers and come back as text, while the REAL
  // column above stays a number.
  EXPECT_EQ(first["sum"], "1.5");
  EXPECT_TRUE(first["note"].is_null());
  EXPECT_EQ(first["d_order"]["id"], "o1");
  EXPECT_EQ(first["d_order"]["guestcount"], "2");
  // One row a page makes the page count equal to the number of payments, 46.
  EXPECT_EQ(reply["lastPage"], 46);

  for (const char* refused : {R"({"limit":0})", R"({"sort":["id; DROP TABLE d_order"]})",
                              R"({"condition":{"t_order_price_type":"1=1; DELETE FROM d_order"}})",
                              R"({"condition":"closed"})", "not json"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(search("", refused)["error"], "400");
  }
  // Both orders are still there, so neither the DROP nor the DELETE carried in the refused bodies
  // ran.
  EXPECT_EQ(count("d_order"), 2);
}

TEST_F(PaymentSearchRoutesTest, TheVoidedRouteListsOnlyPaymentsReversedInFull) {
  insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o1"}])"));
  // A reversal has to cover sum and tip together. For "full", 10 + 2 - 12 leaves 0; for "part", 10
  // + 2 - 10 leaves 2, so that pair stays off the voided list. The "cents" amounts have no exact
  // binary form, so their match must not hang on exact equality of doubles.
  insert(QStringLiteral("t_order_price_type"), Json::array({
                                                   payment("full", "o1", 10.00, 2.00),
                                                   payment("full-void", "o1", -12.00, 0.0, "full"),
                                                   payment("part", "o1", 10.00, 2.00),
                                                   payment("part-void", "o1", -10.00, 0.0, "part"),
                                                   payment("cents", "o1", 10.10, 2.20),
                                                   payment("cents-void", "o1", -12.30, 0.0, "cents"),
                                                   payment("alone", "o1", 4.00),
                                               }));
  struct Case {
    const char* route;
    std::set<std::string> ids;
  };
  const Case cases[] = {
      {"/voided", {"full", "full-void", "cents", "cents-void"}},
      {"", {"full", "full-void", "part", "part-void", "cents", "cents-void", "alone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    const Json reply = search(c.route, "{}");
    std::set<std::string> ids;
    for (const Json& row : reply["data"]) {
      ids.insert(row["id"].get<std::string>());
      EXPECT_EQ(row["d_order"]["id"], "o1");
      // The two routes answer differently shaped rows: only the voided one is expected to carry
      // matching_id, the plain one id_price_type.
      EXPECT_TRUE(row.contains(c.route[0] ? "matching_id" : "id_price_type"));
    }
    EXPECT_EQ(ids, c.ids) << reply.dump();
  }
}

TEST_F(PaymentSearchRoutesTest, AnyNumberOfOrdersFindTheirHeaders) {
  // A venue's time limit is not what this case is about: a loaded machine
  // must not trip it.
  setPref(QStringLiteral("local_server_sql_time_limit_ms"), QStringLiteral("600000"));
  // The routes are registered again with services made after the preference was set; clearing
  // first keeps the earlier registrations from staying beside them.
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), RegisterLocalServer::services());
  Json headers = Json::array();
  Json payments = Json::array();
  for (int i = 0; i < 1200; ++i) {
    Json header = Json::object();
    header["id"] = json::utf8(QStringLiteral("o%1").arg(i));
    headers.push_back(header);
    // The pointer from c_str() belongs to a temporary string that lives until the end of this
    // statement; payment() has copied the text into its row by then.
    payments.push_back(payment(QStringLiteral("p%1").arg(i), header["id"].get<std::string>().c_str(), 1.0));
  }
  insert(QStringLiteral("d_order"), headers);
  insert(QStringLiteral("t_order_price_type"), payments);
  const Json reply = search("", "{}");
  ASSERT_EQ(reply["data"].size(), 1200u) << reply.dump().substr(0, 300);
  // ASSERT rather than EXPECT ends the test at the first wrong header instead of reporting up to
  // 1200 of them.
  for (const Json& row : reply["data"]) ASSERT_EQ(row["d_order"]["id"], row["orderid"]);
}

TEST_F(PaymentSearchRoutesTest, WithoutADatabaseThereIsNoDataToFind) {
  LocalServerServices services;
  services.localDb = &LocalDB::instance();
  services.reader = ClientSqlReader::forLocalDb(LocalDB::instance());
  LocalServerRequest request;
  request.method = "POST";
  request.body = "{}";
  // Closed only after the reader was made from it, so the handlers meet a database that went away
  // beneath their services.
  LocalDB::instance().closeForTests();
  for (const auto handle :
       {&OrdersPaymentsSearchHandler::handle, &OrdersPaymentsSearchVoidedHandler::handle}) {
    // The body is compared as text, which fixes the order of its keys as well as the wording.
    EXPECT_EQ(run(handle(services, request)).body,
              R"({"error":"400","message":"Bad Request No data found"})");
  }
}

}  // namespace

namespace {

// A condition that names one order many times answers it once.
TEST_F(PaymentSearchRoutesTest, AnOrderNamedManyTimesIsAnsweredOnce) {
  insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o1","closed":"1"}])"));
  // The text is written to sit inside parentheses: its first ")" closes the one opened before it,
  // and the final "(1" leaves one open for the closing one that follows. The recursive part counts
  // from 1 to 8000, so o1 is named 8001 times, once by its own row.
  const QString repeated = QStringLiteral(
      "id = 'o1') UNION ALL SELECT 'o1' AS id FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
      "FROM n "
      "WHERE i < 8000) SELECT i FROM n) WHERE (1");
  const Json body = Json{{"condition", Json{{"d_order", json::utf8(repeated)}}}};
  const Json reply =
      call("POST", QStringLiteral("/api/v1.9/searchOrders"), json::dump(body).toUtf8(), bearer()).json();
  ASSERT_TRUE(reply.is_object()) << reply.dump().substr(0, 300);
  ASSERT_TRUE(reply.contains("data")) << reply.dump().substr(0, 300);
  EXPECT_EQ(reply["data"].size(), 1u);
}

}  // namespace

namespace {

// Each route's whole answer is held to the limit of a client's result,
// however small the rows its statements read: a header repeated with each
// payment, orders put together from their rows, the statements of several
// reports together, a request named many times.
TEST_F(PaymentSearchRoutesTest, EverySearchAndReportHoldsItsWholeAnswerToTheLimitOfAResult) {
  constexpr qint64 kLimit = 16 * 1024;
  setPref(QStringLiteral("local_server_sql_max_bytes"), QString::number(kLimit));
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), RegisterLocalServer::services());
  // 60 notes of 400 characters are 24000, past the limit of 16384 by themselves, while a single
  // order with its line stays far below it.
  const std::string note(400, 'n');
  Json headers = Json::array();
  Json lines = Json::array();
  for (int i = 0; i < 60; ++i) {
    const std::string id = "o" + std::to_string(i);
    headers.push_back(Json{{"id", id}, {"note", note}});
    lines.push_back(Json{{"id", "l" + std::to_string(i)}, {"orderid", id}, {"note", note}});
  }
  insert(QStringLiteral("d_order"), headers);
  insert(QStringLiteral("t_order"), lines);
  Json payments = Json::array();
  // All 40 payments share o1, so its note alone fills 16000 characters once repeated, and the
  // other fields push the answer over. The page of 4 repeats only 1600.
  for (int i = 0; i < 40; ++i) payments.push_back(payment(QStringLiteral("p%1").arg(i), "o1", 1.0));
  insert(QStringLiteral("t_order_price_type"), payments);
  // Short values under long names.
  QStringList wide;
  // Ten names of 27 characters come to 270 a row, or 54000 over 200 rows, against 2000 characters
  // of values: here the keys, not the data, pass the limit.
  for (int i = 0; i < 10; ++i) wide << QStringLiteral("a_rather_long_column_name_%1 TEXT").arg(i);
  exec(QStringLiteral("CREATE TABLE wide_rows (id TEXT PRIMARY KEY, ") + wide.join(QStringLiteral(", ")) +
       QLatin1Char(')'));
  Json rows = Json::array();
  for (int i = 0; i < 200; ++i) {
    Json row{{"id", std::to_string(i)}};
    for (int k = 0; k < 10; ++k) row["a_rather_long_column_name_" + std::to_string(k)] = "x";
    rows.push_back(row);
  }
  insert(QStringLiteral("wide_rows"), rows);
  createTable(QStringLiteral("df_request"), DfRequestRemote::fields());
  createTable(QStringLiteral("tf_request"), TfRequestRemote::fields());
  createTable(QStringLiteral("tf_request_tax"), TfRequestTaxRemote::fields());
  insert(QStringLiteral("df_request"), Json::array({Json{{"id", "r1"}, {"name", note}}}));

  const char* oneOrder = "id = 'o1'";
  // Names r1 8001 times. Its name is 400 characters long, so an answer that repeated the request
  // could not fit.
  const char* manyTimes =
      "id = 'r1' UNION ALL SELECT 'r1' FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
      "WHERE i < 8000) SELECT i FROM n)";
  // 20 notes are 8000 characters, so one report fits; two make 16000, and the ids and keys of 40
  // rows take them past 16384.
  const std::string half = "SELECT id, note FROM d_order LIMIT 20";
  const struct {
    const char* name;
    const char* path;
    Json body;
    bool fits;
  } cases[] = {
      {"payments of one order", "/orders/payments/search", Json{{"condition", Json{{"d_order", oneOrder}}}},
       false},
      {"a page of them", "/orders/payments/search",
       Json{{"condition", Json{{"d_order", oneOrder}}}, {"limit", 4}, {"sort", Json::array({"id"})}}, true},
      {"orders and their lines", "/searchOrders", Json::object(), false},
      {"one of them", "/searchOrders", Json{{"condition", Json{{"d_order", "id = 'o2'"}}}}, true},
      {"rows whose keys pass it", "/get", Json{{"table", "wide_rows"}}, false},
      {"two reports that pass it together", "/getReports", Json{{"a", half}, {"b", half}}, false},
      {"one of them", "/getReports", Json{{"a", half}}, true},
      {"a request named many times", "/searchDeliveryOrder",
       Json{{"condition", Json{{"df_request", manyTimes}}}, {"sort", Json::array({"id"})}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = post(QLatin1String(c.path), c.body);
    // Holds for refusals too: the error answer must itself stay within the limit.
    EXPECT_LE(answer.body.size(), kLimit);
    if (c.fits) {
      EXPECT_FALSE(answer.json().contains("error")) << answer.body.left(300).toStdString();
    } else {
      // Looks for the words of the size refusal, so an error of another kind does not pass for it.
      EXPECT_NE(json::text(answer.json(), "message").indexOf(QLatin1String("is larger than")), -1)
          << answer.body.left(300).toStdString();
    }
  }
  // The loop shows only that this answer fits and is no error; asking again proves that the
  // request is in it, exactly once.
  EXPECT_EQ(post(QStringLiteral("/searchDeliveryOrder"),
                 Json{{"condition", Json{{"df_request", manyTimes}}}, {"sort", Json::array({"id"})}})
                .json()["data"]
                .size(),
            1u);
}

}  // namespace
