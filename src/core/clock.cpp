/*
 * Holds the one process-wide clock in a shared slot and implements the system clock with Qt
 * timers. The slot starts with a SystemClock, install() swaps it, and instance() and shared() read
 * whatever it holds at that moment. Sleeps and alarms need a running event loop in their thread.
 */
#include "core/clock.h"

#include <QTimer>

#include <chrono>

#include <qcoro/qcorotimer.h>

namespace {
std::shared_ptr<Clock>& slot() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

namespace {
// The system clock's alarm: a single-shot timer that dies with its handle.
class TimerAlarm : public Clock::Alarm {
 public:
  TimerAlarm(qint64 ms, std::function<void()> ring) {
    timer_.setSingleShot(true);
    // The timer is the sender of this connection, so destroying the alarm ends it and the callback
    // can no longer run.
    QObject::connect(&timer_, &QTimer::timeout, [ring = std::move(ring)] { ring(); });
    timer_.start(std::chrono::milliseconds(ms));
  }

 private:
  QTimer timer_;
};
}  // namespace

// The reference owns nothing: after install() it may dangle unless someone holds shared().
Clock& Clock::instance() { return *slot(); }

std::shared_ptr<Clock> Clock::shared() { return slot(); }

std::unique_ptr<Clock::Alarm> Clock::alarm(qint64 ms, std::function<void()> ring) {
  return std::make_unique<TimerAlarm>(ms, std::move(ring));
}

void Clock::install(std::shared_ptr<Clock> clock) {
  slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

QString Clock::nowText() const { return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::nowMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The timer lives in the coroutine's frame, which stays suspended until the timeout.
QCoro::Task<> SystemClock::sleep(qint64 ms) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(std::chrono::milliseconds(ms));
  co_await timer;
}
