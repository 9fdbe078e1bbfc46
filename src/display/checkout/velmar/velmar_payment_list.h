#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "display/checkout/velmar/velmar_checkout_rows.h"

struct ApplicationRightModel;
struct NewOrderCheckoutState;

// The payments taken on the check, or on the active split check, with what
// the operator may still do with each.
namespace VelmarPaymentList {

struct Entry {
  TOrderPriceType payment;
  VelmarPaymentRow row;
  // The payment less the refunds already made on it.
  double net = 0;
};

// The shown rows with their menus, by the signed-in employee's view flags.
std::vector<Entry> entries(const NewOrderCheckoutState& state);

// The card number's last 4 characters (a shorter number whole); empty when
// the payment data names no card or cannot be read.
QString cardTail(const std::optional<QString>& paymentData);

// The right the tip entry of `payment` is shown and granted by: adjusting a
// tip that is not recorded yet, or changing a recorded one.
const ApplicationRightModel& tipRight(const TOrderPriceType& payment);

}  // namespace VelmarPaymentList
