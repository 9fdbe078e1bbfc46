#pragma once

#include <QString>

#include <vector>

#include "display/checkout/velmar/velmar_checkout_rows.h"

struct NewOrderCheckoutState;

// The two read-only panels of what is being paid: the figures of the check
// (or of the active split check) and the ordered lines. They choose, label
// and write what the checkout engine worked out; they compute nothing new.
namespace VelmarCheckDetails {

// `currency`: the sales point's currency symbol.
std::vector<VelmarDetailRow> detailRows(const NewOrderCheckoutState& state, const QString& currency);

// The waiter's name, or the "Employee" caption when the order's waiter is
// not among the state's employees.
QString waiterText(const NewOrderCheckoutState& state);
// "3 guests" above one guest; empty otherwise.
QString guestsText(const NewOrderCheckoutState& state);
std::vector<VelmarItemRow> itemRows(const NewOrderCheckoutState& state);

}  // namespace VelmarCheckDetails
