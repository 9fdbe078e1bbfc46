/*
 * Holds a from and a to moment, formats them for display and maps them to and from the rows of
 * day, hour, minute and AM/PM wheels. index() gives the row a wheel should stand on, and turn()
 * takes a row back and builds a new moment. Changes pass through clamped(), so neither end goes
 * past latest_ while that is set. State changes end in bump(), which raises the revision and emits
 * one signal. The label lists and index() must agree on what each row means.
 */
#include "ui_kit/dialogs/date_time_range_picker.h"

#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"

namespace {

QString formatted(const QString& pattern, const QDateTime& moment) {
  return IcuDateFormat(pattern, AppLocalizations::instance().language()).format(moment);
}

}  // namespace

DateTimeRangePicker::DateTimeRangePicker(QObject* parent) : QObject(parent) {}

DateTimeRangePicker::Range DateTimeRangePicker::today(const Clock& clock) {
  const QDate date = clock.now().date();
  return {QDateTime(date, QTime(0, 0, 0)), QDateTime(date, QTime(23, 59, 59)),
          QDateTime(date, QTime(23, 59, 59, 999))};
}

void DateTimeRangePicker::defaultToToday() {
  const Range range = today(Clock::instance());
  // The bound is filled first because clamped() reads it for the two ends. Values that are already
  // valid are kept, apart from this call's signal.
  if (!latest_.isValid()) latest_ = range.latest;
  if (!from_.isValid()) from_ = clamped(range.from);
  if (!to_.isValid()) to_ = clamped(range.to);
  bump();
}

void DateTimeRangePicker::setAllowReversed(bool allow) {
  if (allow == allowReversed_) return;
  allowReversed_ = allow;
  bump();
}

void DateTimeRangePicker::bump() {
  ++revision_;
  emit changed();
}

void DateTimeRangePicker::setFrom(const QDateTime& from) {
  // Clamped before the comparison, so asking for a later moment while already standing at the
  // bound changes nothing and stays silent.
  const QDateTime value = clamped(from);
  if (value == from_) return;
  from_ = value;
  bump();
}

void DateTimeRangePicker::setTo(const QDateTime& to) {
  const QDateTime value = clamped(to);
  if (value == to_) return;
  to_ = value;
  bump();
}

void DateTimeRangePicker::setLatest(const QDateTime& latest) {
  if (latest == latest_) return;
  latest_ = latest;
  // Both ends are pulled back directly instead of through their setters, so one change of the
  // bound gives one signal. Raising the bound later does not restore an end that was cut.
  from_ = clamped(from_);
  to_ = clamped(to_);
  bump();
}

void DateTimeRangePicker::setMode(int mode) {
  if (mode == mode_ || mode < 0 || mode > 3) return;
  mode_ = mode;
  bump();
}

void DateTimeRangePicker::setTimeFormat(const QString& format) {
  if (format == timeFormat_) return;
  timeFormat_ = format;
  bump();
}

void DateTimeRangePicker::setDateFormat(const QString& format) {
  if (format == dateFormat_) return;
  dateFormat_ = format;
  bump();
}

QString DateTimeRangePicker::effectiveTimeFormat() const {
  return timeFormat_.isEmpty() ? QStringLiteral("hh:mm a") : timeFormat_;
}

QString DateTimeRangePicker::effectiveDateFormat() const {
  // A stored "0" counts as no format, just like an empty string.
  return dateFormat_.isEmpty() || dateFormat_ == QLatin1String("0") ? QStringLiteral("MM/dd/yyyy") : dateFormat_;
}

QString DateTimeRangePicker::pattern() const {
  switch (mode_) {
    case 0:
      return effectiveTimeFormat();
    case 2:
      return effectiveDateFormat() + QLatin1Char(' ') + effectiveTimeFormat();
    // Modes 1 and 3 both show the date alone.
    default:
      return effectiveDateFormat();
  }
}

void DateTimeRangePicker::setHeadingSkeletons(const QString& skeletons) {
  if (skeletons == headingSkeletons_) return;
  headingSkeletons_ = skeletons;
  bump();
}

QString DateTimeRangePicker::heading(const QDateTime& moment) const {
  // Each skeleton is laid out by the language on its own, then joined in the given order: "MMMd y"
  // gives a month-and-day part followed by a year. With no skeletons the mode's pattern is used.
  const QStringList skeletons = headingSkeletons_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (skeletons.isEmpty()) return formatted(pattern(), moment);
  const QString language = AppLocalizations::instance().language();
  QStringList parts;
  for (const QString& skeleton : skeletons)
    parts << IcuDateFormat::fromSkeleton(skeleton, language).format(moment);
  return parts.join(QLatin1Char(' '));
}

