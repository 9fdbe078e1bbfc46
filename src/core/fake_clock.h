#pragma once

#include <coroutine>
#include <map>
#include <memory>

#include "core/clock.h"

// A clock that moves only when told to. Sleepers wake, in deadline order,
// when advance() passes their deadline.
//
// When the clock goes, its time runs on until no one sleeps on it, as the
// system clock's would: the timers of a test that ended early (a status
// that hides after 1 s, a request's time limit) fire and their coroutines
// finish. A suspended QCoro task cannot be destroyed from outside, since
// destroying the awaiting frame leaves the awaited one behind, so letting
// them finish is the only way their frames are ever freed. The work behind
// such a timer already checks that its owner still exists when it wakes, as
// it must on the system clock.
class FakeClock : public Clock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0, 0)));
  ~FakeClock() override;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  QDateTime now() const override;
  qint64 nowMicros() const override;
  QCoro::Task<> sleep(qint64 ms) override;
  std::unique_ptr<Alarm> alarm(qint64 ms, std::function<void()> ring) override;

  void setNow(const QDateTime& time);
  // Moves time forward by `ms`, waking every sleeper whose deadline is reached.
  void advance(qint64 ms);
  int sleepers() const { return static_cast<int>(waiters_.size()); }
  // Alarms set and neither rung nor released.
  int alarms() const { return static_cast<int>(alarms_->size()); }

 private:
  // How often the final run lets sleepers that fell asleep again wake once
  // more; a loop that never ends is left sleeping after that.
  static constexpr int kFinalRounds = 8;

  void wakeUntil(qint64 targetMicros);

  struct SleepAwaiter {
    FakeClock* clock;
    qint64 deadline;
    bool await_ready() const noexcept { return deadline <= clock->micros_; }
    void await_suspend(std::coroutine_handle<> handle) { clock->waiters_.emplace(deadline, handle); }
    void await_resume() const noexcept {}
  };

  class FakeAlarm;

  qint64 micros_;
  std::multimap<qint64, std::coroutine_handle<>> waiters_;
  // Alarms by deadline; a handle's release erases its own entry, unless the
  // clock has gone first.
  using AlarmBook = std::multimap<qint64, std::function<void()>>;
  std::shared_ptr<AlarmBook> alarms_ = std::make_shared<AlarmBook>();
};
