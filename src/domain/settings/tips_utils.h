#pragma once

#include <qcoro/qcorotask.h>

// Whether tips are used at this sales point ("tip_use" is "1").
class TipsUtils {
 public:
  static TipsUtils& instance();

  // Reads the setting; a missing one is created as "0" and pulled (when the
  // terminal is signed in), and the flag is false.
  QCoro::Task<> init();
  static bool tipsEnabled() { return enabled_; }
  static void setTipsEnabled(bool enabled) { enabled_ = enabled; }

 private:
  static inline bool enabled_ = false;
};
