#pragma once

// The delivery list, opened from the drawers, the menus, the order and the
// checkout's ways out; it takes no arguments.

struct DeliveryPage {
  static constexpr const char* kRoute = "DeliveryRoute";
  static constexpr const char* kPath = "/delivery";
};
