#include "display/checkout/checkout_closing.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "display/checkout/checkout_logging.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"

namespace CheckoutClosing {

Way wayOut(const NewOrderCheckoutState& state) {
  if (!state.aOrderReference) return Way::tableService;
  const std::vector<TOrder>& lines = state.originalTOrders;
  const bool nothingPriced = std::all_of(lines.begin(), lines.end(), [](const TOrder& line) { return line.price == 0; });
  if (nothingPriced) return Way::receiptOptions;
  if (state.aOrderReference->dOrder.order_type == DOrderType::quickOrder) return Way::newQuickOrder;
  return Way::tableService;
}

void leave(Navigator& navigator, const NewOrderCheckoutState& state, NavigateTo navigateTo) {
  switch (wayOut(state)) {
    case Way::receiptOptions: {
      ReceiptOptionsRouteArgs args;
      args.orderNew = CheckoutOrderJson::write(*state.aOrderReference);
      args.last = true;
      args.navigateTo = navigateTo;
      args.autoPrint = false;
      args.isFiscalization = false;
      args.paymentId = QString();
      navigator.push(std::move(args));
      return;
    }
    case Way::newQuickOrder: {
      OrderRouteArgs args;
      args.navigateTo = NavigateTo::order;
      args.numberOfGuests = 1;
      args.dOrderType = DOrderType::quickOrder;
      navigator.push(std::move(args));
      return;
    }
    case Way::tableService: {
      Navigator* target = &navigator;
      spawnGuarded([target]() { return target->popToTableService(); }, lcDisplayCheckout(),
                   QStringLiteral("CheckoutClosing"), QStringLiteral("leave"));
      return;
    }
  }
}

}  // namespace CheckoutClosing
