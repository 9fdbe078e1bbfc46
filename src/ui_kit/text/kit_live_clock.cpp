#include "ui_kit/text/kit_live_clock.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"

namespace {

QCoro::Task<> kitLiveClockLoop(QPointer<KitLiveClock> clock) {
  while (clock) {
    co_await Clock::instance().sleep(KitLiveClock::kTickMs);
    if (!clock) co_return;
    clock->tick();
  }
}

}  // namespace

KitLiveClock::KitLiveClock(QObject* parent) : QObject(parent) {
  tick();
  QPointer<KitLiveClock> self(this);
  spawnGuarded([self]() { return kitLiveClockLoop(self); }, QStringLiteral("KitLiveClock"), QStringLiteral("tick"));
}

void KitLiveClock::setTimePattern(const QString& pattern) {
  if (pattern == timePattern_) return;
  timePattern_ = pattern;
  time_.clear();
  tick();
}

void KitLiveClock::setDatePattern(const QString& pattern) {
  if (pattern == datePattern_) return;
  datePattern_ = pattern;
  date_.clear();
  tick();
}

void KitLiveClock::tick() {
  const QDateTime now = Clock::instance().now();
  const QString time = IcuDateFormat(timePattern_).format(now);
  const QString date = IcuDateFormat(datePattern_).format(now);
  if (time == time_ && date == date_) return;
  time_ = time;
  date_ = date;
  emit ticked();
}
