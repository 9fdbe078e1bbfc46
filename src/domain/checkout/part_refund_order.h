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
