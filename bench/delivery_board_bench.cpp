// The delivery board's fetch of 200 open deliveries of five lines each (one
// search of the simulated back office on loopback, its reply stored), from
// the call to the records, beside the bare replay of the same request
// (bare_replay.h: the same bytes over one connection, decoded by nlohmann's
// parser). Run it from the build tree, pinned to cores of its own:
//   taskset -c 2-3 bench/delivery_board_bench
// VELMAR_BENCH_RUNS sets the number of timed rounds (10 by default).
// Goal: the fetch (median) at most 1.5x its bare replay (median).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "bare_replay.h"
#include "data/db/local_db.h"
#include "data/repositories/delivery_repository.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "support/orders_back_office_fixture.h"

namespace {

constexpr int kDeliveryBenchOrders = 200;
constexpr int kDeliveryBenchLines = 5;
constexpr int kDeliveryBenchDefaultRuns = 10;

double deliveryBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class DeliveryBoardBenchmark : public OrdersBackOfficeTest {
 protected:
  // One page holds every delivery, as a back office with a larger page sends them.
  void storeDeliveries() {
    orders().setPageSize(kDeliveryBenchOrders);
    Json deliveries = Json::array();
    for (int o = 0; o < kDeliveryBenchOrders; ++o) {
      const QString id = QString::number(70000 + o);
      AddOrderArgs args;
      args.dOrder = newHeader(id, o % 4 == 0 ? DOrderType::pickUp : DOrderType::delivery);
      args.dOrder.idout = id;
      args.dOrder.note = QStringLiteral("Klingeln bei Müller, 3. Stock");
      for (int l = 0; l < kDeliveryBenchLines; ++l) {
        TOrder line = newLine(id + QString::number(l), id, QStringLiteral("Gericht Nr. %1 – groß").arg(l));
        line.itemid = QString::number(11 + l);
        args.tOrders.push_back(line);
      }
      const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
      ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
      deliveries.push_back(Json{{"id", (QStringLiteral("9") + id).toStdString()},
                                {"d_order_id", id.toStdString()},
                                {"ap_id", "1"},
                                {"status_id", std::to_string(o % 5)},
                                {"use_delivery", o % 4 == 0 ? "0" : "1"},
                                {"tel", "+49 30 1234567"},
                                {"adress", "Hauptstraße " + std::to_string(o) + ", Köln"},
                                {"create_dt", BackOfficeAccount::now().toStdString()},
                                {"dtedit", BackOfficeAccount::now().toStdString()}});
    }
    account->putRows(QStringLiteral("d_order_delivery"), deliveries);
  }

  GetRemoteDeliveries deliveries{
      std::make_shared<DeliveryRepositoryImpl>(std::make_shared<DeliveriesRemoteSourceImpl>())};
};

TEST_F(DeliveryBoardBenchmark, FetchBesideItsBareReplay) {
  storeDeliveries();
  const auto fetch = [&] {
    QElapsedTimer timer;
    timer.start();
    const std::vector<AOrder> read = run(deliveries.handle());
    const double us = timer.nsecsElapsed() / 1e3;
    EXPECT_EQ(read.size(), static_cast<size_t>(kDeliveryBenchOrders));
    return us;
  };
  server.storeReplies(true);
  fetch();  // the back office builds and stores its reply
  BareReplay::Replay replay;
  replay.start(LocalDB::instance().openPath(), server);
  fetch();
  replay.stop(server);
  ASSERT_EQ(replay.unstored(), 0);
  ASSERT_EQ(replay.requests(), 1u);
  const std::vector<AOrder> read = run(deliveries.handle());
  ASSERT_EQ(read.size(), static_cast<size_t>(kDeliveryBenchOrders));
  ASSERT_EQ(read.front().tOrders.size(), static_cast<size_t>(kDeliveryBenchLines));

  const int asked = qEnvironmentVariableIntValue("VELMAR_BENCH_RUNS");
  const int runs = asked > 0 ? asked : kDeliveryBenchDefaultRuns;
  std::vector<double> fetchUs;
  std::vector<double> bareUs;
  for (int i = 0; i < runs; ++i) {
    fetchUs.push_back(fetch());
    bareUs.push_back(replay.runUs());
  }
  const double median = deliveryBenchMedian(fetchUs);
  const double bare = deliveryBenchMedian(bareUs);
  std::printf("%d deliveries of %d lines; medians of %d:\n", kDeliveryBenchOrders, kDeliveryBenchLines, runs);
  std::printf("the board's fetch:                 %.2f ms\n", median / 1e3);
  std::printf("its bare replay (%zu request):      %.2f ms\n", replay.requests(), bare / 1e3);
  std::printf("fetch / bare replay:               %.2fx (goal <= 1.5x)\n", median / bare);
  EXPECT_LE(median / bare, 1.5);
}

}  // namespace
