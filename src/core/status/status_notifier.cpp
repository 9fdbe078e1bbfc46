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
