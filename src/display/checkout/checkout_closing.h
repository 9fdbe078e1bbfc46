#pragma once

#include "domain/order/order_navigation.h"

class Navigator;
struct NewOrderCheckoutState;

// Where a checkout page leads once the checkout engine has closed its check
// (the engine's closing effect): the receipt options when nothing on the
// check was priced, a new quick order after a priced quick order, the table
// service after every other order.
namespace CheckoutClosing {

enum class Way { receiptOptions, newQuickOrder, tableService };

// Every line priced exactly 0, or no line at all, with the order at hand:
// the receipt options, whatever the order type. A state without an order
// goes back to the table service.
Way wayOut(const NewOrderCheckoutState& state);

// Takes the way out of `state`; `navigateTo` is where the checkout came from.
void leave(Navigator& navigator, const NewOrderCheckoutState& state, NavigateTo navigateTo);

}  // namespace CheckoutClosing
