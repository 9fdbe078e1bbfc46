#pragma once

#include <QDateTime>
#include <QString>

// The venue's forms of a date and of a time, as its "dateFormat" and
// "timeFormat" settings give them (ICU patterns). Every date and time a
// screen shows goes through here, so that a venue set to "dd.MM.yyyy" and a
// 24-hour clock reads so on every screen of every edition.
class VenueDateTimeFormat {
 public:
  // The US forms, as with no settings.
  VenueDateTimeFormat();
  // The stored settings as they are, possibly empty.
  explicit VenueDateTimeFormat(const QString& dateSetting, const QString& timeSetting = QString(),
                               QString locale = QStringLiteral("en"));

  // The date pattern of a stored setting: "MM/dd/yyyy" when it is empty or "0".
  static QString datePatternOf(const QString& setting);
  // The time pattern of a stored setting: "hh:mm a" when it is empty.
  static QString timePatternOf(const QString& setting);

  const QString& datePattern() const { return date_; }
  const QString& timePattern() const { return time_; }
  QString date(const QDateTime& at) const;
  QString time(const QDateTime& at) const;
  // The date, a blank and the time.
  QString dateTime(const QDateTime& at) const;

 private:
  QString date_;
  QString time_;
  QString locale_;
};
