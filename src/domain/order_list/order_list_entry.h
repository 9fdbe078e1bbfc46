#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "data/models/s_client.h"
#include "data/models/s_employee.h"
#include "data/models/s_location.h"
#include "data/models/s_types_payment.h"
#include "domain/order_list/order_list_types.h"

// One payment of an order-list entry.
struct OrderListPayment {
  QString paymentTypeId;
  QString tipId = QStringLiteral("0");
  QString paymentTypeName;
  double sum = 0;
  double tipAmount = 0;
  // The payment row and its first child (its void or refund) cancel exactly.
  bool isReversed = false;

  bool operator==(const OrderListPayment&) const = default;
};

// One entry of the order list, built once from an order read from the server.
struct SOrderList {
  SEmployee employee;
  QString tableName;
  QString clientName;
  // The order, its modifier lines moved under their lines.
  AOrder aOrder;
  // `totalsum` less every payment row, voids and refunds included.
  double leftToPay = 0;
  double firstPaymentSum = 0;
  std::vector<TOrder> tOrdersToDisplay;
  std::vector<OrderListPayment> payments;
  OrderStatusType status = OrderStatusType::open;
  bool canEdit = false;
  bool hasCardTips = false;
  bool canRefund = false;
  bool hasPendingTips = false;
};

namespace OrderListEntries {

// The lookups an entry needs, each by an id; an absent result is "not found".
struct Lookups {
  // The client's name: an entry shows nothing else of its client.
  std::function<QCoro::Task<std::optional<QString>>(QString)> clientName;
  std::function<QCoro::Task<std::optional<SEmployee>>(QString)> employee;
  std::function<QCoro::Task<std::optional<SObject>>(QString)> table;
  std::function<QCoro::Task<std::optional<STypesPayment>>(QString)> paymentType;
};

// The same lookups answered at once from what the caller already holds; a
// null answer is "not found". An answer is read before the next call.
struct KnownLookups {
  std::function<const QString*(const QString&)> clientName;
  std::function<const SEmployee*(const QString&)> employee;
  std::function<const QString*(const QString&)> tableName;
  std::function<const STypesPayment*(const QString&)> paymentType;
};

// What the entry reads of the terminal: the sales point's card payment type
// and the signed-in employee with its right to act on others' orders.
struct Context {
  QString cardPaymentTypeId;
  QString signedInEmployeeId;
  bool mayEditOthers = false;
};

// The entry of `order`; `childOrders` are the closed orders that name it as
// their parent. The entry is built from its own copy of the order: the
// caller's aggregate is left as it was.
QCoro::Task<SOrderList> fromAOrder(std::vector<AOrder> childOrders, AOrder order, Lookups lookups,
                                   Context context);
// The same with every lookup answered at once; the entry takes `order`.
SOrderList entryOf(std::vector<AOrder> childOrders, AOrder&& order, const KnownLookups& lookups,
                   const Context& context);
// The same built where it lies: `entry` holds its order already, and the
// rest of it is worked out from it (a list of thousands builds each entry
// in its place instead of moving it there whole).
void fillEntry(SOrderList& entry, const std::vector<AOrder>& childOrders, const KnownLookups& lookups,
               const Context& context);
// The lines as the list shows them: a void line that cancels its line in
// full is left out and its line marked voided; partial voids show both.
std::vector<TOrder> getOrdersToDisplay(const std::vector<TOrder>& lines);
// The printed lines keyed by the time part of their `dt`, in the order of
// each key's first line.
std::vector<std::pair<QString, std::vector<TOrder>>> groupByPrintTime(const std::vector<TOrder>& lines);
// The positions of the entries in the local sort of the sortable layouts:
// by creation time or by total, ties kept in their order. The entries stay
// where they are; a layout shows them in this order.
std::vector<size_t> sortedOrder(const std::vector<SOrderList>& entries, OrderListSortField field,
                                OrderListSortDirection direction);
// "No Employee" with id "0".
SEmployee noEmployee();

}  // namespace OrderListEntries
