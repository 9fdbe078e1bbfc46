#pragma once

// The Tovel edition's display options, opened from the Vantor menu's setup
// tiles.
struct TovelDisplayOptionsPage {
  static constexpr const char* kRoute = "TovelDisplayOptionsRoute";
  static constexpr const char* kPath = "/tovel-display-options";
};
