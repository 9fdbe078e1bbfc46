/*
 * Posts a first-load event for the given order to the shared order machine and returns.
 */
#include "app/screens/order_screen_reload.h"

#include "app/state/bloc_utils.h"
#include "domain/order/order_bloc.h"

void reloadOrderScreen(const QString& orderId) {
  OrderEventLoaded load;
  load.orderId = orderId;
  load.firstLoad = true;
  BlocUtils::field<OrderBloc>()->add(std::move(load));
}
