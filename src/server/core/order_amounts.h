#pragma once

#include <QString>

#include <optional>

#include "data/db/local_db.h"

// The money of one stored order adds up the way the terminal's own totals
// calculation makes it add up, to the money rounding of the venue:
// - a line's sum is its price times its quantity; its discount lies between
//   none and its sum; its service is the service percent of what the
//   discount leaves; its sale sum is the sum less the discount plus the
//   service; the taxes and fees added to it are their percent of the sale sum;
// - the order's total is the lines' sale sums plus the added taxes and fees
//   of the lines and of the order; the share of the payment fee that cash
//   does not pay may be left out of it; the header's subtotal, discount and
//   service sums, where it holds them, are the lines' own;
// - a discount row takes at most what it discounts (its line, or the order);
//   a row on the other side reverses one (a voided or refunded payment's),
//   and the rows of its line and kind together stay within what they
//   discount;
// - an order's charge below zero (the fee's share that cash does not pay,
//   a voided order's charges) takes back at most what its tax or fee
//   charged;
// - the header's discount amount is at most what its live order rows (its
//   own discount's and the cash discounts') record together, and its percent
//   is that of one of its own rows;
// - the tips are at most twice the order's total;
// - a payment below zero (a void, a refund) gives back a payment of its
//   order or of the order its order refunds, and the reversals of one
//   payment give back at most its sum and its tip;
// - the payments of an order that is closed cover its total (a payment
//   voided or refunded later may leave it short).
// A refund (negative amounts) is held to the same rules mirrored. Amounts
// may differ from these figures by the rounding the calculation leaves: one
// unit of the last money digit, and a tenth of one more for each line of the
// order.
namespace OrderAmounts {

// The money digits of the venue, as the terminal's calculation rounds.
int moneyDigits();

// The largest quantity of one line, either way.
inline constexpr double kMaxQuantity = 10000;
// The tips of an order are at most this many times its total.
inline constexpr double kMaxTipsPerTotal = 2;

// The first rule the order `orderId` breaks as the transaction holds it, as
// the text of the refusal; none when its amounts add up or the server holds
// no such order. `headerSent` is the header as the request sent it: the
// header's subtotal, discount and service sums are held against the lines
// when it sends them or holds them non-zero. `wasClosed`: the order was
// closed before the request, which therefore does not close it.
std::optional<QString> disagreement(LocalTransaction& txn, const QString& orderId, const Json& headerSent,
                                    bool wasClosed);

}  // namespace OrderAmounts
