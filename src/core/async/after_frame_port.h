#pragma once

#include <functional>

// Runs work once the frame that shows what just changed is on the screen,
// so that work which shows nothing (a check, a log) never comes between a
// tap and its frame. The shell implements it on its window; without one the
// work runs from the event loop as soon as it is free.
class AfterFramePort {
 public:
  virtual ~AfterFramePort() = default;
  virtual void post(std::function<void()> work) = 0;
};
