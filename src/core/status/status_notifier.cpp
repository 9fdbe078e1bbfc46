#include "core/status/status_notifier.h"

StatusNotifier& StatusNotifier::instance() {
  static StatusNotifier notifier;
  return notifier;
}

void StatusNotifier::set(const StatusBarInfoMessage& value) {
  if (value_ == value) return;
  value_ = value;
  Q_EMIT changed();
}

StatusNotifierRestart& StatusNotifierRestart::instance() {
  static StatusNotifierRestart notifier;
  return notifier;
}

void StatusNotifierRestart::setRestartRequired() {
  if (restartRequired_) return;
  restartRequired_ = true;
  Q_EMIT changed();
}

StatusBarInfoUtils& StatusBarInfoUtils::instance() {
  static StatusBarInfoUtils utils;
  return utils;
}

void StatusBarInfoUtils::publish(const StatusBarInfoMessage& message) {
  kept_.push_back(message);
  while (kept_.size() > kKept) kept_.pop_front();
  Q_EMIT published(message);
}
