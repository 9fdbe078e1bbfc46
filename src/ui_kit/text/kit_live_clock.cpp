#include "ui_kit/text/kit_live_clock.h"

#include "core/clock.h"
#include "core/formats/icu_date_format.h"

KitLiveClock::KitLiveClock(QObject* parent) : QObject(parent) {
  tick();
  arm();
}

// An alarm of the clock's own rather than a loop of sleeps, which would
// outlive the item by up to a second, and at exit for good.
void KitLiveClock::arm() {
  alarm_.set(Clock::instance(), kTickMs, [this] {
    tick();
    arm();
  });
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
