// 200 jobs of another workplace queued for two network printers and printed
// by one timer drain through the simulated back office to two fake printers.
// Run it from the build tree:
//   bench/print_queue_drain_bench
// The drain runs as shipped, with its one-second pause after each job; the
// pauses run on the queue's injected clock, moved on as the drain waits, so
// the drain's own time is its work. What the dispatch itself costs is timed
// inside each dispatch (each job's print on its own, the same reads, HTTP
// updates and TCP jobs), not taken as the difference of two runs.
// The goals: at least 20 jobs per second of work; a pause after every job.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "hardware/printing/printing_fixture.h"

namespace {

constexpr int kJobs = 200;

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

  const qint64 pausesFrom = pauseClock->nowMicros();
  QElapsedTimer timer;
  timer.start();
  PrintingQueue drain(queueServices(), busy, BottomStatusBarStream::instance());
  runAdvancing(drain.printTimerOrSocket(false));
  const qint64 drainNs = timer.nsecsElapsed();
  const double pausedSeconds = double(pauseClock->nowMicros() - pausesFrom) / 1e6;
  ASSERT_EQ(fake.connectionCount() + second.connectionCount(), kJobs);

  // The same jobs again, each dispatch timed on its own; storing the jobs
  // anew makes them unprinted again.
  queueJobs();
  std::vector<PrintQueue> jobs = run(remoteQueue->handle(false));
  ASSERT_EQ(int(jobs.size()), kJobs);
  qint64 insideNs = 0;
  for (const PrintQueue& job : jobs) {
    Printer printer(devices, busy, BottomStatusBarStream::instance(), queueServices().printer);
    QCoro::Task<> print = printer.devicePrint(QStringLiteral("bench"), job);
    QElapsedTimer inside;
    inside.start();
    run(std::move(print));
    insideNs += inside.nsecsElapsed();
  }

  const double workMsPerJob = drainNs / 1e6 / kJobs;
  const double dispatchMsPerJob = insideNs / 1e6 / kJobs;
  const double jobsPerSecond = 1000.0 / std::max(workMsPerJob, 1e-3);
  std::printf("drain: %.0f ms of work for %d jobs, %.1f jobs/s of work, and %.0f s of pauses on the queue's clock\n",
              drainNs / 1e6, kJobs, jobsPerSecond, pausedSeconds);
  std::printf("dispatch: %.2f ms per job inside the dispatch, of %.2f ms of the drain's work per job (%.0f %%)\n",
              dispatchMsPerJob, workMsPerJob, 100.0 * dispatchMsPerJob / std::max(workMsPerJob, 1e-3));
  EXPECT_GE(jobsPerSecond, 20.0);
  // The drain keeps its pause after every job.
  EXPECT_GE(pausedSeconds, double(kJobs));
}

}  // namespace
