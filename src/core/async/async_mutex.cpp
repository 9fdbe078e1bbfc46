#include "core/async/async_mutex.h"

#include <QCoreApplication>
#include <QTimer>

void AsyncMutex::unlock() {
  if (waiters_.empty()) {
    locked_ = false;
    return;
  }
  // Ownership passes straight to the next waiter; it resumes from the event
  // loop so that the releasing coroutine finishes its own step first.
  auto next = waiters_.front();
  waiters_.pop_front();
  QTimer::singleShot(0, QCoreApplication::instance(), [next]() { next.resume(); });
}
