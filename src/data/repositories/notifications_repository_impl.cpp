/*
 * Forwards the filter to the inherited local source and returns its task directly, without
 * awaiting it.
 */
#include "data/repositories/notifications_repository_impl.h"

#include "data/models/s_notification.h"
#include "data/sources/local/db_local_source_impl.h"

QCoro::Task<std::vector<SNotification>> NotificationsRepositoryImpl::getLocalNotifications(
    NotificationFilter filter) {
  return local_->getLocalNotifications(std::move(filter));
}