QString DateTimeRangePicker::fromHeading() const {
  return AppLocalizations::instance().text(u"kitDialogsFrom") + heading(from_);
}

QString DateTimeRangePicker::toHeading() const {
  return AppLocalizations::instance().text(u"kitDialogsTo") + heading(to_);
}

QString DateTimeRangePicker::dateLine() const {
  return formatted(effectiveDateFormat(), from_) + QStringLiteral(" - ") + formatted(effectiveDateFormat(), to_);
}

QString DateTimeRangePicker::timeLine() const {
  return formatted(effectiveTimeFormat(), from_) + QStringLiteral(" - ") + formatted(effectiveTimeFormat(), to_);
}

QDateTime DateTimeRangePicker::clamped(const QDateTime& moment) const {
  // Without a valid bound there is no limit, and an unset moment stays unset instead of turning
  // into the bound.
  if (!moment.isValid() || !latest_.isValid()) return moment;
  return moment > latest_ ? latest_ : moment;
}

QDate DateTimeRangePicker::firstDay() const {
  const QDate last = latest_.isValid() ? latest_.date() : Clock::instance().now().date();
  // The window ends on the last day and counts it: with a kDays of 3 and the 10th as last day, it
  // starts on the 8th.
  return last.addDays(1 - kDays);
}

QStringList DateTimeRangePicker::dayLabels() const {
  QStringList labels;
  const QDate first = firstDay();
  // Noon stands for the day because in some time zones a clock change skips midnight.
  for (int i = 0; i < kDays; ++i) labels << formatted(effectiveDateFormat(), QDateTime(first.addDays(i), QTime(12, 0)));
  return labels;
}

QStringList DateTimeRangePicker::hourLabels() const {
  QStringList labels;
  // With 24 hours the rows are "00" to "23". Otherwise there are twelve, starting with "12" and
  // then "1" to "11", so that row 0 is hour 0 of its half day.
  for (int h = 0; h < 24 && (use24h() || h < 12); ++h)
    labels << (use24h() ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString::number(h == 0 ? 12 : h));
  return labels;
}

QStringList DateTimeRangePicker::minuteLabels() const {
  QStringList labels;
  for (int m = 0; m < 60; ++m) labels << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
  return labels;
}

QStringList DateTimeRangePicker::periodLabels() const { return {QStringLiteral("AM"), QStringLiteral("PM")}; }

int DateTimeRangePicker::index(int pane, int part, int) const {
  const QDateTime& moment = pane == 0 ? from_ : to_;
  if (!moment.isValid()) return 0;
  const int h = moment.time().hour();
  switch (part) {
    case day:
      return static_cast<int>(firstDay().daysTo(moment.date()));
    case hour:
      // 15:20 stands on row 15 of the 24-hour wheel, or on row 3 of the 12-hour wheel with the
      // period wheel on row 1.
      return use24h() ? h : h % 12;
    case minute:
      return moment.time().minute();
    case period:
      return h < 12 ? 0 : 1;
    default:
      return 0;
  }
}

void DateTimeRangePicker::turn(int pane, int part, int index) {
  const QDateTime& moment = pane == 0 ? from_ : to_;
  if (!moment.isValid()) return;
  QDate date = moment.date();
  QTime time = moment.time();
  const int h = time.hour();
  switch (part) {
    case day:
      if (index < 0 || index >= kDays) return;
      date = firstDay().addDays(index);
      break;
    case hour:
      if (index < 0 || index >= (use24h() ? 24 : 12)) return;
      // The 12-hour wheel keeps the current half of the day: row 3 turned at 14:20 gives 15:20,
      // and row 0 gives 12:20.
      time.setHMS(use24h() ? index : index + (h < 12 ? 0 : 12), time.minute(), time.second());
      break;
    case minute:
      if (index < 0 || index >= 60) return;
      time.setHMS(h, index, time.second());
      break;
    case period:
      if (index < 0 || index > 1) return;
      // Reducing to the half day first makes the choice repeatable: 15:20 turned to AM is 03:20,
      // back to PM is 15:20, and PM chosen again changes nothing.
      time.setHMS(h % 12 + (index == 1 ? 12 : 0), time.minute(), time.second());
      break;
    default:
      return;
  }
  // Built from the copied date and time, then handed to the setter, so a wheel turned past latest_
  // ends on latest_ and the rows follow from index().
  const QDateTime turned(date, time);
  if (pane == 0)
    setFrom(turned);
  else
    setTo(turned);
}
