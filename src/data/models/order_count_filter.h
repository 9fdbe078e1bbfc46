#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/order_header.h"

// What the order counters count by. Every id is a plain number; a filter
// that is absent counts every order.
struct OrderCountFilter {
  QString pointId;
  // The card payment type whose closed orders may still wait for a tip.
  QString cardTypeId;
  std::optional<QString> employeeId;
  std::optional<QString> tableId;
  std::optional<QString> priceTypeId;
  // Only orders of no total.
  bool zeroTotal = false;
  // Open orders count only while something is left to pay on them: one
  // voided to nothing or paid in full holds no money back.
  bool owingOnly = false;
  std::optional<QString> idout;
  DOrderType orderType = DOrderType::allTypes;
  std::optional<QString> shiftId;
  // The period of the closed orders, both ends counted.
  QDateTime closedFrom;
  QDateTime closedTo;
};

// The rows of the three order counters.
struct OrderCountRows {
  // One row with "count": the open orders.
  Json open;
  // One row per closed order with a card payment that waits for its tip.
  Json awaitingTip;
  // One row with "count": the orders closed in the period.
  Json closed;
};
