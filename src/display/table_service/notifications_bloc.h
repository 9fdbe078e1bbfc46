#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/s_notification.h"

class GetLocalNotifications;
class GetLocalZLogs;
class GetRemotePrintouts;
class MarkLocalTableRowAsDeleted;
class SyncTable;
class NotificationWrites;

enum class NotificationsBlocStateStatus { initial, loading, completed, failed };
enum class NotificationsOrder { ASC, DESC };
// The tabs of the notifications dialog, in this order.
enum class NotificationsTab { Notifications, Errors, Printouts };

struct NotificationsState {
  NotificationsBlocStateStatus status = NotificationsBlocStateStatus::initial;
  std::optional<QString> error;
  std::vector<SNotification> notifications;  // not marked deleted, newest first
  std::vector<SNotification> errors;         // the error log: name = row id, msg = desc, dt = date
  std::vector<SNotificationFailedPrintouts> printoutsErrors;
  NotificationsOrder order = NotificationsOrder::DESC;
};

struct LoadNotificationsEvent {};
struct DisposeNotifications {};
// Marks read the notifications about one row (a table's open order).
struct ReadAllNotifications {
  QString tableRowId;
};
struct CreateNotification {
  SNotification notification;
};
struct ChangeOrder {
  NotificationsOrder order = NotificationsOrder::DESC;
};
struct ClearLogs {};
struct EmitNotificationsLoading {};
struct ClearNotifications {};

using NotificationsEvent = std::variant<LoadNotificationsEvent, DisposeNotifications, ReadAllNotifications,
                                        CreateNotification, ChangeOrder, ClearLogs, EmitNotificationsLoading,
                                        ClearNotifications>;

// The notifications, the error log and the failed print jobs of this
// workplace, for the table-service screens, and the actions on them.
//
//   load:             loading -> completed | failed (a failed print-job read fails it all)
//   read all, create: loading -> completed -> (load)
//   clear:            (marks rows locally) -> (load)
//   change order:     loading -> completed, the lists untouched
//
// The lists leave out rows marked deleted before their limit of 100, so the
// newest live rows always show and a cleared list stays empty.
//
// Lives for the application (BlocUtils, employee scope).
class NotificationsBloc : public Bloc<NotificationsEvent, NotificationsState> {
 public:
  static constexpr int kLimit = 100;

  struct Services {
    std::shared_ptr<NotificationWrites> writes;
    std::shared_ptr<GetLocalNotifications> localNotifications;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetLocalZLogs> zLogs;
    std::shared_ptr<GetRemotePrintouts> printouts;
    std::shared_ptr<MarkLocalTableRowAsDeleted> markDeleted;
    std::function<std::optional<QString>(const QString& key)> preference;
  };

  explicit NotificationsBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("NotificationsBloc"); }

  // The condition of this workplace's failed print jobs; none without a workplace.
  static std::optional<QString> failedPrintoutsCondition(const std::optional<QString>& wpId);
  // The unread notifications about one row, as a table's badge counts them.
  static int unreadFor(const NotificationsState& state, const QString& tableRowId);

 private:
  struct Lists {
    std::vector<SNotification> notifications;
    std::vector<SNotification> errors;
    std::vector<SNotificationFailedPrintouts> printouts;
  };

  QCoro::Task<> onLoad(const LoadNotificationsEvent& event, Emit& emitter);
  QCoro::Task<> onDispose(const DisposeNotifications& event, Emit& emitter);
  QCoro::Task<> onReadAll(const ReadAllNotifications& event, Emit& emitter);
  QCoro::Task<> onCreate(const CreateNotification& event, Emit& emitter);
  QCoro::Task<> onChangeOrder(const ChangeOrder& event, Emit& emitter);
  QCoro::Task<> onClearLogs(const ClearLogs& event, Emit& emitter);
  QCoro::Task<> onEmitLoading(const EmitNotificationsLoading& event, Emit& emitter);
  QCoro::Task<> onClearNotifications(const ClearNotifications& event, Emit& emitter);

  static QCoro::Task<Lists> read(Services s);
  // Logs the failure and emits `failed` with its text.
  static QCoro::Task<> fail(Emit& emitter, std::exception_ptr error, QString method);
  static NotificationsState with(const NotificationsState& from, NotificationsBlocStateStatus status);

  Services services_;
};
