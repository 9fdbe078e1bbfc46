#pragma once

#include "core/json/json.h"
#include "display/reciept_options/reciept_options_exit.h"

// Leaving the receipt step on the root router (appRouter()) and the
// application-wide order and checkout state machines.
class AppRecieptOptionsNavigation : public RecieptOptionsNavigation {
 public:
  // `order` is the route's order as it came, for the Yorv receipt page.
  explicit AppRecieptOptionsNavigation(Json order) : order_(std::move(order)) {}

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
  Json order_;
};
