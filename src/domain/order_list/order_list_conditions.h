#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/layout/app_interface.h"
#include "core/layout/edition/edition.h"
#include "data/models/order_header.h"
#include "domain/order_list/order_list_types.h"

// The condition texts of the order list's server search. Every id that enters
// a text is checked to be an id, and the operator's order-number text is
// escaped as the contents of a quoted literal; anything else throws
// std::invalid_argument and nothing is searched.
namespace OrderListConditions {

struct DOrderInputs {
  // How the edition searches; open and closed together take no closed flag.
  OrderListSearch search = OrderListSearch::byList;
  OrderListType listType = OrderListType::open;
  // The signed-in employee may see the orders of others.
  bool mayViewOthers = false;
  QString signedInEmployeeId;
  std::optional<QString> selectedEmployeeId;
  DOrderType orderType = DOrderType::allTypes;
  std::optional<QString> selectedTableId;
  QString orderIdOut;
  std::optional<QString> selectedPriceTypeId;
};

// The condition on `d_order`.
QString dOrder(const DOrderInputs& inputs);
// The condition on `t_order_price_type`: empty for no payment type, "All
// Payments" ("0") and "Cancelled order" ("-1").
QString paymentRows(const std::optional<QString>& priceTypeId);
// "creationdt DESC", "creationdt ASC" or "last_action_dt  ASC".
QString sort(SortType sort);
// The sort a list applies: the closed list offers no last-action sort and
// shows a stored one as descending, so it applies descending too.
SortType effectiveSort(SortType sort, OrderListType listType);
// "2024-03-05 23:59:41.207".
QString dateTime(const QDateTime& value);
// The open orders whatever their date and the orders closed between the two
// times, for the editions that search both at once.
QString openOrClosedBetween(const QDateTime& start, const QDateTime& end);
// The id as it stands, once checked to be one.
QString checkedId(const QString& value);

}  // namespace OrderListConditions
