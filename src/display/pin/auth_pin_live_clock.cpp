/*
 * Formats the process clock into two strings and signals only when one of them changes, driven by
 * a coroutine that the constructor starts.
 */
#include "display/pin/auth_pin_live_clock.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "display/pin/auth_pin_logging.h"

namespace {

QCoro::Task<> pinLiveClockLoop(QPointer<AuthPinLiveClock> clock) {
  while (clock) {
    co_await Clock::instance().sleep(AuthPinLiveClock::kTickMs);
    // The object may have been destroyed during the sleep, so the pointer is tested again before
    // use.
    if (!clock) co_return;
    clock->tick();
  }
}

}  // namespace

AuthPinLiveClock::AuthPinLiveClock(QObject* parent) : QObject(parent) {
  tick();
  QPointer<AuthPinLiveClock> self(this);
  spawnGuarded([self]() { return pinLiveClockLoop(self); }, lcDisplayPin(), QStringLiteral("AuthPinLiveClock"),
               QStringLiteral("tick"));
}

void AuthPinLiveClock::tick() {
  const QDateTime now = Clock::instance().now();
  static const IcuDateFormat timeFormat(QStringLiteral("h:mm a"));
  static const IcuDateFormat dateFormat(QStringLiteral("EEEE, MMMM d"));
  const QString time = timeFormat.format(now);
  const QString date = dateFormat.format(now);
  // The strings have minute precision, so about 59 of 60 ticks end here without a signal.
  if (time == time_ && date == date_) return;
  time_ = time;
  date_ = date;
  emit ticked();
}
