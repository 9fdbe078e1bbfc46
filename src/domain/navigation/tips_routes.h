#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The tips page, opened from the checkout, the terminal payment and the
// order list's tip changes.

struct OrderTipsRouteArgs {
  Json order;                          // required
  bool last = false;                   // required
  QString tOrderPriceTypeId;           // required
  bool isAdjust = false;               // required
  NavigateTo navigateTo{};             // required
  bool needToShelterPrinting = false;  // required
  std::optional<QString> key;
  bool isFromTransactions = false;

  static constexpr const char* kRoute = "OrderTipsRoute";
  static constexpr const char* kPath = "/order-tips";
  static constexpr const char* kRecord = "OrderTipsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("order", &OrderTipsRouteArgs::order),
                      field("last", &OrderTipsRouteArgs::last),
                      field("tOrderPriceTypeId", &OrderTipsRouteArgs::tOrderPriceTypeId),
                      field("isAdjust", &OrderTipsRouteArgs::isAdjust),
                      field("navigateTo", &OrderTipsRouteArgs::navigateTo),
                      field("needToShelterPrinting", &OrderTipsRouteArgs::needToShelterPrinting),
                      field("key", &OrderTipsRouteArgs::key),
                      field("isFromTransactions", &OrderTipsRouteArgs::isFromTransactions)};
  }
};
