// A search answering 5,000 orders over 10 pages from the simulated back
// office (its replies stored), shaped into order-list entries with their
// customer, employee, table and payment-type lookups against the terminal's
// real local database; beside it, in the same run, the limit that runs none
// of the terminal's code: the requests and SQL statements of one search,
// replayed bare (bare_replay.h). Run it from the build tree, pinned to two
// cores of its own:
//   taskset -c 2-3 bench/order_list_bench
// VELMAR_BENCH_RUNS sets the number of timed searches (5 by default).
// The goals: the shaped search (median of five) at most 1.5x its bare
// replay (median), and the local sort of the 5,000 entries by each field
// under 16 ms.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include "bare_replay.h"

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
  BareReplay::Replay replay;
  replay.start(LocalDB::instance().openPath(), server);
  OrderListLoadResponse response = run(repository->loadOrderList(request));
  replay.stop(server);
  ASSERT_EQ(replay.unstored(), 0);
  ASSERT_EQ(response.sOrderList.size(), static_cast<size_t>(kOrders));

  const int asked = qEnvironmentVariableIntValue("VELMAR_BENCH_RUNS");
  const int kRuns = asked > 0 ? asked : 5;
  std::vector<double> shapedUs;
  std::vector<double> bareUs;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    response = run(repository->loadOrderList(request));
    shapedUs.push_back(timer.nsecsElapsed() / 1e3);
    ASSERT_EQ(response.sOrderList.size(), static_cast<size_t>(kOrders));
    bareUs.push_back(replay.runUs());
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const double shaped = median(shapedUs);
  const double bare = median(bareUs);
  std::printf(
      "shaped search: %.0f us; its bare replay (%zu requests, %zu SQL statements) %.0f us; ratio %.2f "
      "(goal <= 1.5), medians of %d\n",
      shaped, replay.requests(), replay.statements(), bare, shaped / bare, kRuns);
  EXPECT_LE(shaped / bare, 1.5);
  for (OrderListSortField field : {OrderListSortField::time, OrderListSortField::total}) {
    std::vector<double> sortUs;
    for (int i = 0; i < kRuns; ++i) {
      QElapsedTimer timer;
      timer.start();
      const std::vector<size_t> sorted =
          OrderListEntries::sortedOrder(response.sOrderList, field, OrderListSortDirection::asc);
      sortUs.push_back(timer.nsecsElapsed() / 1e3);
      ASSERT_EQ(sorted.size(), response.sOrderList.size());
    }
    const double sort = median(sortUs);
    std::printf("local sort by %s: %.0f us (goal < 16000 us)\n",
                field == OrderListSortField::time ? "time" : "total", sort);
    EXPECT_LT(sort, 16'000);
  }
}

}  // namespace
