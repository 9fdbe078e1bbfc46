#pragma once

#include <QString>

#include <optional>

#include "domain/navigation/route_types.h"

// The order list's vocabulary beside `OrderListType`, which the routes
// carry. `OrderStatusType` and `SortType` keep their declaration order:
// screens and the sort text index them by it.
enum class OrderStatusType { open, pendingTips, closed };
enum class SortType { descending, ascending, lastActionDt };
enum class OrderListBlocStatus { initial, loading, completed, error };
enum class OrderListSortField { time, total };
enum class OrderListSortDirection { asc, desc };

namespace OrderListTypes {
// "All orders" (the same in every language), or the localized "Open",
// "Pending Tips", "Closed".
QString label(OrderListType type);
QString label(OrderStatusType status);
QString label(SortType sort);
// The tab of the list in the tabbed layouts: open 0, pending tips 1, closed
// 2; the all list has no tab.
std::optional<int> tabPosition(OrderListType type);
// The first list type (in the order all, open, pending tips, closed) shown
// on `tab`; open for a tab that no type has.
OrderListType fromTabPosition(int tab);
}  // namespace OrderListTypes
