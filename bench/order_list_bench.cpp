// A search answering 5,000 orders over 10 pages from the simulated back
// office, shaped into order-list entries with their customer, employee,
// table and payment-type lookups against the terminal's real local
// database; beside it, in the same run, the bare parts: the ten pages read
// and decoded alone, and the same lookups as bare prepared statements.
// Run it from the build tree:
//   bench/order_list_bench
// The goals: the shaped search at most 1.5x the sum of the bare parts, and
// the local sort of the 5,000 entries by each field under 16 ms.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "domain/order_list/order_list_fixture.h"

namespace {

constexpr int kOrders = 5000;
constexpr int kPages = 10;

class OrderListBenchmark : public OrderListRepositoryTest {
 protected:
  void SetUp() override {
    OrderListRepositoryTest::SetUp();
    mayViewOthers = true;
    Json headers = Json::array();
    Json payments = Json::array();
    for (int i = 0; i < kOrders; ++i) {
      const std::string id = std::to_string(100000 + i);
      char created[32];
      std::snprintf(created, sizeof created, "2026-03-02 %02d:%02d:%02d", 8 + i / 3600 % 12, i / 60 % 60, i % 60);
      headers.push_back(Json{{"id", id},          {"idout", id},        {"closed", "0"},
                             {"creationdt", created}, {"employeeid", i % 2 ? "1" : "2"},
                             {"clientid", "5"},   {"objectid", i % 2 ? "11" : "12"},
                             {"idautomated_point", "1"}, {"parentid", "0"}, {"order_type", 1},
                             {"totalsum", 10 + i % 50}, {"mark_deleted", "0"}});
      payments.push_back(Json{{"id", id + "1"}, {"orderid", id}, {"pricetypeid", i % 2 ? "1" : "2"},
                              {"sum", 10 + i % 50}, {"parentid", "0"}, {"tip_id", "0"}, {"tip_amount", 0}});
    }
    account->putRows(QStringLiteral("d_order"), headers);
    account->putRows(QStringLiteral("t_order_price_type"), payments);
    orders().setPageSize(kOrders / kPages);
    server.storeReplies(true);
  }
};

TEST_F(OrderListBenchmark, FiveThousandOrdersOverTenPages) {
  OrderListLoadRequest request = day(OrderListType::open);
  run(repository->loadOrderList(request));  // a first run fills the stored replies and the choice lists

  QElapsedTimer timer;
  timer.start();
  const OrderListLoadResponse response = run(repository->loadOrderList(request));
  const qint64 shaped = timer.nsecsElapsed();
  ASSERT_EQ(response.sOrderList.size(), static_cast<size_t>(kOrders));

  GetOrdersArgs args;
  args.condition = QStringLiteral("`mark_deleted` != 1  AND  `closed`=0 ");
  args.apId = QStringLiteral("1");
  args.sortCondition = QStringLiteral("creationdt DESC");
  run(sl<GetRemoteOrders>()->handle(args));
  timer.restart();
  const std::vector<AOrder> found = run(sl<GetRemoteOrders>()->handle(args));
  const qint64 decoded = timer.nsecsElapsed();
  ASSERT_EQ(found.size(), static_cast<size_t>(kOrders));

  timer.restart();
  for (const AOrder& order : found) {
    run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_objects WHERE id = ?"),
                                     Json::array({order.dOrder.objectid.toStdString()})));
    for (const TOrderPriceType& row : order.tOrderPriceTypes) {
      run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_types_of_payment WHERE id = ?"),
                                       Json::array({row.pricetypeid.value_or(QString()).toStdString()})));
    }
  }
  run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_clients")));
  run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_employee WHERE mark_deleted = 0")));
  const qint64 lookups = timer.nsecsElapsed();

  const double ratio = static_cast<double>(shaped) / static_cast<double>(decoded + lookups);
  std::printf("shaped search: %.1f ms; bare decode %.1f ms + bare lookups %.1f ms; ratio %.2f (goal <= 1.5)\n",
              shaped / 1e6, decoded / 1e6, lookups / 1e6, ratio);
  for (OrderListSortField field : {OrderListSortField::time, OrderListSortField::total}) {
    timer.restart();
    const std::vector<size_t> sorted =
        OrderListEntries::sortedOrder(response.sOrderList, field, OrderListSortDirection::asc);
    const qint64 sortNs = timer.nsecsElapsed();
    ASSERT_EQ(sorted.size(), response.sOrderList.size());
    std::printf("local sort by %s: %.2f ms (goal < 16 ms)\n", field == OrderListSortField::time ? "time" : "total",
                sortNs / 1e6);
  }
}

}  // namespace
