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
