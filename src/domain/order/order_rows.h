#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "domain/order/calculate_order_model.h"

// Keeping an order's own rows in line with a totals calculation, shared by
// the discount, compliment and tax-exemption operations.
namespace OrderRows {

// The first live audit row of `keyName`, none when there is none.
std::optional<RTableDetail> liveDetail(const std::vector<RTableDetail>& details, const QString& keyName);
// The order's live "change_autogratuity_tax" row.
std::optional<RTableDetail> autoGratuityChange(const std::vector<RTableDetail>& details);

// The top-level lines, each holding its modifiers once. Callers hand lines
// either with their modifiers inside or as one flat list in which the
// modifiers also follow as entries of their own (or both at once); a
// modifier is known by its id, so none is counted twice.
std::vector<TOrder> linesWithModifiers(const std::vector<TOrder>& lines);

// Each order-level row of a tax charged on a fee takes the calculated
// amount; a row the order does not hold yet is appended.
void mergeTaxesOnFees(const CalculateOrderModel& model, std::vector<TOrderTax>& rows);
// Each calculated order-level row (a tax charged on a fee, the
// auto-gratuity) lends its amounts to the held row of the same tax and
// source fee; one without a partner is appended. The tax a row charges on a
// fee follows the fee: the row made when the order's first line came keeps
// no amount of its own.
void mergeCalculatedRows(std::vector<TOrderTax>& rows, const std::vector<TOrderTax>& calculated);
// The auto-gratuity row takes the calculated fee, or is appended.
void refreshAutoGratuity(const CalculateOrderModel& model, std::vector<TOrderTax>& rows);
// The payment-fee row: kept while it holds the calculated fee and percent,
// otherwise marked deleted and replaced by a row of the new fee; every row of
// the fee's type is marked deleted when the fee is 0.
void refreshPaymentFee(const CalculateOrderModel& model, std::vector<TOrderTax>& rows,
                       const std::function<QString()>& newId);
// A new live payment-fee row of the calculated fee.
TOrderTax paymentFeeRow(const CalculateOrderModel& model, const std::function<QString()>& newId);

// A line's tax rows travel twice in an update: inside the line and in the
// order's list, which the server writes last. The order's list, read when
// the order was loaded, takes the amounts the totals calculation gave the
// lines (and their modifiers), so that a discount or a cash price changes
// the taxes it changes.
void alignLineTaxes(std::vector<TOrderTax>& orderTaxes, const std::vector<TOrder>& lines);

std::vector<Json> wireForm(const std::vector<TOrderTax>& rows);

}  // namespace OrderRows
