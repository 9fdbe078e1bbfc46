#pragma once

// How the tips page lays its presets out in a window of a given size, by
// the window's layout class (compact up to 599 wide, medium up to 839,
// wider expanded and above).
struct OrderTipsLayout {
  bool vertical = false;       // the preset rows run top to bottom
  double gap = 16;             // between the blocks and the buttons
  bool largeButtons = true;    // 124 high, else 72
  bool twoColumnGrid = false;  // the percentage presets in two columns
  bool largePad = true;        // the custom-tip pad, else its extra small size

  static OrderTipsLayout of(double width, double height);

  bool operator==(const OrderTipsLayout&) const = default;
};
