#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "display/order/order_routes.h"
#include "domain/order/order_events.h"
#include "ui_kit/record_list_model.h"

// The split screen's lines and their seats. It works on its own copies of
// the order's lines: leaving without Confirm changes nothing, Confirm hands
// the chosen seats to the order.
class OrderSplitState {
 public:
  OrderSplitState(const std::map<int, std::vector<TOrder>>& orderItems, QStringList tabTexts, DOrder header);

  // The main lines shown, seat by seat, leaving out quantities 0 and -1.
  std::vector<const TOrder*> lines() const;
  const QStringList& seats() const { return seats_; }
  // The order's total with two decimals ("12.00").
  QString total() const;
  // "2.0 *  Soup" and the line's amount with two decimals.
  static QString caption(const TOrder& line);
  static QString amount(const TOrder& line);

  void chooseSeat(const QString& lineId, const QString& label);
  // The lines of each seat with the seats chosen.
  OrderEventSplitted confirm() const;

 private:
  std::map<int, std::vector<TOrder>> items_;
  QStringList seats_;
  DOrder header_;
};

// One line of the split screen.
struct OrderSplitRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QStringList modifiers MEMBER modifiers)
  Q_PROPERTY(int seat MEMBER seat)

 public:
  QString id;
  QString caption;
  QString amount;
  QStringList modifiers;  // "name\tprice" of each modifier
  int seat = -1;          // the index of the chosen seat, -1 for none

  bool operator==(const OrderSplitRow&) const = default;
};

// The split page ("/order-split"): a seat choice per main line, the order's
// total and Confirm, which hands the seats to the order and leaves; the back
// key leaves with nothing changed.
//
// Lives per screen: the router makes one each time the split route opens.
class OrderSplitScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the split route")
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(QStringList seats READ seats CONSTANT)
  Q_PROPERTY(QString total READ total CONSTANT)

 public:
  struct Services {
    // Hands the chosen seats to the order engine.
    std::function<void(OrderEventSplitted)> confirmed;
    // Leaves the page.
    std::function<void()> leave;
  };

  OrderSplitScreenController(Services services, const OrderSplitRouteArgs& args, QObject* parent = nullptr);

  QAbstractItemModel* lines() { return &rows_; }
  const std::vector<OrderSplitRow>& lineRows() const { return rows_.records(); }
  QStringList seats() const { return state_.seats(); }
  QString total() const { return state_.total(); }

  Q_INVOKABLE void choose(int line, int seat);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void back();

 private:
  void refreshRows();

  Services services_;
  OrderSplitState state_;
  RecordListModel<OrderSplitRow> rows_;
  bool done_ = false;
};
