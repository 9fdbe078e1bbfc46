#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"

// Reading and merging the order rows the checkout handlers share.
namespace CheckoutRows {

inline const QString kAutoGratuityChange = QStringLiteral("change_autogratuity_tax");

// The first row of `keyName` that is not marked deleted ("0").
std::optional<RTableDetail> live(const std::vector<RTableDetail>& details, const QString& keyName);
// Each calculated row lends its amounts to the stored row of the same tax
// and source fee; one without a partner is appended.
void mergeTaxRows(std::vector<TOrderTax>& stored, const std::vector<TOrderTax>& calculated);
// The gratuity row of `taxId` takes the calculated amount when it differs
// or is 0; without one the calculated row is appended.
void keepGratuityRow(std::vector<TOrderTax>& stored, const TOrderTax& calculated, const QString& taxId);
// A payment row that belongs to no check of a split: no label, or an empty one.
inline bool unlabelled(const TOrderPriceType& payment) { return !payment.label || payment.label->isEmpty(); }
// An audit row as the order update sends it.
Json detailMap(const RTableDetail& detail);
std::vector<Json> taxMaps(const std::vector<TOrderTax>& taxes);
// The top-level lines of a flat list, each with its modifiers attached; a
// line is selected when the shown line of its id is.
std::vector<TOrder> selectedAsShown(const std::vector<TOrder>& flat, const std::vector<TOrder>& shown);

}  // namespace CheckoutRows
