#pragma once

#include <vector>

#include "data/repositories/db_repository.h"

struct NotificationFilter;
struct SNotification;

// The notifications stored for this terminal.
class NotificationsRepository : public virtual DBRepository {
 public:
  // Filtered before the limit, newest first.
  virtual QCoro::Task<std::vector<SNotification>> getLocalNotifications(NotificationFilter filter) = 0;
};
