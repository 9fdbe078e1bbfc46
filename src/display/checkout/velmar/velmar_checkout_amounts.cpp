/*
 * Fills the payment panel's figures from one checkout state: an active split check supplies its
 * own remaining, cash and card amounts, otherwise the whole check's sums stand in.
 */
#include "display/checkout/velmar/velmar_checkout_amounts.h"

#include "domain/checkout/new_order_checkout_state.h"

VelmarCheckoutAmounts VelmarCheckoutAmounts::of(const NewOrderCheckoutState& state) {
  VelmarCheckoutAmounts amounts;
  // An index outside the list counts as no split: with 3 checks, -1 or 3 gives whole-check
  // amounts.
  const bool split = !state.splitChecks.empty() && state.activeSplitCheck >= 0 &&
                     state.activeSplitCheck < state.splitChecks.size();
  if (split) amounts.active = state.splitChecks.at(state.activeSplitCheck);
  amounts.totalDue = state.totalDueSum;
  amounts.wholeCashDue = state.totalCashDisplaySum.value_or(state.totalDueSum);
  amounts.due = amounts.active ? amounts.active->remaining : state.totalDueSum;
  amounts.cashDue = amounts.active ? amounts.active->cashTotal : amounts.wholeCashDue;
  amounts.card = amounts.active ? amounts.active->cardTotal : amounts.wholeCashDue;
  const double orderTotal = state.aOrderReference ? state.aOrderReference->dOrder.totalsum : 0;
  amounts.cashTotal = state.totalCashSum.value_or(orderTotal);
  return amounts;
}
