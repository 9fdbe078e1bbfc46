#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "server/core/closed_order_seal.h"

struct LocalServerServices;

// What may change of an order once it is closed (paid): reopening it,
// changing its amounts or lines needs the reopen right; adding, changing or
// deleting its payments needs the refund or the void right, save a change
// of a payment's tip alone, which the tip rights allow. Anything else
// of it (printed, notes) stays open to every signed-in employee.
namespace ClosedOrders {

struct Change {
  bool reopensOrReprices = false;
  bool changesPayments = false;
  // A held payment changes in its tip alone (amount and the rest kept): the
  // adjust-tips or change-tips right is enough for that.
  bool adjustsTips = false;
  // The request writes rows of an order that is closed.
  bool closedOrder = false;
};

// Text "1" and the number 1 alike: clients send both.
bool savedClosed(const Json& header);

// What an order route's body (its "d_order", "t_order" and
// "t_order_price_type") changes of the closed order `orderId`; nothing for
// an open order or one the server does not hold.
QCoro::Task<Change> ofOrder(LocalDB& db, Json body, QString orderId);

// What a table route's rows of `table` change of closed orders: headers
// (d_order), lines (t_order) and payments (t_order_price_type); a
// deletion changes what it marks. Each row names its id.
QCoro::Task<Change> ofRows(LocalDB& db, QString table, Rows rows, bool deleting);

// What the caller's rights let the request change of closed orders; none
// asked for a request that writes no closed order.
QCoro::Task<ClosedOrderGrant> grantOf(const LocalServerServices& services, QString token, Change change);

// Throws BadResponseError (naming the order `what`, when given) unless the holder of `token` is an
// employee with the rights the change needs.
QCoro::Task<> require(const LocalServerServices& services, QString token, Change change, QString what);

}  // namespace ClosedOrders
