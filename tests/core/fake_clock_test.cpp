#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/fake_clock.h"

namespace {

// Sleeps `times` times for `ms` each and writes down when it woke.
QCoro::Task<> napping(FakeClock& clock, qint64 ms, int times, std::vector<qint64>& wokeAt) {
  for (int i = 0; i < times; ++i) {
    co_await clock.sleep(ms);
    wokeAt.push_back(clock.nowMicros() / 1000);
  }
}

// A clock that goes while coroutines still sleep on it lets them finish, as
// the system clock's timers would fire: otherwise their frames stay
// allocated for good. Each case's naps start at the same time.
TEST(FakeClockTest, SleepersLeftWhenTheClockGoesWakeAtTheirDeadlinesAndFinish) {
  struct Nap {
    qint64 ms;
    int times;
  };
  struct Case {
    const char* name;
    qint64 advancedMs;
    std::vector<Nap> naps;
  };
  const std::vector<Case> cases = {
      {"one sleeper", 0, {{1000, 1}}},
      {"sleepers wake in deadline order", 0, {{3000, 1}, {1000, 1}, {2000, 1}}},
      {"a sleeper that sleeps again wakes again", 0, {{500, 3}}},
      {"part of the time already passed", 1500, {{1000, 2}, {4000, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<qint64>> woke(c.naps.size());
    std::vector<QCoro::Task<>> tasks;
    qint64 start = 0;
    {
      FakeClock clock;
      start = clock.nowMicros() / 1000;
      for (size_t i = 0; i < c.naps.size(); ++i) {
        tasks.push_back(napping(clock, c.naps[i].ms, c.naps[i].times, woke[i]));
      }
      clock.advance(c.advancedMs);
      ASSERT_GT(clock.sleepers(), 0) << c.name;
    }
    for (size_t i = 0; i < c.naps.size(); ++i) {
      EXPECT_TRUE(tasks[i].isReady()) << c.name << ", nap " << i;
      std::vector<qint64> expected;
      for (int n = 1; n <= c.naps[i].times; ++n) expected.push_back(start + n * c.naps[i].ms);
      EXPECT_EQ(woke[i], expected) << c.name << ", nap " << i;
    }
  }
}

}  // namespace

TEST(FakeClockTest, AnAlarmRingsOnceAtItsDeadlineUnlessReleasedAndOutlivesItsClockHarmlessly) {
  FakeClock clock;
  std::vector<QString> rung;
  auto early = clock.alarm(100, [&] { rung.push_back(QStringLiteral("early")); });
  auto released = clock.alarm(50, [&] { rung.push_back(QStringLiteral("released")); });
  std::unique_ptr<Clock::Alarm> self;
  self = clock.alarm(200, [&] {
    rung.push_back(QStringLiteral("self"));
    self.reset();  // a call may release its own handle
  });
  EXPECT_EQ(clock.alarms(), 3);
  released.reset();
  EXPECT_EQ(clock.alarms(), 2);
  clock.advance(99);
  EXPECT_TRUE(rung.empty());
  clock.advance(1);
  EXPECT_EQ(rung, (std::vector<QString>{QStringLiteral("early")}));
  clock.advance(1000);
  EXPECT_EQ(rung, (std::vector<QString>{QStringLiteral("early"), QStringLiteral("self")}));
  EXPECT_EQ(clock.alarms(), 0);
  early.reset();  // rung already: releasing it changes nothing

  std::unique_ptr<Clock::Alarm> orphan;
  {
    FakeClock gone;
    orphan = gone.alarm(10, [&] { rung.push_back(QStringLiteral("never")); });
  }
  orphan.reset();
  EXPECT_EQ(rung.size(), 2u);
}
