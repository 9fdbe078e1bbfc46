#pragma once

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

// How a failure state is shown: a refusal is a warning, an error a failure.
enum class CustomStatusType { inProgress, warning, failure };
