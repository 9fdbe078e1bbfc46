#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "core/utils/employee_utils.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "server/local_server_fixture.h"

namespace {

// The venue's server writing the audit row of one of its own operations: its
// order requests go to its own local server, and so does the row.
class VenueServerAuditRowsTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    pointSyncAtBackOffice(account->issueToken());
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  }

  Rows held() { return query(QStringLiteral("SELECT * FROM r_table_details WHERE table_row_id = 'L1'")); }
};

TEST_F(VenueServerAuditRowsTest, AnAuditRowIsKeptHereMarkedNewAndGoesUpWithTheUpload) {
  const std::shared_ptr<OrderReasonsWriter> writer = sl<OrderReasonsWriter>();
  EXPECT_EQ(run(writer->createRTableRecord({RTableDetailType::removeItem, "L1", "Wrong dish"})),
            std::nullopt);

  const Rows stored = held();
  ASSERT_EQ(stored.size(), 1u);
  const QString id = json::text(stored[0], "id");
  EXPECT_EQ(json::text(stored[0], "idlink"), "0");
  EXPECT_EQ(json::text(stored[0], "key_name"), "remove_item");
  EXPECT_EQ(json::text(stored[0], "key_value"), R"({"reason":"Wrong dish","employee_id":"5","wp_id":"1"})");
  EXPECT_TRUE(
      account->rows(QStringLiteral("r_table_details"), QStringLiteral("table_row_id = 'L1'")).empty());

  run(sl<SyncLocalServer>()->syncTables(false, QStringLiteral("r_table_details")));

  const Json uploaded =
      account->rows(QStringLiteral("r_table_details"), QStringLiteral("table_row_id = 'L1'"));
  ASSERT_EQ(uploaded.size(), 1u);
  EXPECT_EQ(json::text(uploaded[0], "id"), id);
  EXPECT_EQ(uploaded[0]["key_name"], "remove_item");
  ASSERT_EQ(held().size(), 1u);
  EXPECT_EQ(json::text(held()[0], "idlink"), id);
}

}  // namespace
