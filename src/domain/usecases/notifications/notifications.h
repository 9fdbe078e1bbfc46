#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_notification.h"

class NotificationsRepository;
class TableRows;

class GetLocalNotifications {
 public:
  explicit GetLocalNotifications(std::shared_ptr<NotificationsRepository> repository);
  // The newest notifications for the filter's addressee (at most its limit).
  QCoro::Task<std::vector<SNotification>> handle(NotificationFilter filter = {});

 private:
  std::shared_ptr<NotificationsRepository> repository_;
};

// A notification's rows on the back office, sent as they are built.
class NotificationWrites {
 public:
  explicit NotificationWrites(std::shared_ptr<NotificationsRepository> repository);
  // Fails when the back office refuses the row.
  QCoro::Task<SNotification> create(Row notification) const;
  // {"mark_deleted": "1"} marks a notification read. Fails when the back
  // office does not take the change.
  QCoro::Task<> update(Row values, QString notificationId) const;

 private:
  std::shared_ptr<const TableRows> rows_;
};
