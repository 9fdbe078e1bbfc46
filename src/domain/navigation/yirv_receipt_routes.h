#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The Yorv edition's receipt page after a payment.

struct YirvReceiptRouteArgs {
  NavigateTo navigateTo{};  // required
  Json order;               // required
  std::optional<QString> key;
  QString splitLabel;  // required
  bool isVoided = false;
  bool isRefunded = false;

  static constexpr const char* kRoute = "YirvReceiptRoute";
  static constexpr const char* kPath = "/yorv-receipt-route";
  static constexpr const char* kRecord = "YirvReceiptRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("navigateTo", &YirvReceiptRouteArgs::navigateTo),
                      field("order", &YirvReceiptRouteArgs::order),
                      field("key", &YirvReceiptRouteArgs::key),
                      field("splitLabel", &YirvReceiptRouteArgs::splitLabel),
                      field("isVoided", &YirvReceiptRouteArgs::isVoided),
                      field("isRefunded", &YirvReceiptRouteArgs::isRefunded)};
  }
};
