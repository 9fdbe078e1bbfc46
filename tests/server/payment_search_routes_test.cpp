#include <gtest/gtest.h>

#include "server/core/local_server_services.h"
#include "server/order/payment_search_handlers.h"
#include "server/order_tables_fixture.h"

namespace {

class PaymentSearchRoutesTest : public OrderTablesFixture {
 protected:
  Json search(const char* route, const QByteArray& body) {
    return call("POST", QStringLiteral("/api/v1.9/orders/payments/search") + QLatin1String(route), body,
                bearer())
        .json();
  }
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
    rows.push_back(payment(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), "o1", 1.5));
    rows.back()["rate"] = 0.5;
  }
  rows.push_back(payment(QStringLiteral("q1"), "o2", 9.0));
  insert(QStringLiteral("t_order_price_type"), rows);
  struct Case {
    const char* name;
    const char* body;
    int lastPage;
    size_t size;
    const char* first;
  };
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
    ASSERT_EQ(reply["data"].size(), c.size);
    if (c.first) EXPECT_EQ(reply["data"][0]["id"], c.first);
  }
  const Json reply = search("", R"({"sort":["id"],"limit":1})");
  const Json& first = reply["data"][0];
  EXPECT_EQ(first["id_price_type"], "p00");
  // Values as the database holds them.
  EXPECT_EQ(first["rate"], 0.5);
  EXPECT_EQ(first["sum"], "1.5");
  EXPECT_TRUE(first["note"].is_null());
  EXPECT_EQ(first["d_order"]["id"], "o1");
  EXPECT_EQ(first["d_order"]["guestcount"], "2");
  EXPECT_EQ(reply["lastPage"], 46);

  for (const char* refused : {R"({"limit":0})", R"({"sort":["id; DROP TABLE d_order"]})",
                              R"({"condition":{"t_order_price_type":"1=1; DELETE FROM d_order"}})",
                              R"({"condition":"closed"})", "not json"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(search("", refused)["error"], "400");
  }
  EXPECT_EQ(count("d_order"), 2);
}

TEST_F(PaymentSearchRoutesTest, TheVoidedRouteListsOnlyPaymentsReversedInFull) {
  insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o1"}])"));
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
      EXPECT_TRUE(row.contains(c.route[0] ? "matching_id" : "id_price_type"));
    }
    EXPECT_EQ(ids, c.ids) << reply.dump();
  }
}

TEST_F(PaymentSearchRoutesTest, AnyNumberOfOrdersFindTheirHeaders) {
  Json headers = Json::array();
  Json payments = Json::array();
  for (int i = 0; i < 1200; ++i) {
    Json header = Json::object();
    header["id"] = json::utf8(QStringLiteral("o%1").arg(i));
    headers.push_back(header);
    payments.push_back(payment(QStringLiteral("p%1").arg(i), header["id"].get<std::string>().c_str(), 1.0));
  }
  insert(QStringLiteral("d_order"), headers);
  insert(QStringLiteral("t_order_price_type"), payments);
  const Json reply = search("", "{}");
  ASSERT_EQ(reply["data"].size(), 1200u) << reply.dump().substr(0, 300);
  for (const Json& row : reply["data"]) ASSERT_EQ(row["d_order"]["id"], row["orderid"]);
}

TEST_F(PaymentSearchRoutesTest, WithoutADatabaseThereIsNoDataToFind) {
  LocalServerServices services;
  services.localDb = &LocalDB::instance();
  services.reader = ClientSqlReader::forLocalDb(LocalDB::instance());
  LocalServerRequest request;
  request.method = "POST";
  request.body = "{}";
  LocalDB::instance().closeForTests();
  for (const auto handle :
       {&OrdersPaymentsSearchHandler::handle, &OrdersPaymentsSearchVoidedHandler::handle}) {
    EXPECT_EQ(run(handle(services, request)).body,
              R"({"error":"400","message":"Bad Request No data found"})");
  }
}

}  // namespace

namespace {

// A condition that names one order many times answers it once.
TEST_F(PaymentSearchRoutesTest, AnOrderNamedManyTimesIsAnsweredOnce) {
  insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o1","closed":"1"}])"));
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
