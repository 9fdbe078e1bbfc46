#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

#include "domain/order_list/order_list_bloc.h"
#include "domain/order_list/order_list_filters.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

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
  // Each list as the kit's drop-down takes it: {value: position, text}.
  Q_PROPERTY(QVariantList sortItems READ sortItems CONSTANT)
  Q_PROPERTY(QVariantList typeItems READ typeItems CONSTANT)
  Q_PROPERTY(QVariantList tableItems READ tableItems CONSTANT)
  Q_PROPERTY(QVariantList statusItems READ statusItems CONSTANT)
  Q_PROPERTY(QVariantList employeeItems READ employeeItems CONSTANT)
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
  QVariantList sortItems() const { return items(sorts_); }
  QVariantList typeItems() const { return items(types_); }
  QVariantList tableItems() const { return items(tables_); }
  QVariantList statusItems() const { return items(statuses_); }
  QVariantList employeeItems() const { return items(employees_); }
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
  struct Choice {
    QString value;
    QString text;
  };
  static QVariantList items(const std::vector<Choice>& choices);
  static int indexOf(const std::vector<Choice>& choices, const QString& value);
  QString dayText(const QDate& day) const;
  QDate today() const;

  Services s_;
  SelectedFilters holder_;
  std::vector<Choice> sorts_;
  std::vector<Choice> types_;
  std::vector<Choice> tables_;
  std::vector<Choice> statuses_;
  std::vector<Choice> employees_;
  QString dateMessage_;
};
