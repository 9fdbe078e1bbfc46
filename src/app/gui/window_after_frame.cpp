#include "app/gui/window_after_frame.h"

#include <QQuickWindow>

namespace {

// Longer than a frame, short enough for a check nobody waits for.
constexpr int kNoFrameMs = 100;

}  // namespace

WindowAfterFrame::WindowAfterFrame(std::function<QQuickWindow*()> window) : window_(std::move(window)) {
  fallback_.setSingleShot(true);
  connect(&fallback_, &QTimer::timeout, this, &WindowAfterFrame::runPending);
}

QQuickWindow* WindowAfterFrame::shownWindow() const {
  QQuickWindow* window = window_ ? window_() : nullptr;
  return window && window->isVisible() && window->isExposed() ? window : nullptr;
}

void WindowAfterFrame::post(std::function<void()> work) {
  pending_.push_back(std::move(work));
  // A frame already synchronized may not hold what changed before this post.
  stage_.store(WaitingForSync);
  QQuickWindow* window = shownWindow();
  if (!window) {
    fallback_.start(0);
    return;
  }
  // The while without a frame counts from the latest post: work that came
  // unseen a moment ago (nothing to draw) must not take along, at its own
  // time-out, the work of a change whose frame is on its way.
  fallback_.start(kNoFrameMs);
  if (swapped_) return;
  // Both are signalled from the render thread where there is one; the
  // synchronization runs while this thread waits, so the frame it starts
  // holds every change made here before it. The work runs on this thread,
  // from the event loop, after the frame's own handling.
  synchronized_ = connect(
      window, &QQuickWindow::afterSynchronizing, this,
      [this] {
        int waiting = WaitingForSync;
        stage_.compare_exchange_strong(waiting, Synchronized);
      },
      Qt::DirectConnection);
  swapped_ = connect(
      window, &QQuickWindow::frameSwapped, this,
      [this] {
        int synchronized = Synchronized;
        if (!stage_.compare_exchange_strong(synchronized, Swapped)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
              if (stage_.load() == Swapped) runPending();
            },
            Qt::QueuedConnection);
      },
      Qt::DirectConnection);
}

void WindowAfterFrame::runPending() {
  fallback_.stop();
  disconnect(synchronized_);
  disconnect(swapped_);
  synchronized_ = {};
  swapped_ = {};
  std::vector<std::function<void()>> work;
  work.swap(pending_);
  for (auto& each : work) each();
}
