#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "domain/order/order_enums.h"

// The order screen's side of removing a seat: an error alert, or a question
// whose answer decides.
class SeatRemovalDialogs {
 public:
  virtual ~SeatRemovalDialogs() = default;
  virtual void showErrorAlert(QString title, QString message) = 0;
  // True when the operator accepts.
  virtual QCoro::Task<bool> confirm(QString question, QString accept, QString deny) = 0;
};

namespace OrderUtils {

// Whether the seat tab at `tabIndex` may go: the shared tab and a single tab
// never, a partly paid order never, a new order's seat only while it is
// empty; every other case asks first. `removeTab` runs once confirmed.
QCoro::Task<> removeSeat(SeatRemovalDialogs& dialogs, std::map<int, std::vector<TOrder>> seatMap,
                         OrderType origin, std::vector<TOrderPriceType> payments, int tabIndex,
                         QStringList seatLabels, std::function<void(int tabIndex)> removeTab);

}  // namespace OrderUtils
