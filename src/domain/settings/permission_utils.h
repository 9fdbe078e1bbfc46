#pragma once

#include <qcoro/qcorotask.h>

// Asks for the Bluetooth permissions before printing to a device, opening
// the cash drawer or testing printer connections. This platform has no
// run-time permission prompt (access follows the user's groups), so there
// is nothing to ask and nothing fails.
class PermissionUtils {
 public:
  static QCoro::Task<> init();
};
