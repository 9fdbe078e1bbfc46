/*
 * Bundles the arguments of one navigation route with the route's name, path and record strings and
 * a table that pairs each argument with its text name.
 */
#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The Yorv edition's receipt page after a payment.

struct YorvReceiptRouteArgs {
  NavigateTo navigateTo{};  // required
  Json order;               // required
  std::optional<QString> key;
  QString splitLabel;  // required
  bool isVoided = false;
  bool isRefunded = false;

  static constexpr const char* kRoute = "YorvReceiptRoute";
  static constexpr const char* kPath = "/yorv-receipt-route";
  static constexpr const char* kRecord = "YorvReceiptRouteArgs";
  // Pairs names with member pointers, so code that walks this tuple can read or set members
  // generically. A new member needs an entry here too, or such code passes it by.
  static constexpr auto fields() {
    return std::tuple{field("navigateTo", &YorvReceiptRouteArgs::navigateTo),
                      field("order", &YorvReceiptRouteArgs::order),
                      field("key", &YorvReceiptRouteArgs::key),
                      field("splitLabel", &YorvReceiptRouteArgs::splitLabel),
                      field("isVoided", &YorvReceiptRouteArgs::isVoided),
                      field("isRefunded", &YorvReceiptRouteArgs::isRefunded)};
  }
};
