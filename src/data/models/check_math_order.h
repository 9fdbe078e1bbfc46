#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"

// Hands a stored order to the order-math checker, which tests its totals and
// logs any mismatch; the caller's result never depends on it.
namespace CheckMathOrder {

// Only orders that are not refunds ("parentid" "0" or empty) are checked.
void check(const DOrder& dOrder, const std::vector<TOrder>& tOrders,
           const std::vector<TOrderPriceType>& tOrderPriceTypes, const std::vector<TOrderTax>& taxes,
           const QString& reply, bool isTaxExempt = false,
           const std::optional<RTableDetail>& isCustomAutoGratuity = std::nullopt, bool isTemp = false);

// A stored order with the reply it came in: the tax exemption follows the
// last "tax_exempt" detail row, the custom gratuity is the first live
// "change_autogratuity_tax" row.
void checkStored(const AOrder& order, const Json& replyBody);

bool isTaxExempt(const std::vector<RTableDetail>& details);
std::optional<RTableDetail> customAutoGratuity(const std::vector<RTableDetail>& details);

}  // namespace CheckMathOrder
