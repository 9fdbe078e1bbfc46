#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

// The time source of everything that stamps a time or waits. Tests install a
// FakeClock and move time forward by hand, so that 30 s pings and 300 s pulls
// run in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  // Microseconds since the Unix epoch.
  virtual qint64 nowMicros() const = 0;
  // Completes after `ms` milliseconds of this clock's time.
  virtual QCoro::Task<> sleep(qint64 ms) = 0;

  // Calls `ring` once after `ms` milliseconds of this clock's time, unless
  // the answered handle is released first. A time limit on work that usually
  // ends sooner takes an alarm rather than a sleep: a sleeping coroutine
  // cannot be woken early, so its timer and frame would outlive the work.
  class Alarm {
   public:
    virtual ~Alarm() = default;
  };
  [[nodiscard]] virtual std::unique_ptr<Alarm> alarm(qint64 ms, std::function<void()> ring);

  static Clock& instance();
  // The process clock as a shared owner: work that may outlive a later
  // install (a probe still waiting when a test puts its own clock in) keeps
  // the clock it started with alive instead of pointing at a freed one.
  static std::shared_ptr<Clock> shared();
  // Replaces the process clock (nullptr restores the system clock).
  static void install(std::shared_ptr<Clock> clock);

  // "yyyy-MM-dd HH:mm:ss" in local time, the form of every stored time.
  QString nowText() const;
};

class SystemClock : public Clock {
 public:
  QDateTime now() const override;
  qint64 nowMicros() const override;
  QCoro::Task<> sleep(qint64 ms) override;
};
