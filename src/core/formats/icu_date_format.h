#pragma once

#include <QDateTime>
#include <QString>

// A date or time pattern in ICU's syntax ("dd.MM.yyyy", "hh:mm a"),
// formatting in a given locale ("en" when none is given).
class IcuDateFormat {
 public:
  explicit IcuDateFormat(QString pattern, QString locale = QStringLiteral("en"));
  // The locale's own pattern for a skeleton of fields ("jm": hour and
  // minute as the locale writes them, "h:mm a" in English); the skeleton
  // itself when ICU has none.
  static IcuDateFormat fromSkeleton(const QString& skeleton, QString locale = QStringLiteral("en"));

  const QString& pattern() const { return pattern_; }
  // The fields of `dateTime` as it reads in its own time zone; "" for an
  // invalid date-time or a pattern ICU refuses.
  QString format(const QDateTime& dateTime) const;

 private:
  QString pattern_;
  QString locale_;
};
