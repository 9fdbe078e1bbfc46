#pragma once

#include <QString>

#include <vector>

#include "data/models/order_aggregate.h"

struct NewOrderCheckoutState;

// What a checkout shows for its active split check: the lines and their
// subtotal, and the payment rows.
namespace CheckoutShown {

struct Subtotal {
  std::vector<TOrder> lines;  // sorted by seat number; "center" counts 0
  double subtotal = 0;
  double taxesAndFees = 0;
  QString taxPercent;  // of the last tax row summed; "0" without one
};

// Lines of a seat split: the active seat's and the "center" ones, the
// latter shared equally by every check.
Subtotal getSubtotal(const NewOrderCheckoutState& state);
// The lines the active check shows, as `getSubtotal` picks them: in a split
// by seats each shared line at the active check's part of it, its sums
// evened out with the other shared lines' as the check's figures share them.
std::vector<TOrder> checkLines(const NewOrderCheckoutState& state);

// The cash discount the whole order's figures show: once cash parts were
// paid, what they took; before, all that the order's cash total takes off
// its card total (the added taxes on the discount too), so that the figures
// shown add up to either total. Without a cash discount in force, 0.
double orderCashDiscount(const NewOrderCheckoutState& state);

struct ShownPayment {
  TOrderPriceType row;
  // A payment undone by its counter row: drawn struck through, no actions.
  bool cancelled = false;
};

// The payment rows of the active split check; a counter row that undoes a
// payment is folded into it.
std::vector<ShownPayment> tOrderPriceTypesToShow(const NewOrderCheckoutState& state);

}  // namespace CheckoutShown
