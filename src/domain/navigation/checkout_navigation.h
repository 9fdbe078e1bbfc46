#pragma once

#include <qcoro/qcorotask.h>

#include "domain/order/order_navigation.h"

class Navigator;

namespace CheckoutFunctions {

// Leaves the checkout (or the terminal and receipt screens after it) for
// the screen `navigateTo` names.
QCoro::Task<> navigate(Navigator& navigator, NavigateTo navigateTo);

}  // namespace CheckoutFunctions
