/*
 * Stores orders through the real remote source into the simulated back office and reads them back
 * through the delivery and kitchen use cases. The tests compare the returned ids and also the
 * conditions, sorting and paging in the recorded request bodies. A reader that fails gives an
 * empty list and a log entry, so the log is what separates a failure from a search that found
 * nothing.
 */
#include <gtest/gtest.h>

#include "data/repositories/delivery_repository.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "support/orders_back_office_fixture.h"

namespace {

class DeliveriesAndKitchenTest : public OrdersBackOfficeTest {
 protected:
  // An order stored on the server now, optionally with its delivery record
  // and one line that was sent to the kitchen (printed) or not.
  void storeOrder(const QString& id, DOrderType kind, const QString& apId = QStringLiteral("1"),
                  bool withDelivery = false, bool printed = true) {
    AddOrderArgs args;
    args.dOrder = newHeader(id, kind);
    args.dOrder.idautomated_point = apId;
    TOrder line = newLine(id + QStringLiteral("1"), id);
    line.printed = printed ? 1 : 0;
    args.tOrders.push_back(line);
    if (withDelivery) {
      DOrderDelivery delivery = DOrderDelivery::fromJson(Json{{"d_order_id", id.toStdString()}});
      // The creation time comes from the back office's own clock, which lets the range test place
      // its limits exactly on it.
      delivery.create_dt = BackOfficeAccount::now();
      delivery.delivery_sum = QStringLiteral("4.0");
      args.dOrderDelivery = delivery;
    }
    const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
    if (withDelivery) {
      // The back office files deliveries under the sales point that takes them.
      Json row = orders().order(id)["d_order_delivery"];
      row["ap_id"] = apId.toStdString();
      account->putRows(QStringLiteral("d_order_delivery"), Json::array({row}));
    }
  }

  static QStringList idsOf(const std::vector<AOrder>& list) {
    QStringList ids;
    for (const AOrder& order : list) ids << order.dOrder.id;
    return ids;
  }

  GetRemoteDeliveries deliveries{
      std::make_shared<DeliveryRepositoryImpl>(std::make_shared<DeliveriesRemoteSourceImpl>())};
  GetRemoteKitchenOrders kitchen{std::make_shared<KitchenRepositoryImpl>(std::make_shared<KitchenRemoteSourceImpl>())};
};

// 8003 is left out by its type and 8004 by its sales point, so each exclusion rests on one order.
TEST_F(DeliveriesAndKitchenTest, DeliveryBoardSeesDeliveryAndPickUpOrdersOfItsSalesPoint) {
  storeOrder(QStringLiteral("8001"), DOrderType::delivery, QStringLiteral("1"), true);
  storeOrder(QStringLiteral("8002"), DOrderType::pickUp);
  storeOrder(QStringLiteral("8003"), DOrderType::togo);
  storeOrder(QStringLiteral("8004"), DOrderType::delivery, QStringLiteral("2"), true);
  SystemDataChecker::instance().orderInUpdateChecker().clear();  // the creates' replies were read
  const std::vector<AOrder> found = run(deliveries.handle());
  EXPECT_EQ(idsOf(found), (QStringList{"8002", "8001"}));  // newest first
  ASSERT_TRUE(found[1].dOrderDelivery.has_value());
  EXPECT_EQ(found[1].dOrderDelivery->delivery_sum, "4.0");
  EXPECT_FALSE(found[0].dOrderDelivery.has_value());  // sent as an empty list
  const Json body = server.requestsTo("/api/v1.9/searchOrders").last().json();
  EXPECT_EQ(body["sort"], Json::array({"id desc"}));
  EXPECT_FALSE(body.contains("page"));
  // Delivery readers do not feed the order-data checker.
  EXPECT_FALSE(SystemDataChecker::instance().orderInUpdateChecker().cached("80011").has_value());
}

TEST_F(DeliveriesAndKitchenTest, DeliveryRangeIsExclusiveAtBothEnds) {
  // Taken before the order is stored; the test clock moves only when advanced, so create_dt equals
  // this value to the second.
  const QDateTime createdAt = clock->now();
  storeOrder(QStringLiteral("8101"), DOrderType::delivery, QStringLiteral("1"), true);
  struct Case {
    QDateTime start;
    QDateTime end;
    QStringList ids;
  };
  // The first range surrounds the creation time. The other two each have one limit exactly on it,
  // and both must come back empty because the comparisons are strict.
  const Case cases[] = {
      {createdAt.addSecs(-60), createdAt.addSecs(60), {"8101"}},
      {createdAt, createdAt.addSecs(60), {}},
      {createdAt.addSecs(-60), createdAt, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(run(deliveries.getSearchDeliveries(c.start, c.end))), c.ids) << c.start.toString().toStdString();
  }
  // The last request belongs to the third case, so its range runs from 12:00:00 minus 60 seconds
  // up to 12:00:00.
  const Json body = server.requestsTo("/api/v1.9/searchDeliveryOrder").last().json();
  EXPECT_EQ(body["condition"]["d_order_delivery"],
            "create_dt > '2026-01-15 11:59:00' AND create_dt < '2026-01-15 12:00:00' AND ap_id = '1'");
  EXPECT_EQ(body["sort"], Json::array({"emp_id asc", "id desc"}));
  EXPECT_EQ(body["page"], 0);

  EXPECT_EQ(idsOf(run(deliveries.getSearchDeliveriesByIdout(QStringLiteral("8101")))), (QStringList{"8101"}));
  EXPECT_TRUE(run(deliveries.getSearchDeliveriesByIdout(QStringLiteral("8102"))).empty());
  // Searches that match nothing are ordinary results and must not be logged as errors.
  EXPECT_TRUE(log->entries.isEmpty());
}

// Order types arrive as text: "5" can be read as a number, "five" cannot. An entry with no d_order
// is passed over quietly, but one that fails to parse discards the whole result, including the
// good order 1.
TEST_F(DeliveriesAndKitchenTest, OneMalformedOrderEmptiesADeliverySearch) {
  Json good = Json::object();
  good["d_order"] = Json{{"id", "1"}, {"order_type", "5"}};
  Json bad = Json::object();
  bad["d_order"] = Json{{"id", "2"}, {"order_type", "five"}};
  Json data = Json::array();
  data.push_back(good);
  data.push_back(Json{{"t_order", Json::array()}});
  server.reply("/api/v1.9/searchOrders", Json{{"data", data}});
  EXPECT_EQ(idsOf(run(deliveries.handle())), (QStringList{"1"}));  // the entry without a header is skipped
  // The earlier reply was built from a copy of data, so the longer list has to be registered again
  // to take effect.
  data.push_back(bad);
  server.reply("/api/v1.9/searchOrders", Json{{"data", data}});
  EXPECT_TRUE(run(deliveries.handle()).empty());
  // Exactly one entry also shows that the first search, with its skipped entry, logged nothing.
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().startsWith("DeliveriesRemoteSource/getDeliveries: "));
}

