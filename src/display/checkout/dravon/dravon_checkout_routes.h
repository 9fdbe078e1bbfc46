#pragma once

#include <QString>

#include <tuple>

#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The Yorv split screen of a check already split, opened by the receipt
// page's "Next Payment" for the active check's amounts.
struct DravonSplitRouteArgs {
  QString orderId;          // required
  NavigateTo navigateTo{};  // required
  double fixedTotal = 0;
  double fixedCashTotal = 0;

  static constexpr const char* kRoute = "SplitCustomAmountFullScreenRoute";
  static constexpr const char* kPath = "/yorv-split-custom-amount";
  static constexpr const char* kRecord = "DravonSplitRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("orderId", &DravonSplitRouteArgs::orderId),
                      field("navigateTo", &DravonSplitRouteArgs::navigateTo),
                      field("fixedTotal", &DravonSplitRouteArgs::fixedTotal),
                      field("fixedCashTotal", &DravonSplitRouteArgs::fixedCashTotal)};
  }
};
