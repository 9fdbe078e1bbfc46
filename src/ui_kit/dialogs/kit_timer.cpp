#include "ui_kit/dialogs/kit_timer.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"

KitTimer::KitTimer(QObject* parent) : QObject(parent) {}

void KitTimer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  emit intervalChanged();
}

void KitTimer::start() {
  const quint64 generation = ++generation_;
  setRunning(true);
  Clock* clock = clock_ ? clock_ : &Clock::instance();
  const qint64 ms = interval_;
  // The wait may outlive the timer (a closed dialog): it holds only a
  // guarded pointer and the generation it was started for.
  QPointer<KitTimer> self(this);
  spawnGuarded(
      [clock, ms, self, generation]() -> QCoro::Task<> {
        co_await clock->sleep(ms);
        if (self) self->fire(generation);
      },
      QStringLiteral("KitTimer"), QStringLiteral("start"));
}

void KitTimer::stop() {
  ++generation_;
  setRunning(false);
}

void KitTimer::fire(quint64 generation) {
  if (generation != generation_ || !running_) return;
  setRunning(false);
  emit triggered();
}

void KitTimer::setRunning(bool running) {
  if (running == running_) return;
  running_ = running;
  emit runningChanged();
}
