#pragma once

#include <qcoro/qcorotask.h>

// Whether screens return to the PIN screen after an order is finished
// ("app.pop_hide" is "1"; true when missing).
class ExitToPinUtils {
 public:
  QCoro::Task<> init();
  bool exitToPin() const { return exitToPin_; }

 private:
  bool exitToPin_ = true;
};
