#include "core/fake_clock.h"

FakeClock::FakeClock(QDateTime start) : micros_(start.toMSecsSinceEpoch() * 1000) {}

QDateTime FakeClock::now() const {
  return QDateTime::fromMSecsSinceEpoch(micros_ / 1000);
}

qint64 FakeClock::nowMicros() const {
  return micros_;
}

QCoro::Task<> FakeClock::sleep(qint64 ms) {
  co_await SleepAwaiter{this, micros_ + ms * 1000};
}

void FakeClock::setNow(const QDateTime& time) {
  micros_ = time.toMSecsSinceEpoch() * 1000;
}

FakeClock::~FakeClock() {
  for (int round = 0; round < kFinalRounds && !waiters_.empty(); ++round) wakeUntil(waiters_.rbegin()->first);
}

void FakeClock::advance(qint64 ms) {
  wakeUntil(micros_ + ms * 1000);
}

void FakeClock::wakeUntil(qint64 target) {
  while (!waiters_.empty() && waiters_.begin()->first <= target) {
    auto it = waiters_.begin();
    micros_ = std::max(micros_, it->first);
    auto handle = it->second;
    waiters_.erase(it);
    handle.resume();
  }
  micros_ = target;
}
