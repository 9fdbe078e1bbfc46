#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/table_service/notifications_bloc.h"
#include "display/table_service/quenda/quenda_menu_flows.h"
#include "display/table_service/quenda/quenda_tables_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One tab of the notifications dialog.
struct QuendaNotificationsTabRow {
  Q_GADGET
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(QColor colour MEMBER colour)
  Q_PROPERTY(int share MEMBER share)
  Q_PROPERTY(bool selected MEMBER selected)
 public:
  QString caption;
  QColor colour;
  int share = 1;
  bool selected = false;
  NotificationsTab tab = NotificationsTab::Notifications;
};

// One row of the selected tab's list, in shown order.
struct QuendaNotificationRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(QString order MEMBER order)
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QStringList lines MEMBER lines)
 public:
  QString title;
  QString message;
  QString order;
  QString time;
  QStringList lines;  // a printout's document and printer lines
  QString jobId;
};

// A notification's row: its title, message, order number (with a time
// only) and the time of a readable `dt` by `formatTime`.
QuendaNotificationRow quendaNotificationRow(const SNotification& n,
                                            const std::function<QString(const QDateTime&)>& formatTime);

// The notifications, error log and failed printouts in three tabs, raised
// through the dialog host. Opening loads the lists; switching tabs loads
// nothing; the sort follows the machine's order. The error log shows only
// with the settings right, masked.
//
// Lives while it is open.
class QuendaNotificationsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Quenda tables screen")
  Q_PROPERTY(QAbstractItemModel* tabs READ tabs CONSTANT)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(int tab READ tab NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(bool sortArrowUp READ sortArrowUp NOTIFY changed)
  Q_PROPERTY(QColor colour READ colour NOTIFY changed)

 public:
  enum PrintoutAction { Remove, Reprint, Stop, View };
  Q_ENUM(PrintoutAction)

  struct Services {
    std::shared_ptr<NotificationsBloc> notifications;
    QuendaTablesRules::HasRight rights;
    std::function<QDateTime()> now;
    std::function<QString(const QDateTime&)> formatTime;
    std::function<QString(const QDateTime&)> formatDate;
    // A question with two answers; true for the second.
    std::function<QCoro::Task<bool>(QString title, QString text, QString no, QString yes)> ask;
    // The printouts machine's actions on one job, with the notifications flag.
    std::function<void(PrintoutAction action, QString jobId)> printout;
    QuendaMenuPorts menuPorts;
  };

  QuendaNotificationsDialog(Services services, NotificationsTab first, QObject* parent = nullptr);
  ~QuendaNotificationsDialog() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* tabs() { return &tabs_; }
  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<QuendaNotificationRow>& rowRecords() const { return rows_.records(); }
  const std::vector<QuendaNotificationsTabRow>& tabRecords() const { return tabs_.records(); }
  int tab() const { return static_cast<int>(tab_); }
  bool loading() const;
  bool empty() const { return rows_.records().empty(); }
  bool sortArrowUp() const;
  QColor colour() const;

  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void sort();
  // "Clear" of the notifications or the error log, after its question.
  Q_INVOKABLE void clear();
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE void printout(int row, int action);
  Q_INVOKABLE bool backArrowOnly(double width) const { return QuendaTablesRules::backArrowOnly(width); }
  Q_INVOKABLE bool printoutTimeBeside(double width) const { return QuendaTablesRules::printoutTimeBeside(width); }

 signals:
  void changed();

 private:
  void refresh();

  Services s_;
  NotificationsTab tab_;
  RecordListModel<QuendaNotificationsTabRow> tabs_;
  RecordListModel<QuendaNotificationRow> rows_;
  Subscription watch_;
  std::shared_ptr<QuendaMenuFlows> flows_;
};
