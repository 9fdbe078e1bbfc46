#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "domain/order/order_events.h"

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
