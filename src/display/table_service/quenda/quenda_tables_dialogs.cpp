/*
 * Fills the clocked-in welcome and the list of one table order's unread notifications. That list
 * is built once, in the constructor, and does not follow later states of the machine.
 */
#include "display/table_service/quenda/quenda_tables_dialogs.h"

#include "display/table_service/notifications_bloc.h"
#include "display/table_service/quenda/quenda_tables_rules.h"

ClockedInWelcomeDialog::ClockedInWelcomeDialog(QString clockInTime, QString employeeName, QObject* parent)
    : KitOverlayDialog(parent), clockInTime_(std::move(clockInTime)), employeeName_(std::move(employeeName)) {}

QUrl ClockedInWelcomeDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/TableService/quenda/ClockedInWelcomePanel.qml"));
}

QuendaTableNotificationsDialog::QuendaTableNotificationsDialog(Services services, QString orderId, QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)), orderId_(std::move(orderId)) {
  std::vector<SNotification> unread;
  std::vector<std::optional<QString>> times;
  for (const SNotification& n : s_.notifications->state().notifications) {
    // A missing tableRowId is compared as empty text, and a missing markDeleted counts as unread;
    // only "1" leaves a notification out.
    if (n.tableRowId.value_or(QString()) != orderId_ || n.markDeleted.value_or(QString()) == QLatin1String("1"))
      continue;
    unread.push_back(n);
    times.push_back(n.dt);
  }
  const QDateTime now = s_.now ? s_.now() : QDateTime::currentDateTime();
  std::vector<QuendaNotificationRow> rows;
  // The indices refer to `times`, which was filled in step with `unread`, so both must always grow
  // together.
  for (int i : QuendaTablesRules::shownOrder(times, NotificationsOrder::DESC, now))
    rows.push_back(quendaNotificationRow(unread[static_cast<size_t>(i)], s_.formatTime));
  rows_.setRecords(std::move(rows));
}

QUrl QuendaTableNotificationsDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/TableService/quenda/QuendaTablesTableNotifications.qml"));
}

void QuendaTableNotificationsDialog::readAndClose() {
  // A second tap after closing must not send the event again.
  if (!isOpen()) return;
  s_.notifications->add(ReadAllNotifications{orderId_});
  close();
}
