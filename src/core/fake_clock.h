#pragma once

#include <coroutine>
#include <map>

#include "core/clock.h"

// A clock that moves only when told to. Sleepers wake, in deadline order,
// when advance() passes their deadline.
class FakeClock : public Clock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0, 0)));

  QDateTime now() const override;
  qint64 nowMicros() const override;
  QCoro::Task<> sleep(qint64 ms) override;

  void setNow(const QDateTime& time);
  // Moves time forward by `ms`, waking every sleeper whose deadline is reached.
  void advance(qint64 ms);
  int sleepers() const { return static_cast<int>(waiters_.size()); }

 private:
  struct SleepAwaiter {
    FakeClock* clock;
    qint64 deadline;
    bool await_ready() const noexcept { return deadline <= clock->micros_; }
    void await_suspend(std::coroutine_handle<> handle) { clock->waiters_.emplace(deadline, handle); }
    void await_resume() const noexcept {}
  };

  qint64 micros_;
  std::multimap<qint64, std::coroutine_handle<>> waiters_;
};
