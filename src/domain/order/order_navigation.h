#pragma once

#include "core/values/custom_status_type.h"

// Where a screen goes after saving or paying. The order engine carries it
// through its events and states; the router acts on it.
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
