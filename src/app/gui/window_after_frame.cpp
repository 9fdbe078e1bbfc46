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
  if (swapped_ || fallback_.isActive()) return;
  QQuickWindow* window = shownWindow();
  if (!window) {
    fallback_.start(0);
    return;
  }
  // The swap may be signalled from the render thread; the work runs on this
  // one, from the event loop, after the frame's own handling.
  swapped_ = connect(
      window, &QQuickWindow::frameSwapped, this,
      [this] {
        disconnect(swapped_);
        swapped_ = {};
        fallback_.start(0);
      },
      Qt::QueuedConnection);
  fallback_.start(kNoFrameMs);
}

void WindowAfterFrame::runPending() {
  if (swapped_) {
    disconnect(swapped_);
    swapped_ = {};
  }
  std::vector<std::function<void()>> work;
  work.swap(pending_);
  for (auto& each : work) each();
}
