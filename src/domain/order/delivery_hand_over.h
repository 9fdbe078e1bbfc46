#pragma once

#include <utility>

#include "domain/order/order_operation_ports.h"

// The client, address and phone that the delivery client editor chose for
// the next delivery or pick-up order. The order engine takes them when it
// stores that order and lets go of them once it is stored, and the editor
// lets go of them when it opens, so that no later order takes another
// order's client. One for the application.
class DeliveryHandOver : public DeliveryBoard {
 public:
  DeliverySelection selection() const override { return chosen_; }
  void orderStored() override { clear(); }

  void choose(DeliverySelection chosen) { chosen_ = std::move(chosen); }
  void clear() { chosen_ = DeliverySelection{}; }

 private:
  DeliverySelection chosen_;
};
