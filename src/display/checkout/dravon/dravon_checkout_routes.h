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

// The Yorv cash-received page over the pay screen: it closes with the
// amount handed over, as text ("1234.50"), or without an answer.
struct DravonCashReceivedRouteArgs {
  double dueAmount = 0;  // required

  static constexpr const char* kRoute = "YorvCustomAmountRoute";
  static constexpr const char* kPath = "/yorv-custom-amount";
  static constexpr const char* kRecord = "DravonCashReceivedRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("dueAmount", &DravonCashReceivedRouteArgs::dueAmount)};
  }
};

// The Yorv e-mail or text receipt form over the receipt page, for the
// order the receipt options hold.
struct DravonReceiptSendRouteArgs {
  bool isPhone = false;  // required

  static constexpr const char* kRoute = "YorvEmailTextReceiptRoute";
  static constexpr const char* kPath = "/yorv-email-text-receipt";
  static constexpr const char* kRecord = "DravonReceiptSendRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("isPhone", &DravonReceiptSendRouteArgs::isPhone)};
  }
};
