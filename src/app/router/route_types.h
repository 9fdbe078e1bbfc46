#pragma once

// Enumerations that route arguments carry. The subsystems that own them read
// and write them; the router only passes them on (and the order guard reads
// the order kind).

// Where a screen goes after saving or paying.
enum class NavigateTo {
  checkout,
  closedOrder,
  customerScreen,
  delivery,
  endOfDay,
  order,
  orderList,
  reports,
  tables,
  transactions,
};

// The order kinds in their declaration order (allTypes: no filter). The
// stored `order_type` numbers are another mapping, kept by the order records.
enum class DOrderType { allTypes, tableService, togo, delivery, pickUp, quickOrder, kiosk };

enum class OrderListType { all, open, closed, pendingTips };
enum class TipsFilterType { all, noTips };
enum class CustomStatusType { inProgress, warning, failure };

const char* enumText(NavigateTo value);
const char* enumText(DOrderType value);
const char* enumText(OrderListType value);
const char* enumText(TipsFilterType value);
const char* enumText(CustomStatusType value);
