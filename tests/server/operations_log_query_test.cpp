/*
 * Stores one order and two audit rows, one of them with a plain address as key_value, and reads
 * the operations log back through ReportsRemoteSource. The rows go in first, then the test becomes
 * the server's client, and the query runs last. A value that cannot be read as JSON must not cost
 * the reader the rest of the log.
 */
#include <gtest/gtest.h>

#include "data/sources/remote/reports_remote_source.h"
#include "server/order_tables_fixture.h"

namespace {

// The operations log asked of the venue server on SQLite, whose audit table
// also keeps rows whose value is no JSON (a payment's signature address).
class OperationsLogVenueServerTest : public OrderTablesFixture {};

TEST_F(OperationsLogVenueServerTest, ARowWhoseValueIsNoJsonDoesNotFailTheLog) {
  const auto audit = [](const char* id, const char* key, const char* value) {
    return Json{{"id", id},           {"table_name", "d_order"},      {"table_row_id", "o-1"}, {"key_name", key},
                {"key_value", value}, {"dtcreate", "2025-03-10 12:00:00"}, {"mark_deleted", "0"}};
  };
  insert(QStringLiteral("d_order"), Json::array({Json{{"id", "o-1"}, {"idout", "17"}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("r_table_details"),
         Json::array({audit("a-1", "payment.signature", "https://demo.example/signatures/1.png"),
                      audit("a-2", "tax_exempt", "{\"reason\":\"Embassy\",\"wp_id\":\"1\",\"employee_id\":\"1\"}")}));
  becomeItsClient();
  setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
  OperationsLogQuery span;
  span.from = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
  span.to = QDateTime(QDate(2025, 3, 10), QTime(23, 59, 59));
  ReportsRemoteSource source;
  const Json data = run(source.getOperationsLog(span));
  ASSERT_TRUE(data.is_object()) << data.dump();
  ASSERT_FALSE(data.contains("error")) << data.dump();
  ASSERT_TRUE(data["query0"].is_array());
  ASSERT_EQ(data["query0"].size(), 2u);
  // The reason comes out of the JSON of a-2, while idout 17 comes from order o-1, which the audit
  // row names in table_row_id.
  EXPECT_EQ(data["query0"][1]["details"], "Embassy");
  EXPECT_EQ(data["query0"][1]["idout"], "17");
}

}  // namespace
