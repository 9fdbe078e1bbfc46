#pragma once

#include <functional>
#include <memory>

#include "display/order/vantor/data/vantor_order_data_controller.h"
#include "display/order/vantor/data/vantor_order_header_controller.h"
#include "display/order/vantor/goods/vantor_goods_controller.h"
#include "display/order/vantor/vantor_order_screen_controller.h"
#include "display/vantor_order_rows_port.h"

// The Vantor page's order panel, its header and the goods, each made over what the
// feature fills in when the page is made.
class VantorDataPanels : public VantorOrderPanels {
 public:
  struct Makers {
    std::function<VantorOrderDataServices()> data;
    std::function<VantorOrderHeaderServices()> header;
    std::function<VantorGoodsServices()> goods;
  };
  explicit VantorDataPanels(Makers makers) : makers_(std::move(makers)) {}

  std::unique_ptr<QObject> orderData(VantorOrderScreenController& page) override;
  std::unique_ptr<QObject> header(VantorOrderScreenController& page) override;
  std::unique_ptr<QObject> goods(VantorOrderScreenController& page) override;

 private:
  Makers makers_;
};

// The panel's rows for the Vantor tables' side panel, on the page's own rules.
class VantorOrderRowsOfLines : public VantorOrderRowsPort {
 public:
  explicit VantorOrderRowsOfLines(std::function<QString(double)> formatPrice)
      : formatPrice_(std::move(formatPrice)) {}
  std::vector<VantorOrderPanelRow> rowsOf(const std::vector<TOrder>& lines) const override;

 private:
  std::function<QString(double)> formatPrice_;
};
