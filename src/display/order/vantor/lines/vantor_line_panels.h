#pragma once

#include <functional>
#include <memory>

#include "display/order/vantor/lines/vantor_modify_panel.h"
#include "display/order/vantor/options/vantor_discount_component.h"
#include "display/order/vantor/vantor_order_screen_controller.h"

// The Vantor page's pieces made by the line actions and the order options:
// the modifier panel and the order discount, over the ports the order
// feature fills for each page.
class VantorLinePanels : public VantorOrderPanels {
 public:
  using Ports = std::function<VantorLinePorts(VantorOrderScreenController&)>;
  using DiscountPorts = std::function<VantorDiscountPorts(VantorOrderScreenController&)>;
  VantorLinePanels(Ports ports, DiscountPorts discount)
      : ports_(std::move(ports)), discount_(std::move(discount)) {}

  std::unique_ptr<QObject> modifiers(VantorOrderScreenController& page) override {
    return ports_ ? std::make_unique<VantorModifyPanel>(ports_(page)) : nullptr;
  }
  std::unique_ptr<QObject> discount(VantorOrderScreenController& page) override {
    return discount_ ? std::make_unique<VantorDiscountComponent>(discount_(page)) : nullptr;
  }

 private:
  Ports ports_;
  DiscountPorts discount_;
};
