#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <vector>

#include "core/async/after_frame_port.h"

class QQuickWindow;

// The terminal's AfterFramePort: work posted while the window has a frame
// to draw waits for the swap of a frame synchronized after the work came
// (so that frame holds whatever changed before it), then runs from the event
// loop. A window that draws no frame within a short while (nothing changed on
// it) does not hold the work up: it runs after that while, and at once from
// the event loop when the window is not shown (or there is none yet).
class WindowAfterFrame : public QObject, public AfterFramePort {
 public:
  explicit WindowAfterFrame(std::function<QQuickWindow*()> window);
  void post(std::function<void()> work) override;

 private:
  // Where the latest post stands: the render thread moves it on, a newer
  // post sends it back to waiting for a synchronization.
  enum Stage { WaitingForSync, Synchronized, Swapped };

  QQuickWindow* shownWindow() const;
  void runPending();

  std::function<QQuickWindow*()> window_;

  std::vector<std::function<void()>> pending_;
  std::atomic<int> stage_{WaitingForSync};
  QMetaObject::Connection synchronized_;
  QMetaObject::Connection swapped_;
  QTimer fallback_;
};
