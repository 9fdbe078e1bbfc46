#include "ui_kit/timed_message.h"

#include "core/async/guarded.h"
#include "core/clock.h"

struct TimedMessage::Shown {
  std::shared_ptr<Clock> clock;
  qint64 ms = 0;
  std::function<void()> changed;
  QString owner;
  QString text;
  int serial = 0;
};

TimedMessage::TimedMessage(std::shared_ptr<Clock> clock, qint64 ms, std::function<void()> changed,
                           QString owner)
    : shown_(std::make_shared<Shown>()) {
  shown_->owner = std::move(owner);
  shown_->clock = std::move(clock);
  shown_->ms = ms;
  shown_->changed = std::move(changed);
}

// The owner is going: a pending hide must not call back into it.
TimedMessage::~TimedMessage() {
  shown_->changed = nullptr;
}

QString TimedMessage::text() const {
  return shown_->text;
}

void TimedMessage::show(const QString& text) {
  const int serial = ++shown_->serial;
  if (text != shown_->text) {
    shown_->text = text;
    if (shown_->changed) shown_->changed();
  }
  if (text.isEmpty()) return;
  std::weak_ptr<Shown> weak = shown_;
  std::shared_ptr<Clock> clock = shown_->clock;
  const qint64 ms = shown_->ms;
  spawnGuarded(
      [weak, clock, ms, serial]() -> QCoro::Task<> {
        co_await (clock ? *clock : Clock::instance()).sleep(ms);
        const std::shared_ptr<Shown> held = weak.lock();
        if (!held || held->serial != serial || held->text.isEmpty()) co_return;
        held->text.clear();
        if (held->changed) held->changed();
      },
      shown_->owner, QStringLiteral("show"));
}
