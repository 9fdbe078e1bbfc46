/*
 * Turns the receipt step's requests into events for the shared order and checkout machines, and
 * reads back the active split check.
 */
#include "app/screens/reciept_options_order_blocs.h"

#include "app/state/bloc_utils.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/order_bloc.h"

namespace RecieptOptionsOrderBlocs {

void startQuickOrder(bool fromCheckout) {
  OrderEventLoaded load;
  load.firstLoad = true;
  load.dOrderType = DOrderType::quickOrder;
  if (fromCheckout) {
    load.fromCheckout = true;
  } else {
    load.createNewQuickOrder = true;
  }
  BlocUtils::field<OrderBloc>()->add(load);
}

void reloadCheckout(const QString& orderId) {
  LoadEvent load;
  load.orderId = orderId;
  load.showLoading = true;
  BlocUtils::field<NewOrderCheckoutBloc>()->add(load);
}

std::optional<SplitCheck> activeSplitCheck() {
  // Tested first, so that merely asking doesn't look up a checkout machine nobody holds.
  if (!BlocUtils::isHeld<NewOrderCheckoutBloc>()) return std::nullopt;
  const NewOrderCheckoutState& checkout = BlocUtils::field<NewOrderCheckoutBloc>()->state();
  const int index = checkout.activeSplitCheck;
  // With two checks, indexes 0 and 1 pass; -1 or 2 gives nullopt.
  if (checkout.splitChecks.empty() || index < 0 || index >= checkout.splitChecks.size()) return std::nullopt;
  return checkout.splitChecks.at(index);
}

}  // namespace RecieptOptionsOrderBlocs
