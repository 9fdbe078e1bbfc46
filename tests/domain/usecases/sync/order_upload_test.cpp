/*
 * Uploads orders from the local database through the SyncLocalServer that the registry builds,
 * then compares three places: the requests the simulated server received, the orders the account
 * stored, and the idlink marker left on the local row. The marker drives the path: "0" sends an
 * order to addOrder, "-1" sends it to updateOrder, and the back office's id means there is nothing
 * to send. Tests insert rows first, call upload() once per run, and read the marker afterwards.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "data/db/local_db.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "support/back_office_orders.h"
#include "support/registered_terminal.h"

namespace {

// Builds a closed order whose idlink picks its upload path. The total is stored as text by
// std::to_string, so 12.5 becomes "12.500000"; the tests therefore compare totals as doubles and
// not as strings.
Json localOrder(const std::string& id, const char* idlink, double total) {
  return Json{{"id", id},           {"guid", "guid-" + id},  {"idlink", idlink},         {"closed", "1"},
              {"order_type", "0"},  {"totalsum", std::to_string(total)}, {"subtotal", std::to_string(total)},
              {"idautomated_point", "1"}, {"wpid", "1"},     {"employeeid", "1"},        {"changeid", "1"},
              {"objectid", "3"},    {"mark_deleted", "0"},   {"creationdt", "2026-01-15 11:00:00"}};
}

// The line and the payment point at their order by orderid, which must equal the id given to
// localOrder for them to travel with it.
Json localLine(const std::string& id, const std::string& orderId) {
  return Json{{"id", id},        {"idlink", "0"},  {"orderid", orderId}, {"itemid", "11"}, {"name", "Soup"},
              {"price", "12.5"}, {"sum", "12.5"},  {"salesum", "12.5"},  {"quantity", "1"}, {"mark_deleted", "0"}};
}

Json localPayment(const std::string& id, const std::string& orderId) {
  return Json{{"id", id},       {"idlink", "0"},  {"orderid", orderId}, {"pricetypeid", "1"},
              {"sum", "12.5"},  {"tip_id", "0"},  {"mark_deleted", "0"}, {"dt", "2026-01-15 11:05:00"}};
}

// The venue's server with waiting orders, uploaded by the upload that the
// registry builds, against the simulated back office.
class OrderUploadTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // CreateRemoteOrder keeps state outside the fixture, so it is reset before and after each test
    // to keep one test's orders from affecting the next.
    CreateRemoteOrder::resetForTests();
    setPref("is_server_on", "true");
    // The sync token takes the value of the sign-in token, so the simulated server meets a token
    // it has already issued.
    setPref("tokenSync", pref("token"));
    // The upload finds its back office through this api.url row; here it names the simulated
    // server.
    insert("c_base_config", Json::array({Json{{"id", "api1"}, {"key_name", "api.url"},
                                              {"key_value", server.apiBase().toStdString()}, {"ap_id", "0"},
                                              {"wp_id", "0"}, {"mark_deleted", "0"}}}));
  }
  void TearDown() override {
    CreateRemoteOrder::resetForTests();
    RegisteredTerminal::TearDown();
  }

  void insert(const QString& table, const Json& rows) {
    Rows list(rows.begin(), rows.end());
    run(LocalDB::instance().insertManyBatch(table, list));
  }

  // Returns "<gone>" when the order does not exist, so a deleted row cannot be mistaken for one
  // with an empty marker.
  QString idlinkOf(const QString& id) {
    Json args = Json::array({id.toStdString()});
    const Rows rows = run(LocalDB::instance().rawQuery(QStringLiteral("SELECT idlink FROM d_order WHERE id=?"), args));
    return rows.empty() ? QStringLiteral("<gone>") : json::text(rows.front(), "idlink");
  }

  // Lists order ids in the order the requests arrived, repeats included, so an order sent twice
  // shows up as two entries.
  QStringList idsSentTo(const QString& path) const {
    QStringList ids;
    for (const RecordedRequest& r : server.requestsTo(path)) {
      ids << QString::fromStdString(r.json()["d_order"].value("id", ""));
    }
    return ids;
  }

  void upload() { run(sl<SyncLocalServer>()->handle(false)); }
};

TEST_F(OrderUploadTest, ANewOrderGoesUpWithItsLinesAndPaymentsAndTakesTheBackOfficeId) {
  // The order, its line and its payment go into three tables; the single addOrder request has to
  // gather them by order id.
  insert("d_order", Json::array({localOrder("8101", "0", 12.5)}));
  insert("t_order", Json::array({localLine("81011", "8101")}));
  insert("t_order_price_type", Json::array({localPayment("81012", "8101")}));

  upload();

  ASSERT_EQ(idsSentTo("/api/v1.9/addOrder"), QStringList({"8101"}));
  const RecordedRequest sent = server.requestsTo("/api/v1.9/addOrder").front();
  EXPECT_EQ(sent.header("authorization"), "Bearer " + pref("tokenSync"));
  EXPECT_TRUE(idsSentTo("/api/v1.9/updateOrder").isEmpty());
  const Json stored = account->orders().order(QStringLiteral("8101"));
  ASSERT_TRUE(stored.is_object());
  ASSERT_EQ(stored["t_order"].size(), 1u);
  EXPECT_EQ(stored["t_order"][0]["id"], "81011");
  ASSERT_EQ(stored["t_order_price_type"].size(), 1u);
  EXPECT_EQ(stored["t_order_price_type"][0]["id"], "81012");
  EXPECT_EQ(idlinkOf("8101"), "8101");

  upload();  // uploaded: not sent again
  EXPECT_EQ(idsSentTo("/api/v1.9/addOrder"), QStringList({"8101"}));
}

TEST_F(OrderUploadTest, AnOrderTheBackOfficeHasAlreadyIsSentAsAnUpdateNextTime) {
  // The back office holds 8102 with a total of 10 while the terminal has it as new with 14, as if
  // an earlier upload had arrived but its answer had not.
  account->putRows("d_order", Json::array({localOrder("8102", "8102", 10)}));
  insert("d_order", Json::array({localOrder("8102", "0", 14)}));
  insert("t_order", Json::array({localLine("81021", "8102")}));

  upload();
  EXPECT_EQ(idsSentTo("/api/v1.9/addOrder"), QStringList({"8102"}));
  EXPECT_EQ(idlinkOf("8102"), "-1");  // "Duplicate entry": an update next time
  // The refused creation added no second order.
  EXPECT_EQ(account->orders().orderCount(), 1);

  upload();
  EXPECT_EQ(idsSentTo("/api/v1.9/addOrder"), QStringList({"8102"}));
  EXPECT_EQ(idsSentTo("/api/v1.9/updateOrder"), QStringList({"8102"}));
  EXPECT_EQ(idlinkOf("8102"), "8102");
  // The total went from 10 to 14, so the update replaced the stored header and did not merely
  // settle the marker.
  EXPECT_DOUBLE_EQ(json::textForm(account->orders().order(QStringLiteral("8102"))["d_order"]["totalsum"]).toDouble(),
                   14);
}

TEST_F(OrderUploadTest, AChangedOrderGoesUpAsAnUpdateAndAnUnknownOneWaits) {
  account->putRows("d_order", Json::array({localOrder("8103", "8103", 10)}));
  // Both orders are marked as changed, but the account was given only 8103. 8104 shows what
  // happens to an update that finds no order to change.
  insert("d_order", Json::array({localOrder("8103", "-1", 22), localOrder("8104", "-1", 5)}));
  insert("t_order", Json::array({localLine("81031", "8103")}));

  upload();

  EXPECT_TRUE(idsSentTo("/api/v1.9/addOrder").isEmpty());
  // The unanswered 8104 is still sent once in this run, after 8103; it is not turned into a
  // creation.
  EXPECT_EQ(idsSentTo("/api/v1.9/updateOrder"), QStringList({"8103", "8104"}));
  EXPECT_EQ(server.requestsTo("/api/v1.9/updateOrder").front().header("authorization"),
            "Bearer " + pref("tokenSync"));
  EXPECT_EQ(idlinkOf("8103"), "8103");
  const Json stored = account->orders().order(QStringLiteral("8103"));
  EXPECT_DOUBLE_EQ(json::textForm(stored["d_order"]["totalsum"]).toDouble(), 22);
  EXPECT_EQ(stored["t_order"].size(), 1u);
  // The back office does not know 8104: nothing came back, it is sent again.
  EXPECT_EQ(idlinkOf("8104"), "-1");
}

}  // namespace
