#pragma once

#include <QString>

#include <optional>
#include <tuple>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/order_line.h"
#include "domain/navigation/route_record.h"

// The kiosk menu, which only the kiosk's own start screen opens: the text a
// scanner typed there is searched as the menu opens.
struct KioskNewMenuSelectedRouteArgs {
  std::optional<QString> key;
  QString keyboardText;

  static constexpr const char* kRoute = "KioskNewMenuSelectedRoute";
  static constexpr const char* kPath = "/kioskNewMenuSelected";
  static constexpr const char* kRecord = "KioskNewMenuSelectedRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &KioskNewMenuSelectedRouteArgs::key),
                      field("keyboardText", &KioskNewMenuSelectedRouteArgs::keyboardText)};
  }
};

// The kiosk's order summary, which only the kiosk menu opens; voice ordering
// goes on there when the menu offered it.
struct KioskCheckoutRouteArgs {
  bool isVoiceAvailable = false;

  static constexpr const char* kRoute = "KioskCheckoutRoute";
  static constexpr const char* kPath = "/kioskCheckout";
  static constexpr const char* kRecord = "KioskCheckoutRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("isVoiceAvailable", &KioskCheckoutRouteArgs::isVoiceAvailable)};
  }
};

// The kiosk's tips page, which the checkout's pay-here choice opens with
// the order's lines, the priced order and the customer's note: it asks for
// a tip, pays by card and shows the payment's outcome.
struct KioskCheckoutTipsRouteArgs {
  std::vector<TOrder> lines;
  std::optional<AOrder> order;
  QString note;

  static constexpr const char* kRoute = "KioskCheckoutTipsRoute";
  static constexpr const char* kPath = "/kioskCheckoutTips";
  static constexpr const char* kRecord = "KioskCheckoutTipsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("lines", &KioskCheckoutTipsRouteArgs::lines),
                      field("order", &KioskCheckoutTipsRouteArgs::order),
                      field("note", &KioskCheckoutTipsRouteArgs::note)};
  }
};
