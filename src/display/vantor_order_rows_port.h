#pragma once

#include <vector>

#include "data/models/order_line.h"
#include "ui_kit/order_lines/vantor_order_panel_row.h"

// The rows of the Vantor order panel for an order's lines, made by the order
// feature (its line rules: shades, badges, modifiers, sent times) for the
// features that show an order away from its page: the Vantor tables' side
// panel. Offered as a device machine through ScreenMachineMakers.
class VantorOrderRowsPort {
 public:
  virtual ~VantorOrderRowsPort() = default;
  // Each seat of the lines' labels with its main lines, nothing framed or
  // selected, no "+ Add Seat".
  virtual std::vector<VantorOrderPanelRow> rowsOf(const std::vector<TOrder>& lines) const = 0;
};
