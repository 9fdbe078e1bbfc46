#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "data/models/order_aggregate.h"

// The lines chosen for a partial refund: each line id with how many of it
// go back.
using PartRefundSelection = std::vector<std::pair<QString, int>>;

// The refund order for `selection` of `order`, before it is calculated:
// each chosen line once with its modifiers at negative prices, lines of
// count 0 left out, the header pointing to the sold order.
AOrder partRefundOrder(const PartRefundSelection& selection, const AOrder& order, const QString& refundId,
                       const std::function<QString()>& newId);

// Whether `order` gives back part of a sold one: it names that order and
// carries a refund's state or sign (stored and waiting for its payment, or a
// total or a payment below nothing). An order without a parent ("0", empty,
// or the "null" a row without the column reads as) is a sale, and so is one
// that names a parent but was sold like any other.
bool isRefundOrder(const AOrder& order);
