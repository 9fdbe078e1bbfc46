#pragma once

#include <QObject>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/alarm_slot.h"

class BackOfficeLink;

// While the link is offline, asks the server once in a while whether it
// answers again, so that the offline state ends soon after the server's
// return and not only with the next periodic call. The first ask comes a
// second after the link went offline, each next one twice as late, at most
// kLongestDelayMs apart; one ask is under way at a time, and none is made
// while a user stopped the retries. The ask is a request of the shared
// HTTP client: its outcome reaches the link as every request's does.
class LinkProbe : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kFirstDelayMs = 1000;
  static constexpr qint64 kLongestDelayMs = 8000;

  using Ask = std::function<QCoro::Task<>()>;
  LinkProbe(BackOfficeLink& link, Ask ask, QObject* parent = nullptr);

  // Whether an ask is under way (tests).
  bool asking() const { return asking_; }

 private:
  void start();
  void schedule();
  void ring();

  BackOfficeLink& link_;
  Ask ask_;
  AlarmSlot next_;
  qint64 delayMs_ = kFirstDelayMs;
  bool asking_ = false;
};
