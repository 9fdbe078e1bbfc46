#pragma once

#include <QtQml/qqml.h>
#include <QObject>

class Clock;

// A one-shot wait on the injectable clock, for the kit's snack-bar
// durations and self-closing alerts: tests move a fake clock instead of
// waiting. Stopping or restarting it drops the pending wait.
class KitTimer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)

 public:
  explicit KitTimer(QObject* parent = nullptr);
  // The clock defaults to the process clock at the time of start().
  void setClock(Clock* clock) { clock_ = clock; }

  int interval() const { return interval_; }
  void setInterval(int ms);
  bool running() const { return running_; }

  Q_INVOKABLE void start();
  Q_INVOKABLE void stop();

 signals:
  void triggered();
  void intervalChanged();
  void runningChanged();

 private:
  void fire(quint64 generation);
  void setRunning(bool running);

  Clock* clock_ = nullptr;
  int interval_ = 1000;
  bool running_ = false;
  quint64 generation_ = 0;
};
