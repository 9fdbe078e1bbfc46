/*
 * Builds the controllers of the Vantor page's panels, calling the matching maker for fresh
 * services each time, and builds rows for plain order lines. A maker that is not set gives no
 * controller, so callers must accept null.
 */
#include "display/order/vantor/data/vantor_data_panels.h"

std::unique_ptr<QObject> VantorDataPanels::orderData(VantorOrderScreenController& page) {
  if (!makers_.data) return nullptr;
  return std::make_unique<VantorOrderDataController>(makers_.data(),
                                                     page.args().objectId.value_or(QString()));
}

std::unique_ptr<QObject> VantorDataPanels::header(VantorOrderScreenController&) {
  if (!makers_.header) return nullptr;
  return std::make_unique<VantorOrderHeaderController>(makers_.header());
}

std::unique_ptr<QObject> VantorDataPanels::goods(VantorOrderScreenController& page) {
  if (!makers_.goods) return nullptr;
  return std::make_unique<VantorGoodsController>(makers_.goods(), page.args().objectId.value_or(QString()));
}

std::vector<VantorOrderPanelRow> VantorOrderRowsOfLines::rowsOf(const std::vector<TOrder>& lines) const {
  const auto [labels, tabs] = VantorOrderDataRules::seatsOfLines(lines);
  // These lines belong to no open page, so no tab is current (-1) and there is no selection test.
  return VantorOrderDataRules::panelRows(labels, tabs, -1, nullptr, formatPrice_, false);
}
