#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <qcoro/qcorotimer.h>

#include "core/async/chunk_processor.h"
#include "support/temp_profile.h"

namespace {

using Processor = ChunkProcessor<int, int>;

QList<int> numbers(int count) {
  QList<int> list;
  for (int i = 0; i < count; ++i) list.append(i);
  return list;
}

// Each slice waits a turn of the event loop, so slices that overlapped
// would show in `running`.
struct Recorder {
  std::vector<ChunkRange> ranges;
  std::vector<int> sums;
  int running = 0;
  int mostRunning = 0;
  int slicesRun = 0;
  int failAt = -1;  // the slice that throws

  Processor::Action action() {
    return [this](QList<int> slice) -> QCoro::Task<int> {
      ++running;
      mostRunning = std::max(mostRunning, running);
      QTimer timer;
      timer.setSingleShot(true);
      timer.start(0);
      co_await timer;
      --running;
      if (slicesRun++ == failAt) throw std::runtime_error("slice failed");
      int sum = 0;
      for (int n : slice) sum += n;
      co_return sum;
    };
  }
  Processor::Sink sink(int stopAfter = -1) {
    return [this, stopAfter](ChunkRange range, int sum) {
      ranges.push_back(range);
      sums.push_back(sum);
      return static_cast<int>(ranges.size()) != stopAfter;
    };
  }
};

TEST(ChunkProcessorTest, SlicesTheListInOrderOneSliceAtATime) {
  struct Case {
    int count;
    std::vector<ChunkRange> ranges;
  };
  const std::vector<Case> cases = {
      {0, {}},
      {999, {{0, 999}}},
      {1000, {{0, 1000}}},
      {2500, {{0, 1000}, {1000, 2000}, {2000, 2500}}},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    run(Processor(recorder.action()).perform(numbers(c.count), recorder.sink()));
    EXPECT_EQ(recorder.ranges, c.ranges) << c.count;
    EXPECT_EQ(recorder.slicesRun, static_cast<int>(c.ranges.size())) << c.count;
    EXPECT_LE(recorder.mostRunning, 1) << c.count;
    int total = 0;
    for (int sum : recorder.sums) total += sum;
    EXPECT_EQ(total, c.count * (c.count - 1) / 2) << "every element once, count " << c.count;
  }
}

TEST(ChunkProcessorTest, AFailureOrAStoppedSinkEndsTheRunBeforeTheNextSlice) {
  Recorder failing;
  failing.failAt = 1;
  EXPECT_THROW(run(Processor(failing.action(), 10).perform(numbers(35), failing.sink())), std::runtime_error);
  EXPECT_EQ(failing.ranges, (std::vector<ChunkRange>{{0, 10}}));
  EXPECT_EQ(failing.slicesRun, 2);

  Recorder stopped;
  run(Processor(stopped.action(), 10).perform(numbers(35), stopped.sink(2)));
  EXPECT_EQ(stopped.ranges, (std::vector<ChunkRange>{{0, 10}, {10, 20}}));
  EXPECT_EQ(stopped.slicesRun, 2);
}

TEST(ChunkProcessorTest, TheRunOutlivesTheProcessorThatStartedIt) {
  Recorder recorder;
  QCoro::Task<> task = [&] {
    const Processor processor(recorder.action(), 2);
    return processor.perform(numbers(5), recorder.sink());
  }();
  run(std::move(task));
  EXPECT_EQ(recorder.ranges, (std::vector<ChunkRange>{{0, 2}, {2, 4}, {4, 5}}));
}

}  // namespace
