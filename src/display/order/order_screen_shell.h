#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/layout/edition/edition.h"
#include "data/models/order_header.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_items_bloc.h"
#include "domain/navigation/payment_routes.h"
#include "domain/order/order_events.h"

// The order page's life around whichever edition's screen it shows: the
// events of its first show (again on every rebuild with new arguments, then
// built from those), the reload after a move changed the order, and its close.
class OrderScreenShell {
 public:
  struct Ports {
    std::function<void(OrderEvent)> toOrder;
    std::function<void(OrderItemsEvent)> toItems;
    std::function<void()> loadReasons;  // the reasons machine's load
    // The customer display's reset: ["customer_screen","reset"] with the
    // status "for_customer_screen".
    std::function<QCoro::Task<>()> resetCustomerScreen;
    EditionLookup edition;

    // The ports over an edition screen's services: its engine and menu
    // machines, held weakly, and its reasons, customer display and edition.
    template <typename Services>
    static Ports of(const Services& s) {
      Ports ports;
      std::weak_ptr order = s.order;
      std::weak_ptr items = s.items;
      ports.toOrder = [order](OrderEvent event) {
        if (auto engine = order.lock()) engine->add(std::move(event));
      };
      ports.toItems = [items](OrderItemsEvent event) {
        if (auto menu = items.lock()) menu->add(std::move(event));
      };
      ports.loadReasons = s.loadReasons;
      ports.resetCustomerScreen = s.resetCustomerScreen;
      ports.edition = s.edition;
      return ports;
    }
  };

  OrderScreenShell(OrderRouteArgs args, Ports ports);

  const OrderRouteArgs& args() const { return args_; }

  // The load, the clients, the reasons and the menu, in that order.
  void firstShow();
  // The page shows again over the order the engine holds (back from a page
  // it opened): only the menu side, which its going cleared, loads again.
  void resume();
  // The route rebuilt the page: the order loads anew with these arguments.
  void argumentsChanged(OrderRouteArgs args);
  // A move changed the order: it loads again from the moved header.
  void orderMoved(const std::optional<DOrder>& header);
  // The move machine's new state: only a move that changed the order
  // (updateOrder) reloads it.
  void moveStateChanged(const MoveOrderState& state);
  // The page closes: the customer display resets (a failure is logged, the
  // close goes on) and, outside the register edition, the menu side clears.
  // The returned task ends once the reset has answered.
  QCoro::Task<> close();
  // The system back action never leaves the order page.
  static bool backLeaves() { return false; }

 private:
  OrderRouteArgs args_;
  Ports ports_;
};
