#pragma once

#include <QtQml/qqml.h>
#include <QDateTime>
#include <QObject>
#include <QStringList>

class Clock;

// The two moments of the range picker and everything its wheels and
// headings show: 24-hour wheels exactly when the time format is "HH:mm",
// headings in the mode's ICU pattern, and no moment after `latest`.
// A range whose "To" is earlier than its "From" cannot be applied, unless
// the owner allows it.
class DateTimeRangePicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDateTime from READ from WRITE setFrom NOTIFY changed)
  Q_PROPERTY(QDateTime to READ to WRITE setTo NOTIFY changed)
  Q_PROPERTY(QDateTime latest READ latest WRITE setLatest NOTIFY changed)
  // 0 time, 1 date, 2 date and time, 3 month and year
  Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
  // A "To" before "From" may be applied: a daily window that crosses midnight.
  Q_PROPERTY(bool allowReversed READ allowReversed WRITE setAllowReversed NOTIFY changed)
  Q_PROPERTY(QString timeFormat READ timeFormat WRITE setTimeFormat NOTIFY changed)
  Q_PROPERTY(QString dateFormat READ dateFormat WRITE setDateFormat NOTIFY changed)
  Q_PROPERTY(bool use24h READ use24h NOTIFY changed)
  Q_PROPERTY(QString pattern READ pattern NOTIFY changed)
  // Blank-separated ICU skeletons ("jm yMMMd") that the headings use in
  // place of the mode's pattern, each in the locale's own form; "" keeps
  // the mode's pattern.
  Q_PROPERTY(QString headingSkeletons READ headingSkeletons WRITE setHeadingSkeletons NOTIFY changed)
  Q_PROPERTY(QString fromHeading READ fromHeading NOTIFY changed)
  Q_PROPERTY(QString toHeading READ toHeading NOTIFY changed)
  Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
  Q_PROPERTY(QString timeLine READ timeLine NOTIFY changed)
  Q_PROPERTY(QStringList dayLabels READ dayLabels NOTIFY changed)
  Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY changed)
  Q_PROPERTY(QStringList minuteLabels READ minuteLabels CONSTANT)
  Q_PROPERTY(QStringList periodLabels READ periodLabels CONSTANT)
  Q_PROPERTY(int revision READ revision NOTIFY changed)

 public:
  enum Part { day = 0, hour = 1, minute = 2, period = 3 };
  static constexpr int kDays = 366;  // how far back the day wheel reaches

  explicit DateTimeRangePicker(QObject* parent = nullptr);

  // Today 00:00:00, today 23:59:59 and today 23:59:59.999 by the clock.
  struct Range {
    QDateTime from, to, latest;
  };
  static Range today(const Clock& clock);
  // Fills a missing from, to or latest with today's defaults.
  Q_INVOKABLE void defaultToToday();

  const QDateTime& from() const { return from_; }
  void setFrom(const QDateTime& from);
  const QDateTime& to() const { return to_; }
  void setTo(const QDateTime& to);
  const QDateTime& latest() const { return latest_; }
  void setLatest(const QDateTime& latest);
  int mode() const { return mode_; }
  void setMode(int mode);
  const QString& timeFormat() const { return timeFormat_; }
  void setTimeFormat(const QString& format);
  const QString& dateFormat() const { return dateFormat_; }
  void setDateFormat(const QString& format);
  const QString& headingSkeletons() const { return headingSkeletons_; }
  void setHeadingSkeletons(const QString& skeletons);

  bool use24h() const { return effectiveTimeFormat() == QLatin1String("HH:mm"); }
  QString pattern() const;
  QString fromHeading() const;
  QString toHeading() const;
  bool allowReversed() const { return allowReversed_; }
  void setAllowReversed(bool allow);
  bool canApply() const { return from_.isValid() && to_.isValid() && (allowReversed_ || to_ >= from_); }
  QString dateLine() const;
  QString timeLine() const;

  QStringList dayLabels() const;
  QStringList hourLabels() const;
  QStringList minuteLabels() const;
  QStringList periodLabels() const;
  // The wheel positions of pane 0 (from) or 1 (to), and a turn of one
  // wheel. Bindings pass `revision` so that they follow every change.
  Q_INVOKABLE int index(int pane, int part, int revision = 0) const;
  int revision() const { return revision_; }
  Q_INVOKABLE void turn(int pane, int part, int index);

 signals:
  void changed();

 private:
  QString effectiveTimeFormat() const;
  QString effectiveDateFormat() const;
  QDateTime clamped(const QDateTime& moment) const;
  QString heading(const QDateTime& moment) const;
  QDate firstDay() const;
  void bump();

  QDateTime from_;
  QDateTime to_;
  QDateTime latest_;
  int mode_ = 2;
  bool allowReversed_ = false;
  QString timeFormat_;
  QString dateFormat_;
  QString headingSkeletons_;
  int revision_ = 0;
};
