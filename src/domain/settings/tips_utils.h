#pragma once

#include <qcoro/qcorotask.h>

// Whether tips are used at this sales point ("tip_use" is "1").
class TipsUtils {
 public:
  // Reads the setting; a missing one is created as "0" and pulled (when the
  // terminal is signed in), and the flag is false.
  QCoro::Task<> init();
  bool tipsEnabled() const { return enabled_; }
  void setTipsEnabled(bool enabled) { enabled_ = enabled; }

 private:
  bool enabled_ = false;
};
