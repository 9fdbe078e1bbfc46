#pragma once

#include <functional>
#include <memory>

#include "display/order/vantor/lines/vantor_modify_panel.h"
#include "display/order/vantor/vantor_order_screen_controller.h"

// The Vantor page's pieces made by the line actions: the modifier panel,
// over the ports the order feature fills for each page.
class VantorLinePanels : public VantorOrderPanels {
 public:
  using Ports = std::function<VantorLinePorts(VantorOrderScreenController&)>;
  explicit VantorLinePanels(Ports ports) : ports_(std::move(ports)) {}

  std::unique_ptr<QObject> modifiers(VantorOrderScreenController& page) override {
    return ports_ ? std::make_unique<VantorModifyPanel>(ports_(page)) : nullptr;
  }

 private:
  Ports ports_;
};
