/*
 * Reads notifications through the repository and writes them through a TableRows helper bound to
 * the notification table. Both writes turn an unsuccessful outcome into an exception, so a caller
 * that gets past the co_await knows the change was taken.
 */
#include "domain/usecases/notifications/notifications.h"

#include <stdexcept>

#include "data/repositories/notifications_repository.h"
#include "domain/tables/table_writes.h"

GetLocalNotifications::GetLocalNotifications(std::shared_ptr<NotificationsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SNotification>> GetLocalNotifications::handle(NotificationFilter filter) {
  // Not a coroutine itself: it hands back the repository's own task, with the filter moved into
  // the call.
  return repository_->getLocalNotifications(std::move(filter));
}

NotificationWrites::NotificationWrites(std::shared_ptr<NotificationsRepository> repository)
    : rows_(std::make_shared<const TableRows>(std::move(repository), QString::fromLatin1(SNotification::table),
                                             nullptr, TableBody{.asBuilt = true, .keepLocally = false})) {}

QCoro::Task<SNotification> NotificationWrites::create(Row notification) const {
  co_return SNotification::fromJson(storedOrThrow(co_await rows_->create(std::move(notification))));
}

QCoro::Task<> NotificationWrites::update(Row values, QString notificationId) const {
  // A failure here may only show in outcome.ok, so dropping this check would hide it.
  const RowWriteOutcome outcome = co_await rows_->change(std::move(values), std::move(notificationId), QString());
  if (!outcome.ok) throw std::runtime_error("The notification was not updated");
}
