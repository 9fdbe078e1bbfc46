#pragma once

#include <optional>

#include "domain/order/split_check.h"

struct NewOrderCheckoutState;

// The amounts the Velmar payment panel reads off a checkout state: of the
// active split check when the check is split, else of the whole check.
struct VelmarCheckoutAmounts {
  std::optional<SplitCheck> active;
  // What is still due: the active check's remaining amount, else the
  // check's due sum.
  double due = 0;
  // What is due in cash: the active check's cash amount, else the check's
  // cash amount due, else its due sum.
  double cashDue = 0;
  // The whole check's cash amount due, else its due sum.
  double wholeCashDue = 0;
  // The card amount: the active check's, else the whole check's cash due.
  double card = 0;
  // The check's cash total, else the order total.
  double cashTotal = 0;
  // What is still due on the whole check.
  double totalDue = 0;

  static VelmarCheckoutAmounts of(const NewOrderCheckoutState& state);
  // The active check's cash amount, or without a split the whole check's.
  double cashToPay() const { return active ? active->cashTotal : wholeCashDue; }
};
