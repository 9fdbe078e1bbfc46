// 200 jobs of another workplace queued for two network printers and printed
// by one timer drain through the simulated back office to two fake printers.
// Run it from the build tree:
//   bench/print_queue_drain_bench
// Reports jobs per second and the share of the run that is the queue's own
// work: the same jobs are then read and printed again by the dispatch alone
// (the same reads, HTTP updates and TCP jobs), and what the drain took beyond
// that is the queue's. The one-second pause after each job runs on the
// injectable clock and is not part of the figures.
// The goals: at least 20 jobs per second; the queue's own work under 10 %.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "hardware/printing/printing_fixture.h"

namespace {

constexpr int kJobs = 200;

// The pause after each job passes at once, so that the figures are the work.
class InstantClock : public Clock {
 public:
  QDateTime now() const override { return Clock::instance().now(); }
  qint64 nowMicros() const override { return Clock::instance().nowMicros(); }
  QCoro::Task<> sleep(qint64) override { co_return; }
};

class PrintQueueDrainBenchmark : public PrintingFixture {
 protected:
  void queueJobs() {
    Json rows = Json::array();
    const QString dt = clock->now().addSecs(-120).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (int i = 0; i < kJobs; ++i) {
      rows.push_back(Json{{"id", std::to_string(10000 + i)}, {"dt", json::utf8(dt)}, {"wp_id", "2"},
                          {"is_print_server", "0"}, {"attempt_count", "0"}, {"drawer_need_open", "0"},
                          {"mark_deleted", "0"}, {"last_result", ""}, {"document_type", "kitchenReceipt"},
                          {"print_data_text", "[Soup, 2 X Tea, Total^^ 12.50]"},
                          {"printer_id", i % 2 ? "7" : "8"}});
    }
    account->putRows(QStringLiteral("print_queue"), rows);
  }
};

TEST_F(PrintQueueDrainBenchmark, TwoHundredJobsOnTwoPrinters) {
  FakeNetworkPrinter second;
  addPrinter("7", "Grill");
  addPrinter("8", "Bar", second.port());
  queueJobs();

  QElapsedTimer timer;
  timer.start();
  PrintingQueue::Services services = queueServices();
  services.clock = std::make_shared<InstantClock>();
  PrintingQueue drain(services, busy, BottomStatusBarStream::instance());
  run(drain.printTimerOrSocket(false));
  const qint64 drainMs = timer.elapsed();
  ASSERT_EQ(fake.connectionCount() + second.connectionCount(), kJobs);

  // The same reads and prints without the queue; storing the jobs anew makes them unprinted again.
  queueJobs();
  timer.restart();
  std::vector<PrintQueue> jobs = run(remoteQueue->handle(false));
  for (const PrintQueue& job : jobs) {
    Printer printer(devices, busy, BottomStatusBarStream::instance(), queueServices().printer);
    run(printer.devicePrint(QStringLiteral("bench"), job));
  }
  const qint64 dispatchMs = timer.elapsed();
  ASSERT_EQ(int(jobs.size()), kJobs);

  const double jobsPerSecond = kJobs * 1000.0 / std::max<qint64>(drainMs, 1);
  const double queueShare = std::max<qint64>(drainMs - dispatchMs, 0) * 100.0 / std::max<qint64>(drainMs, 1);
  std::printf("drain: %lld ms for %d jobs, %.1f jobs/s\n", static_cast<long long>(drainMs), kJobs, jobsPerSecond);
  std::printf("dispatch alone: %lld ms; the queue's own work: %.1f %% of the drain\n",
              static_cast<long long>(dispatchMs), queueShare);
  EXPECT_GE(jobsPerSecond, 20.0);
  EXPECT_LT(queueShare, 10.0);
}

}  // namespace
