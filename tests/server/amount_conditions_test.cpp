#include <gtest/gtest.h>

#include <set>

#include "server/model/delivery_records.h"
#include "server/order_tables_fixture.h"

namespace {

// The order tables hold their amounts as text, and client terminals write
// their conditions on them as numbers: 9.00 must not pass "more than 50".
class AmountConditionsTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    createTable(QStringLiteral("df_request"), DfRequestRemote::fields());
    createTable(QStringLiteral("tf_request"), TfRequestRemote::fields());
    createTable(QStringLiteral("tf_request_tax"), TfRequestTaxRemote::fields());
    insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o9","totalsum":"9.0"},{"id":"o60","totalsum":"60.0"}])"));
    insert(QStringLiteral("t_order"), Json::parse(R"([
      {"id":"l9","orderid":"o9","price":"9.0","quantity":"1"},
      {"id":"l60","orderid":"o60","price":"60.0","quantity":"1"},
      {"id":"l60b","orderid":"o60","price":"9.0","quantity":"1"}])"));
    // p60 is voided in full by the row hanging under it.
    insert(QStringLiteral("t_order_price_type"), Json::parse(R"([
      {"id":"p9","orderid":"o9","parentid":"0","sum":"9.0","tip_amount":"0"},
      {"id":"p60","orderid":"o60","parentid":"0","sum":"60.0","tip_amount":"0"},
      {"id":"v60","orderid":"o60","parentid":"p60","sum":"-60.0","tip_amount":"0"}])"));
    insert(QStringLiteral("df_request"), Json::parse(R"([{"id":"r9","delivery_sum":"9.0"},{"id":"r60","delivery_sum":"60.0"}])"));
  }

  std::set<std::string> ids(const char* route, const char* body, const char* table) {
    const Json reply = call("POST", QStringLiteral("/api/v1.9/") + QLatin1String(route), body, bearer()).json();
    std::set<std::string> found;
    if (!reply.contains("data")) {
      ADD_FAILURE() << reply.dump();
      return found;
    }
    for (const Json& row : reply["data"]) {
      const Json& record = table ? row[table] : row;
      found.insert(record["id"].get<std::string>());
    }
    return found;
  }
};

TEST_F(AmountConditionsTest, ConditionsOnAmountsCompareNumbersOnEverySearch) {
  struct Case {
    const char* name;
    const char* route;
    const char* body;
    const char* table;  // where the answer's rows keep their id; none for the row itself
    std::set<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"payment amount", "orders/payments/search", R"({"condition":{"t_order_price_type":"sum > 50"}})", nullptr,
       {"p60", "v60"}},
      {"payment amount against a quoted number", "orders/payments/search",
       R"({"condition":{"t_order_price_type":"sum > '50'"}})", nullptr, {"p60", "v60"}},
      {"payment amount equal to a whole number", "orders/payments/search",
       R"({"condition":{"t_order_price_type":"sum = 9"}})", nullptr, {"p9"}},
      {"order total", "orders/payments/search", R"({"condition":{"d_order":"totalsum > 50"}})", nullptr,
       {"p60", "v60"}},
      {"voided above its amount", "orders/payments/search/voided",
       R"({"condition":{"t_order_price_type":"sum > 100"}})", nullptr, {}},
      {"voided of an order under 100", "orders/payments/search/voided",
       R"({"condition":{"d_order":"totalsum < 100"}})", nullptr, {"p60", "v60"}},
      {"orders by total", "searchOrders", R"({"condition":{"d_order":"totalsum > 50"}})", "d_order", {"o60"}},
      {"orders by line price", "searchOrders", R"({"condition":{"t_order":"price > 50"}})", "d_order", {"o60"}},
      {"orders by payment", "searchOrders", R"({"condition":{"t_order_price_type":"sum > 50"}})", "d_order",
       {"o60"}},
      {"deliveries by charge", "searchDeliveryOrder", R"({"sort":["id"],"condition":{"df_request":"delivery_sum > 50"}})",
       "df_request", {"r60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(c.route, c.body, c.table), c.ids);
  }

  // The lines a filtered search shows are chosen the same way, and every
  // value still comes back as the table holds it.
  const Json reply = call("POST", QStringLiteral("/api/v1.9/searchOrders"),
                          R"({"filter":true,"condition":{"t_order":"price > 50"}})", bearer())
                         .json();
  ASSERT_EQ(reply["data"].size(), 1u) << reply.dump();
  const Json& lines = reply["data"][0]["t_order"];
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["id"], "l60");
  EXPECT_EQ(lines[0]["price"], "60.0");
  const Json payments =
      call("POST", QStringLiteral("/api/v1.9/orders/payments/search"),
           R"({"condition":{"t_order_price_type":"sum > 50 AND parentid = '0'"},"sort":["id"]})", bearer())
          .json();
  ASSERT_EQ(payments["data"].size(), 2u) << payments.dump();
  EXPECT_EQ(payments["data"][0]["sum"], "60.0");
  EXPECT_EQ(payments["data"][0]["d_order"]["totalsum"], "60.0");
}

}  // namespace
