#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/work_loop_jobs.h"
#include "app/registry/service_registry.h"
#include "core/async/guarded.h"
#include "domain/usecases/sync/sync_tables.h"
#include "support/demo_day.h"
#include "support/registered_terminal.h"

namespace {

// The demo's venue as scripts/run --server-and-client starts it: a fresh
// day on the back office and the two workplaces of the pair, the venue's
// server terminal (Register 1) and its client at the bar, each running the
// print runs that its work loop starts by itself: the delay timer's release
// of held kitchen lines and the print queue. No one touches an order, so no
// kitchen job may appear and no line may change its kitchen state.
class DemoPairPrintingTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    ASSERT_TRUE(startDemoDay(*account, 0, std::nullopt));
    // Both terminals of the demo read the venue's data as a SQLite server's.
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    // The venue's printers and their routes, as after a sign-in.
    run(sl<SyncTables>()->handle(false, false));
  }

  struct LineState {
    std::string printed;
    std::string priority;
    bool operator==(const LineState&) const = default;
    friend void PrintTo(const LineState& line, std::ostream* out) {
      *out << "printed " << line.printed << ", hold " << line.priority;
    }
  };
  // The kitchen state of every line the day holds, by line id.
  std::map<std::string, LineState> kitchenLines() const {
    std::map<std::string, LineState> lines;
    for (const Json& row : account->rows(QStringLiteral("t_order"), QStringLiteral("1"))) {
      const auto cell = [&](const char* key) {
        const Json value = row.value(key, Json());
        return value.is_string() ? value.get<std::string>() : value.dump();
      };
      lines[cell("id")] = {cell("printed"), cell("print_priority")};
    }
    return lines;
  }
  // Runs one print run to its end, moving the clock on while it waits on
  // it (the printers' pause between two jobs).
  void drive(const std::function<QCoro::Task<>()>& job) {
    auto done = std::make_shared<bool>(false);
    spawnGuarded(
        [job, done]() -> QCoro::Task<> {
          co_await job();
          *done = true;
        },
        QStringLiteral("DemoPairPrintingTest"), QStringLiteral("drive"));
    for (int step = 0; step < 200 && !*done; ++step) {
      if (QTest::qWaitFor([&] { return *done; }, 50)) break;
      clock->advance(500);
    }
    ASSERT_TRUE(*done);
  }
  size_t kitchenJobs() const {
    size_t jobs = 0;
    for (const Json& job : account->rows(QStringLiteral("print_queue"), QStringLiteral("1"))) {
      if (job.value("document_type", std::string()) == "kitchenReceipt") ++jobs;
    }
    return jobs;
  }
};

TEST_F(DemoPairPrintingTest, NeitherTerminalOfThePairPrintsAKitchenTicketNobodySent) {
  const std::map<std::string, LineState> before = kitchenLines();
  ASSERT_FALSE(before.empty());
  const WorkLoop::Jobs jobs = workLoopJobs();
  // The print runs every minute for the first hour, on either terminal.
  for (int minute = 0; minute <= 60; minute += 5) {
    SCOPED_TRACE(minute);
    for (const char* workplace : {"1", "2"}) {
      setPref(QStringLiteral("wpid"), QString::fromLatin1(workplace));
      drive(jobs.printDelayed);
      drive(jobs.printQueued);
    }
    EXPECT_EQ(kitchenJobs(), 0u);
    clock->advance(5 * 60'000);
    QTest::qWait(5);
  }
  EXPECT_EQ(kitchenLines(), before);
}

}  // namespace