TEST_F(DeliveriesAndKitchenTest, KitchenSeesRecentlySentLinesByTheServersClock) {
  storeOrder(QStringLiteral("8201"), DOrderType::tableService);
  storeOrder(QStringLiteral("8202"), DOrderType::tableService, QStringLiteral("1"), false, false);  // not sent yet
  storeOrder(QStringLiteral("8203"), DOrderType::tableService, QStringLiteral("2"));
  // Twenty minutes is a third of an hour: inside the 00:30:00 limit (0.5 hours) and outside the
  // 00:10:00 limit used at the end. Of the three orders only 8201 is both printed and at sales
  // point 1.
  clock->advance(20 * 60'000);
  EXPECT_EQ(idsOf(run(kitchen.handle(KitchenSortType::asc, QStringLiteral("00:30:00")))), (QStringList{"8201"}));
  const Json body = server.requestsTo("/api/v1.9/searchOrders").last().json();
  EXPECT_EQ(body["condition"]["t_order"], "(julianday('now') - julianday(dt)) * 24 < 0.5 AND printed != 0");
  EXPECT_EQ(body["condition"]["d_order"], "idautomated_point = '1'");
  EXPECT_EQ(body["sort"], (Json{{"t_order", "dt asc"}}));
  EXPECT_EQ(body["limit"], 50);
  EXPECT_EQ(body["page"], 0);
  EXPECT_TRUE(run(kitchen.handle(KitchenSortType::desc, QStringLiteral("00:10:00"))).empty());
  EXPECT_EQ(server.requestsTo("/api/v1.9/searchOrders").last().json()["sort"], (Json{{"t_order", "dt desc"}}));
}

// The limit becomes part of the SQL text, so only the full hh:mm:ss form with numbers is accepted
// and everything else throws. The julianday form needs decimal hours, so 00:30:00 becomes 30 / 60
// = 0.5, while the MySQL form quotes the limit as it stands.
TEST_F(DeliveriesAndKitchenTest, KitchenAgeLimitForms) {
  struct Case {
    QString limit;
    bool mysql;
    QString condition;  // empty: refused
  };
  const Case cases[] = {
      {"03:00:00", false, "(julianday('now') - julianday(dt)) * 24 < 3.0 AND printed != 0"},
      {"00:30:00", false, "(julianday('now') - julianday(dt)) * 24 < 0.5 AND printed != 0"},
      {"03:00:00", true, "TIMEDIFF(NOW(), dt) < '03:00:00' AND printed != 0"},
      {"01:30", false, ""},
      {"01:xx:00", true, ""},
      {"01:00:00' OR '1'='1", true, ""},
  };
  for (const Case& c : cases) {
    if (c.condition.isEmpty()) {
      EXPECT_THROW(KitchenRemoteSourceImpl::ageCondition(c.limit, c.mysql), std::invalid_argument) << c.limit.toStdString();
    } else {
      EXPECT_EQ(KitchenRemoteSourceImpl::ageCondition(c.limit, c.mysql), c.condition);
    }
  }
  server.clearRequests();
  // The use case turns the same exception into an empty list and a log entry, and it does so
  // before any request is sent.
  EXPECT_TRUE(run(kitchen.handle(KitchenSortType::asc, QStringLiteral("01:30"))).empty());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/searchOrders").isEmpty());
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().startsWith("KDSRemoteSource/getKDSOrders: "));
}

}  // namespace
