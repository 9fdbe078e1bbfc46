#pragma once

#include <QString>

#include <optional>
#include <tuple>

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
