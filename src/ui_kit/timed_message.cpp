#include "ui_kit/timed_message.h"

#include "core/alarm_slot.h"

struct TimedMessage::Shown {
  std::shared_ptr<Clock> clock;
  qint64 ms = 0;
  std::function<void()> changed;
  QString owner;
  QString text;
  // The hide of the text shown; released with the message, so that a page
  // that closes with a message up leaves no timer behind it.
  AlarmSlot hide;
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
  shown_->hide.clear();
}

QString TimedMessage::text() const {
  return shown_->text;
}

void TimedMessage::show(const QString& text) { show(text, shown_->ms); }

void TimedMessage::show(const QString& text, qint64 ms) {
  // A newer text restarts the time.
  shown_->hide.clear();
  if (text != shown_->text) {
    shown_->text = text;
    if (shown_->changed) shown_->changed();
  }
  // A listener told of the change may have shown another text already.
  if (shown_->text.isEmpty() || shown_->hide.pending()) return;
  Shown* shown = shown_.get();
  shown_->hide.set(shown_->clock ? *shown_->clock : Clock::instance(), ms, [shown] {
    shown->text.clear();
    if (shown->changed) shown->changed();
  });
}
