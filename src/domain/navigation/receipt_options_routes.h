#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The receipt step after a payment, opened from the checkout, the tips and
// the terminal payment.

struct RecieptOptionsRouteArgs {
  Json orderNew;                 // required
  bool last = false;             // required
  NavigateTo navigateTo{};       // required
  bool autoPrint = false;        // required
  bool isFiscalization = false;  // required
  QString paymentId;             // required
  std::optional<QString> key;
  bool isCash = false;
  std::optional<QString> label;

  static constexpr const char* kRoute = "RecieptOptionsRoute";
  static constexpr const char* kPath = "/checkout-shelter-receipt";
  static constexpr const char* kRecord = "RecieptOptionsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("orderNew", &RecieptOptionsRouteArgs::orderNew),
                      field("last", &RecieptOptionsRouteArgs::last),
                      field("navigateTo", &RecieptOptionsRouteArgs::navigateTo),
                      field("autoPrint", &RecieptOptionsRouteArgs::autoPrint),
                      field("isFiscalization", &RecieptOptionsRouteArgs::isFiscalization),
                      field("paymentId", &RecieptOptionsRouteArgs::paymentId),
                      field("key", &RecieptOptionsRouteArgs::key),
                      field("isCash", &RecieptOptionsRouteArgs::isCash),
                      field("label", &RecieptOptionsRouteArgs::label)};
  }
};
