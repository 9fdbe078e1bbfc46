#pragma once

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/table_service/quenda/quenda_notifications_dialog.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class NotificationsBloc;

// The welcome after a clock in: the employee's name and the clock-in time.
//
// Lives while it is open.
class ClockedInWelcomeDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Quenda tables screen")
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  Q_PROPERTY(QString clockInTime READ clockInTime CONSTANT)

 public:
  ClockedInWelcomeDialog(QString clockInTime, QString employeeName, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString employeeName() const { return employeeName_; }
  QString clockInTime() const { return clockInTime_; }

 private:
  QString clockInTime_;
  QString employeeName_;
};

// The unread notifications of one table's order, newest first. Its close
// button marks them read; leaving it any other way marks nothing.
//
// Lives while it is open.
class QuendaTableNotificationsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Quenda tables screen")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  struct Services {
    std::shared_ptr<NotificationsBloc> notifications;
    std::function<QDateTime()> now;
    std::function<QString(const QDateTime&)> formatTime;
  };

  QuendaTableNotificationsDialog(Services services, QString orderId, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<QuendaNotificationRow>& rowRecords() const { return rows_.records(); }
  const QString& orderId() const { return orderId_; }

  // The close button: marks the order's notifications read, then closes.
  Q_INVOKABLE void readAndClose();

 private:
  Services s_;
  QString orderId_;
  RecordListModel<QuendaNotificationRow> rows_;
};
