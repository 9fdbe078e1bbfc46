#include "domain/usecases/notifications/notifications.h"

#include "data/repositories/notifications_repository.h"

GetLocalNotifications::GetLocalNotifications(std::shared_ptr<NotificationsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SNotification>> GetLocalNotifications::handle(NotificationFilter filter) {
  return repository_->getLocalNotifications(std::move(filter));
}

CreateRemoteNotification::CreateRemoteNotification(std::shared_ptr<NotificationsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<SNotification> CreateRemoteNotification::handle(Row notification) {
  const Row stored =
      co_await repository_->createRemote(std::move(notification), QString::fromLatin1(SNotification::table));
  co_return SNotification::fromJson(stored);
}

UpdateRemoteNotifications::UpdateRemoteNotifications(std::shared_ptr<NotificationsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> UpdateRemoteNotifications::handle(Row values, QString notificationId) {
  const bool updated = co_await repository_->updateRemoteRow(std::move(values), std::move(notificationId),
                                                             QString::fromLatin1(SNotification::table));
  if (!updated) throw std::runtime_error("The notification was not updated");
}
