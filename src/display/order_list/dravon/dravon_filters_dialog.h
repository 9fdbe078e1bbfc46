#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "display/order_list/order_list_rows.h"
#include "domain/order_list/order_list_bloc.h"
#include "domain/order_list/order_list_filters.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The Dravon list's filter dialog: the date sort, the order type (all,
// table service, quick order), the order source (the tables), the order
// status (all, open, pending tips, closed), the employee and the start and
// end days. It edits its own filter record, made from the list's state when
// it opens, so a cancelled opening leaves nothing behind; Apply sends the
// whole record once, Reset asks the list to drop its filters. A choice never
// goes back to "none".
class DravonFiltersDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Dravon order list")
  // Each list as the kit's drop-down takes it: rows chosen by position.
  Q_PROPERTY(QAbstractItemModel* sortItems READ sortItems CONSTANT)
  Q_PROPERTY(QAbstractItemModel* typeItems READ typeItems CONSTANT)
  Q_PROPERTY(QAbstractItemModel* tableItems READ tableItems CONSTANT)
  Q_PROPERTY(QAbstractItemModel* statusItems READ statusItems CONSTANT)
  Q_PROPERTY(QAbstractItemModel* employeeItems READ employeeItems CONSTANT)
  // The chosen positions; -1 when the record holds none of the list.
  Q_PROPERTY(int sortIndex READ sortIndex NOTIFY changed)
  Q_PROPERTY(int typeIndex READ typeIndex NOTIFY changed)
  Q_PROPERTY(int tableIndex READ tableIndex NOTIFY changed)
  Q_PROPERTY(int statusIndex READ statusIndex NOTIFY changed)
  Q_PROPERTY(int employeeIndex READ employeeIndex NOTIFY changed)
  Q_PROPERTY(QString startText READ startText NOTIFY changed)
  Q_PROPERTY(QString endText READ endText NOTIFY changed)
  // The days a date may be picked on (a year either side of today), as
  // texts, and the positions of the record's start and end among them.
  Q_PROPERTY(QStringList days READ days CONSTANT)
  Q_PROPERTY(int startDay READ startDay NOTIFY changed)
  Q_PROPERTY(int endDay READ endDay NOTIFY changed)
  // The refusal of the last picked day; empty when none.
  Q_PROPERTY(QString dateMessage READ dateMessage NOTIFY changed)

 public:
  // The drop-downs, as QML names them by number.
  enum Field { sort = 0, type = 1, table = 2, status = 3, employee = 4 };

  struct Services {
    std::function<void(OrderListFiltersChanged)> apply;
    std::function<void()> reset;
    std::function<QDateTime()> now;
    QString datePattern;
    QString locale;
  };

  DravonFiltersDialog(const OrderListState& state, Services services, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  const OrderListFiltersChanged& filters() const { return holder_.filters(); }
  QAbstractItemModel* sortItems() { return &sorts_; }
  QAbstractItemModel* typeItems() { return &types_; }
  QAbstractItemModel* tableItems() { return &tables_; }
  QAbstractItemModel* statusItems() { return &statuses_; }
  QAbstractItemModel* employeeItems() { return &employees_; }
  int sortIndex() const;
  int typeIndex() const;
  int tableIndex() const;
  int statusIndex() const;
  int employeeIndex() const;
  QString startText() const { return dayText(filters().selectedStartDateTime.date()); }
  QString endText() const { return dayText(filters().selectedEndDateTime.date()); }
  QStringList days() const;
  int startDay() const { return static_cast<int>(firstDay().daysTo(filters().selectedStartDateTime.date())); }
  int endDay() const { return static_cast<int>(firstDay().daysTo(filters().selectedEndDateTime.date())); }
  QString dateMessage() const { return dateMessage_; }
  QDate firstDay() const;

  // A choice of a drop-down (`Field`) by its position.
  Q_INVOKABLE void choose(int field, int index);
  // A day of `days` for the start or the end, at midnight.
  Q_INVOKABLE void pickDay(bool start, int dayIndex);
  void pick(bool start, const QDate& day);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void resetFilters();

 signals:
  void changed();

 private:
  using Choices = RecordListModel<OrderListChoiceRow>;
  static int indexOf(const Choices& choices, const QString& value);
  QString dayText(const QDate& day) const;
  QDate today() const;

  Services s_;
  SelectedFilters holder_;
  Choices sorts_;
  Choices types_;
  Choices tables_;
  Choices statuses_;
  Choices employees_;
  QString dateMessage_;
};
