#pragma once

#include <qcoro/qcorotask.h>

// Makes sure the workplace has "app.notifications" (created as "0"); the
// error log reads the setting itself.
class SyncNotificationsUtils {
 public:
  QCoro::Task<> init();
};
