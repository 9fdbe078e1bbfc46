#pragma once

#include <QString>

#include <optional>

#include "core/layout/edition/edition.h"
#include "data/models/order_aggregate.h"
#include "domain/navigation/page_route_info.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_navigation.h"

// The navigations and reloads that leaving the receipt step is made of; the
// application shell carries them out on the router and on the
// application-wide order and checkout state machines.
class ReceiptOptionsNavigation {
 public:
  virtual ~ReceiptOptionsNavigation() = default;

  // Tells the paired customer display that the receipt step is over.
  virtual void sendReceiptSelected(const QString& orderId) = 0;
  // Pops routes until the route of `name` is on top.
  virtual void popTo(const QString& name) = 0;
  // Pops to the root and replaces it with `route`.
  virtual void replaceRootWith(PageRouteInfo route) = 0;
  virtual void popToTableService() = 0;
  // Leaves the checkout for `target`.
  virtual void checkoutNavigate(NavigateTo target) = 0;
  // The order engine starts a new quick order; `fromCheckout` after a
  // payment, otherwise as a fresh quick order.
  virtual void startQuickOrder(bool fromCheckout) = 0;
  // The checkout reloads the order, showing its loading state.
  virtual void reloadCheckout(const QString& orderId) = 0;
  // Replaces the current page with the Yorv edition's receipt page.
  virtual void showYorvReceipt(NavigateTo navigateTo, const AOrder& order, std::optional<QString> splitLabel) = 0;
  // On the customer display: its welcome screen when the order is paid,
  // else the order again.
  virtual void checkCustomerScreenOrder(const AOrder& order) = 0;
};

// The one way out of the receipt step. `digits` are the money digits that
// decide whether the order is fully paid.
void onNoReceiptTap(ReceiptOptionsNavigation& navigation, NavigateTo navigateTo, const AOrder& order,
                    const Edition& edition, int digits, std::optional<QString> splitLabel = std::nullopt);
