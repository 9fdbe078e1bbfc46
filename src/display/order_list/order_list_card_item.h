#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "display/order_list/order_list_cards.h"
#include "display/order_list/order_list_rows.h"
#include "ui_kit/record_list_model.h"

// One order card as its QML shows it: the texts of the card, its payment
// and line rows and its tool bar. Made by the list that shows it, which
// owns it and runs its buttons.
class OrderListCardItem : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order lists")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString tableName READ tableName CONSTANT)
  Q_PROPERTY(QString clientName READ clientName CONSTANT)
  Q_PROPERTY(QString summary READ summary CONSTANT)
  Q_PROPERTY(QString when READ when CONSTANT)
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  Q_PROPERTY(bool isRefund READ isRefund CONSTANT)
  // Rows of OrderListPaymentRow, OrderListLineRow, OrderListButtonRow.
  Q_PROPERTY(QAbstractItemModel* payments READ payments CONSTANT)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(QAbstractItemModel* buttons READ buttons CONSTANT)
  Q_PROPERTY(bool hasToolBar READ hasToolBar CONSTANT)

 public:
  OrderListCardItem(const OrderListCardView& view, std::vector<OrderListBarButton> bar,
                    std::function<void(OrderListButton)> press, QObject* parent = nullptr);

  QString title() const { return view_.title; }
  QString tableName() const { return view_.tableName; }
  QString clientName() const { return view_.clientName; }
  QString summary() const { return view_.summary; }
  QString when() const { return view_.when; }
  QString employeeName() const { return view_.employeeName; }
  bool isRefund() const { return view_.isRefund; }
  QAbstractItemModel* payments() { return &payments_; }
  QAbstractItemModel* lines() { return &lines_; }
  QAbstractItemModel* buttons() { return &buttons_; }
  bool hasToolBar() const { return !bar_.empty(); }
  const OrderListCardView& view() const { return view_; }
  const std::vector<OrderListBarButton>& bar() const { return bar_; }

  // A tap on the `index`-th button of the tool bar.
  Q_INVOKABLE void press(int index);
  // The same by button; false when the bar does not offer it.
  bool press(OrderListButton button);

 private:
  OrderListCardView view_;
  std::vector<OrderListBarButton> bar_;
  std::function<void(OrderListButton)> pressed_;
  RecordListModel<OrderListPaymentRow> payments_;
  RecordListModel<OrderListLineRow> lines_;
  RecordListModel<OrderListButtonRow> buttons_;
};
