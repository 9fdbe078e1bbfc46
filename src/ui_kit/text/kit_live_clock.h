#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/alarm_slot.h"

// A live clock: the time and the date of the process clock in their
// patterns, read again every second while it lives. By default the time
// reads "h:mm a" and the date "EEEE, MMMM d"; a screen that shows the venue's
// clock sets the venue's patterns.
class KitLiveClock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString timePattern READ timePattern WRITE setTimePattern NOTIFY ticked)
  Q_PROPERTY(QString datePattern READ datePattern WRITE setDatePattern NOTIFY ticked)
  Q_PROPERTY(QString time READ time NOTIFY ticked)
  Q_PROPERTY(QString date READ date NOTIFY ticked)

 public:
  static constexpr qint64 kTickMs = 1000;

  explicit KitLiveClock(QObject* parent = nullptr);

  QString timePattern() const { return timePattern_; }
  void setTimePattern(const QString& pattern);
  QString datePattern() const { return datePattern_; }
  void setDatePattern(const QString& pattern);
  QString time() const { return time_; }
  QString date() const { return date_; }

  // Reads the clock now.
  void tick();

 signals:
  void ticked();

 private:
  void arm();

  QString timePattern_ = QStringLiteral("h:mm a");
  QString datePattern_ = QStringLiteral("EEEE, MMMM d");
  QString time_;
  QString date_;
  AlarmSlot alarm_;
};
