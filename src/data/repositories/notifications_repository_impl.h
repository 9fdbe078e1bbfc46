/*
 * Implements the notification read on top of the shared database repository, whose constructors it
 * inherits without adding state.
 */
#pragma once

#include "data/repositories/db_repository_impl.h"
#include "data/repositories/notifications_repository.h"

class NotificationsRepositoryImpl : public NotificationsRepository, public DBRepositoryImpl {
 public:
  using DBRepositoryImpl::DBRepositoryImpl;

  QCoro::Task<std::vector<SNotification>> getLocalNotifications(NotificationFilter filter) override;
};
