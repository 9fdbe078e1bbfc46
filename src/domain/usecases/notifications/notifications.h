#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_notification.h"

class NotificationsRepository;

class GetLocalNotifications {
 public:
  explicit GetLocalNotifications(std::shared_ptr<NotificationsRepository> repository);
  // The newest notifications for the filter's addressee (at most its limit).
  QCoro::Task<std::vector<SNotification>> handle(NotificationFilter filter = {});

 private:
  std::shared_ptr<NotificationsRepository> repository_;
};

class CreateRemoteNotification {
 public:
  explicit CreateRemoteNotification(std::shared_ptr<NotificationsRepository> repository);
  // Fails when the back office refuses the row.
  QCoro::Task<SNotification> handle(Row notification);

 private:
  std::shared_ptr<NotificationsRepository> repository_;
};

class UpdateRemoteNotifications {
 public:
  explicit UpdateRemoteNotifications(std::shared_ptr<NotificationsRepository> repository);
  // {"mark_deleted": "1"} marks a notification read.
  QCoro::Task<> handle(Row values, QString notificationId);

 private:
  std::shared_ptr<NotificationsRepository> repository_;
};
