#pragma once

#include <qcoro/qcorotask.h>

// Seconds of inactivity before the PIN screen returns ("app.inactivity_timer").
class InactivityTimerUtils {
 public:
  static constexpr int kDefaultSeconds = 180;

  // 180 when the setting is missing; throws std::invalid_argument for a
  // value that is not an integer (the held value stays).
  QCoro::Task<> init();
  int seconds() const { return seconds_; }

 private:
  int seconds_ = kDefaultSeconds;
};
