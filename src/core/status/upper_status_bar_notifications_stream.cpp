#include "core/status/upper_status_bar_notifications_stream.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"

namespace {

bool& updateAllowed() {
  static bool allowed = true;
  return allowed;
}

QCoro::Task<> afterAnimation(QPointer<UpperStatusBarNotificationsStream> stream, int revision) {
  co_await Clock::instance().sleep(UpperStatusBarNotificationsStream::kAnimationMs);
  // A newer card took the place of the one being closed.
  if (stream && stream->revision() == revision) stream->hide();
}

}  // namespace

UpperStatusBarNotificationsStream& UpperStatusBarNotificationsStream::instance() {
  static UpperStatusBarNotificationsStream* stream = new UpperStatusBarNotificationsStream();
  return *stream;
}

void UpperStatusBarNotificationsStream::showNotification(std::optional<StatusBarNotification> notification) {
  current_ = std::move(notification);
  closing_ = false;
  ++revision_;
  Q_EMIT changed();
}

void UpperStatusBarNotificationsStream::tap() {
  if (!current_ || closing_) return;
  const std::function<void()> action = current_->onTap;
  hide();
  if (action) action();
}

void UpperStatusBarNotificationsStream::closeAnimated() {
  if (!current_ || closing_) return;
  closing_ = true;
  Q_EMIT changed();
  QPointer<UpperStatusBarNotificationsStream> self(this);
  const int revision = revision_;
  spawnGuarded([self, revision]() { return afterAnimation(self, revision); },
               QStringLiteral("UpperStatusBarNotificationsStream"), QStringLiteral("closeAnimated"));
}

void UpperStatusBarNotificationsStream::hide() {
  if (!current_) return;
  current_.reset();
  closing_ = false;
  ++revision_;
  Q_EMIT changed();
}

void UpperStatusBarNotificationsStream::resetForTests() {
  current_.reset();
  closing_ = false;
  ++revision_;
}

bool UpdateBadgeGate::allowed() { return updateAllowed(); }

void UpdateBadgeGate::kioskEntered() { updateAllowed() = false; }

void UpdateBadgeGate::resetForTests() { updateAllowed() = true; }
