#pragma once

#include <functional>

#include "core/json/json.h"
#include "display/receipt_options/receipt_options_exit.h"

class Navigator;

// Leaving the receipt step on the navigator, with the application-wide
// order and checkout state machines reached through hooks.
//
// Lives for one way out: made where the step is left, and gone once its
// navigations have started (they hold the navigator, not this object).
class NavigatorReceiptOptionsNavigation : public ReceiptOptionsNavigation {
 public:
  struct Hooks {
    // The order engine starts a new quick order (see startQuickOrder).
    std::function<void(bool fromCheckout)> startQuickOrder;
    // The checkout reloads the order, showing its loading state.
    std::function<void(QString orderId)> reloadCheckout;
    // The customer display shows its welcome page or the order again.
    std::function<void(const AOrder& order)> checkCustomerScreenOrder;
  };

  // `order` is the route's order as it came, for the Yorv receipt page.
  NavigatorReceiptOptionsNavigation(Navigator& navigator, Json order, Hooks hooks);

  void sendReceiptSelected(const QString& orderId) override;
  void popTo(const QString& name) override;
  void replaceRootWith(PageRouteInfo route) override;
  void popToTableService() override;
  void checkoutNavigate(NavigateTo target) override;
  void startQuickOrder(bool fromCheckout) override;
  void reloadCheckout(const QString& orderId) override;
  void showYorvReceipt(NavigateTo navigateTo, const AOrder& order,
                       std::optional<QString> splitLabel) override;
  void checkCustomerScreenOrder(const AOrder& order) override;

 private:
  Navigator& navigator_;
  Json order_;
  Hooks hooks_;
};
