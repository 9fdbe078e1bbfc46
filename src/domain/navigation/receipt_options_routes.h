#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The receipt step after a payment, opened from the checkout, the tips and
// the terminal payment.

struct ReceiptOptionsRouteArgs {
  Json orderNew;                 // required
  bool last = false;             // required
  NavigateTo navigateTo{};       // required
  bool autoPrint = false;        // required
  bool isFiscalization = false;  // required
  QString paymentId;             // required
  std::optional<QString> key;
  bool isCash = false;
  std::optional<QString> label;

  static constexpr const char* kRoute = "ReceiptOptionsRoute";
  static constexpr const char* kPath = "/checkout-shelter-receipt";
  static constexpr const char* kRecord = "ReceiptOptionsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("orderNew", &ReceiptOptionsRouteArgs::orderNew),
                      field("last", &ReceiptOptionsRouteArgs::last),
                      field("navigateTo", &ReceiptOptionsRouteArgs::navigateTo),
                      field("autoPrint", &ReceiptOptionsRouteArgs::autoPrint),
                      field("isFiscalization", &ReceiptOptionsRouteArgs::isFiscalization),
                      field("paymentId", &ReceiptOptionsRouteArgs::paymentId),
                      field("key", &ReceiptOptionsRouteArgs::key),
                      field("isCash", &ReceiptOptionsRouteArgs::isCash),
                      field("label", &ReceiptOptionsRouteArgs::label)};
  }
};
