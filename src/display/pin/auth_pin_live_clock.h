#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

// The Dravon layout's live clock: the time ("h:mm a") and the date
// ("EEEE, MMMM d") of the process clock, read again every second while it
// lives.
class AuthPinLiveClock : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(PinClock)
  Q_PROPERTY(QString time READ time NOTIFY ticked)
  Q_PROPERTY(QString date READ date NOTIFY ticked)

 public:
  static constexpr qint64 kTickMs = 1000;

  explicit AuthPinLiveClock(QObject* parent = nullptr);

  QString time() const { return time_; }
  QString date() const { return date_; }

  // Reads the clock now.
  void tick();

 signals:
  void ticked();

 private:
  QString time_;
  QString date_;
};
