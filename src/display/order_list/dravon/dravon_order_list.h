#pragma once

#include <QAbstractItemModel>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "domain/order_list/order_list_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class Navigator;

// One row of the Dravon order table; `tone` 0 voided, 1 open, 2 settled.
struct DravonOrderRow {
  Q_GADGET
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString number MEMBER number)
  Q_PROPERTY(QString source MEMBER source)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QString status MEMBER status)
  Q_PROPERTY(int tone MEMBER tone)
  Q_PROPERTY(QString employee MEMBER employee)

 public:
  QString time;
  QString date;
  QString number;
  QString source;
  QString amount;
  QString status;
  int tone = 0;
  QString employee;
  size_t entry = 0;  // the entry's position in the state's list
};

// The Dravon order list of the Yorv edition: the header with its search
// (a field in landscape, a search mode in portrait), the sortable column
// header and the rows in the state's sort; a row opens the order detail.
//
// Made by the order list screen's controller over its list machine and
// lives as long as it.
class DravonOrderListController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order list screen")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool searchMode READ searchMode NOTIFY searchChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
  Q_PROPERTY(bool timeArrowUp READ timeArrowUp NOTIFY stateChanged)
  Q_PROPERTY(bool paymentArrowUp READ paymentArrowUp NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  struct Services {
    std::shared_ptr<OrderListBloc> bloc;
    Navigator* navigator = nullptr;
    std::function<QString()> timePattern;
    std::function<QString()> locale;
    std::function<QString(double)> formatPrice;
    // Where the filter dialog shows, and what it reads of the day.
    KitDialogHostLookup dialogHost;
    std::function<QDateTime()> now;
    std::function<QString()> datePattern;
    std::function<void()> openDrawer;
  };

  explicit DravonOrderListController(Services services, QObject* parent = nullptr);

  bool loading() const { return s_.bloc->state().status != OrderListBlocStatus::completed; }
  bool searchMode() const { return searchMode_; }
  QString searchText() const { return searchText_; }
  bool timeArrowUp() const { return arrowUp(OrderListSortField::time); }
  bool paymentArrowUp() const { return arrowUp(OrderListSortField::total); }
  QAbstractItemModel* rows() { return &rows_; }
  const RecordListModel<DravonOrderRow>& rowList() const { return rows_; }

  // Every change of the text is sent; the list machine searches the last.
  Q_INVOKABLE void changeSearch(const QString& text);
  Q_INVOKABLE void enterSearchMode();
  // The close icon and the portrait back arrow: without a reload.
  Q_INVOKABLE void clearSearch() { resetPage(false); }
  // The reset button.
  Q_INVOKABLE void reset() { resetPage(true); }
  // 0 the time, 1 the amount.
  Q_INVOKABLE void tapSort(int field);
  Q_INVOKABLE void openRow(int row);
  // The filter dialog over the list machine; its Apply sends one
  // OrderListFiltersChanged, Reset one OrderResetFilters.
  Q_INVOKABLE void openFilters();
  Q_INVOKABLE void openDrawer();

 signals:
  void searchChanged();

 protected:
  void refresh() override;

 private:
  bool arrowUp(OrderListSortField field) const;
  void resetPage(bool reload);

  Services s_;
  RecordListModel<DravonOrderRow> rows_;
  std::shared_ptr<const std::vector<SOrderList>> shown_;
  OrderListSortField shownField_ = OrderListSortField::time;
  OrderListSortDirection shownDirection_ = OrderListSortDirection::desc;
  bool searchMode_ = false;
  QString searchText_;
};
