#pragma once

#include <QString>

#include <functional>
#include <memory>

class Clock;

// A message for the operator that goes after its time on the clock (the
// process clock without one); a newer message restarts the time. `changed`
// is told whenever the text changes; `owner` names the page it belongs to.
class TimedMessage {
 public:
  TimedMessage(std::shared_ptr<Clock> clock, qint64 ms, std::function<void()> changed,
               QString owner = QStringLiteral("TimedMessage"));
  ~TimedMessage();
  TimedMessage(const TimedMessage&) = delete;
  TimedMessage& operator=(const TimedMessage&) = delete;

  QString text() const;
  // Shows `text` for the time from now; an empty text hides it.
  void show(const QString& text);
  // The same for `ms` instead of the message's own time.
  void show(const QString& text, qint64 ms);

 private:
  struct Shown;
  std::shared_ptr<Shown> shown_;
};
