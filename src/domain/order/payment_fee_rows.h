#pragma once

#include <QString>

#include <vector>

#include "domain/order/calculate_order_model.h"

namespace OrderTaxRows {

// Keeps the order's payment-fee rows in line with a calculation: a live row
// of the same amount and percent stays, every other row of the fee type is
// deleted, and a new row is added when none is left live. Without a payment
// fee every row of the type is deleted.
void keepPaymentFee(std::vector<TOrderTax>& rows, const CalculateOrderModel& model, const QString& newRowId);

// A new order-level row of the payment fee of the calculation.
TOrderTax paymentFeeRow(const CalculateOrderModel& model, const QString& id);

}  // namespace OrderTaxRows
