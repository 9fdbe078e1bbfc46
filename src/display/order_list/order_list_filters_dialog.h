#pragma once

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "domain/order_list/order_list_bloc.h"
#include "domain/order_list/order_list_filters.h"
#include "display/order_list/order_list_rows.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

// The filter record of the list's state, as a filter dialog starts from it.
OrderListFiltersChanged orderListFilterRecord(const OrderListState& state);

// A table as the filters list it: its name, and its room in brackets.
QString orderListFilterTableText(const SObjectWithOrderId& table);

// The Velmar sheet of filters and sorts. It edits its own filter record,
// made from the list's state when it opens; nothing reaches the list until
// Apply, which sends the whole record at once. Cancel drops every choice.
class OrderListFiltersDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order list")
  Q_PROPERTY(QString startText READ startText NOTIFY changed)
  Q_PROPERTY(QString endText READ endText NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* sorts READ sorts CONSTANT)
  Q_PROPERTY(int sortIndex READ sortIndex NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* orderTypes READ orderTypes CONSTANT)
  Q_PROPERTY(int orderTypeIndex READ orderTypeIndex NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* tables READ tables CONSTANT)
  Q_PROPERTY(int tableIndex READ tableIndex NOTIFY changed)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY changed)
  Q_PROPERTY(bool showEmployee READ showEmployee CONSTANT)
  Q_PROPERTY(bool employeeUnlocked READ employeeUnlocked NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* employees READ employees CONSTANT)
  Q_PROPERTY(int employeeIndex READ employeeIndex NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* paymentTypes READ paymentTypes CONSTANT)
  Q_PROPERTY(int paymentTypeIndex READ paymentTypeIndex NOTIFY changed)
  // The texts of the current choices.
  Q_PROPERTY(QString sortText READ sortText NOTIFY changed)
  Q_PROPERTY(QString orderTypeText READ orderTypeText NOTIFY changed)
  Q_PROPERTY(QString tableText READ tableText NOTIFY changed)
  Q_PROPERTY(QString employeeText READ employeeText NOTIFY changed)
  Q_PROPERTY(QString paymentTypeText READ paymentTypeText NOTIFY changed)
  // 0 none, 1 the start, 2 the end is being picked.
  Q_PROPERTY(int picking READ picking NOTIFY changed)
  // The days a date may be picked from, oldest first, as texts.
  Q_PROPERTY(QStringList pickableDays READ pickableDays NOTIFY changed)

 public:
  struct Services {
    std::shared_ptr<AccessPinPort> accessPin;
    std::function<void(OrderListFiltersChanged)> apply;
    std::function<QDateTime()> now;
    // The configured date and time patterns (ICU) and the language.
    QString datePattern;
    QString timePattern;
    QString locale;
  };

  OrderListFiltersDialog(const OrderListState& state, Services services, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  // The record as the sheet holds it.
  const OrderListFiltersChanged& filters() const { return holder_.filters(); }
  SelectedFilters& holder() { return holder_; }

  QString startText() const;
  QString endText() const;
  QAbstractItemModel* sorts() { return &sorts_; }
  int sortIndex() const;
  QAbstractItemModel* orderTypes() { return &orderTypes_; }
  int orderTypeIndex() const { return static_cast<int>(filters().selectedOrderType); }
  QAbstractItemModel* tables() { return &tables_; }
  int tableIndex() const { return indexOf(tables_, filters().selectedTableId); }
  QString orderNumber() const { return filters().selectedOrderIdOut; }
  bool showEmployee() const;
  bool employeeUnlocked() const { return employeeUnlocked_; }
  QAbstractItemModel* employees() { return &employees_; }
  int employeeIndex() const { return indexOf(employees_, filters().selectedEmployeeId); }
  QAbstractItemModel* paymentTypes() { return &paymentTypes_; }
  int paymentTypeIndex() const { return indexOf(paymentTypes_, filters().selectedPriceTypeId); }
  int picking() const { return picking_; }
  QString sortText() const { return textAt(sorts_, sortIndex()); }
  QString orderTypeText() const { return textAt(orderTypes_, orderTypeIndex()); }
  QString tableText() const { return textAt(tables_, tableIndex()); }
  QString employeeText() const { return textAt(employees_, employeeIndex()); }
  QString paymentTypeText() const { return textAt(paymentTypes_, paymentTypeIndex()); }
  QStringList pickableDays() const;
  // The first day a date may be picked on: the first of this month a year back.
  QDate firstPickableDay() const;

  Q_INVOKABLE void chooseSort(int index);
  Q_INVOKABLE void chooseOrderType(int index);
  Q_INVOKABLE void chooseTable(int index);
  Q_INVOKABLE void setOrderNumber(const QString& text);
  // A tap on the locked employee picker: unlocked once an access PIN passes.
  Q_INVOKABLE void unlockEmployee();
  Q_INVOKABLE void chooseEmployee(int index);
  Q_INVOKABLE void choosePaymentType(int index);
  // A tap on a date field: the pickers open once the access check passes.
  Q_INVOKABLE void pickStart();
  Q_INVOKABLE void pickEnd();
  // The picked day (an index of pickableDays) and time; without a time
  // nothing changes.
  Q_INVOKABLE void picked(int dayIndex, int hour, int minute);
  Q_INVOKABLE void cancelPick();
  // Sets the picked moment; a day without a time changes nothing.
  void pick(bool start, const QDate& day, std::optional<QTime> time);
  Q_INVOKABLE void apply();

 signals:
  void changed();

 private:
  static int indexOf(const RecordListModel<OrderListChoiceRow>& model, const QString& value);
  static QString textAt(const RecordListModel<OrderListChoiceRow>& model, int index);
  void askThenPick(int which);

  Services s_;
  SelectedFilters holder_;
  RecordListModel<OrderListChoiceRow> sorts_;
  RecordListModel<OrderListChoiceRow> orderTypes_;
  RecordListModel<OrderListChoiceRow> tables_;
  RecordListModel<OrderListChoiceRow> employees_;
  RecordListModel<OrderListChoiceRow> paymentTypes_;
  bool employeeUnlocked_ = false;
  int picking_ = 0;
};
