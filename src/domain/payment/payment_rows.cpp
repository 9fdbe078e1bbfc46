/*
 * Builds the row that records an approved sale and keeps the order it belongs to in step with it.
 * Recording a sale makes the row, appends it, and only then tests whether the order's rows cover
 * its total, so the append has to come first. The cash register's answer is written afterwards, on
 * the caller's row and on the order's copy. Everything works on the caller's objects in memory;
 * sending the order on is left to the caller.
 */
#include "domain/payment/payment_rows.h"

#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "data/models/payment_data_sale_info.h"
#include "domain/order/order_math.h"

TOrderPriceType PaymentRows::saleRow(const QString& orderId, const SaleRowArgs& sale, int digits) {
  TOrderPriceType row;
  row.id = sale.id;
  row.operation_type = PriceTypeOperation::sale;
  row.pricetypeid = sale.pricetypeid;
  // A payment reverses no other row; the back office writes its own so, and
  // the reports tell payments from refunds by it.
  row.parentid = QStringLiteral("0");
  row.orderid = orderId;
  row.sum = sale.amount;
  // A sale of 17.50 with 2.50 change keeps sum 17.50 and gives sum_client 20.00. Only the client's
  // sum and the tip are rounded here; the amount is written as it came.
  row.sum_client = DecimalExtension::correctTo(sale.amount + sale.change, digits);
  row.tip_amount = DecimalExtension::correctTo(sale.tip, digits);
  row.tip_id = sale.tipId;
  if (sale.paymentData) row.payment_data = json::dump(*sale.paymentData);
  row.payment_device_id = sale.deviceId.isEmpty() ? QStringLiteral("0") : sale.deviceId;
  row.type_card = cardBrand(sale.paymentData);
  row.label = sale.label;
  row.discount_id = QStringLiteral("0");
  return row;
}

TOrderPriceType PaymentRows::recordSale(AOrder& order, const SaleRowArgs& sale, int digits) {
  TOrderPriceType row = saleRow(order.dOrder.id, sale, digits);
  order.tOrderPriceTypes.push_back(row);
  closeWhenPaid(order, digits);
  return row;
}

bool PaymentRows::closeWhenPaid(AOrder& order, int digits) {
  if (!OrderMath::getClosed(order.dOrder, order.tOrderPriceTypes, digits)) return false;
  const DOrderType kind = order.dOrder.order_type;
  if (kind == DOrderType::quickOrder || kind == DOrderType::kiosk) {
    for (auto& line : order.tOrders) {
      // Only lines still at 0 move to 1; a line with another print state keeps it.
      if (line.printed == 0) line.printed = 1;
    }
  }
  order.dOrder.closed = QStringLiteral("1");
  order.dOrder.dtclose = QStringLiteral("now()");
  order.dOrder.last_action_dt.reset();
  return true;
}

void PaymentRows::takeFiscal(AOrder& order, TOrderPriceType& row, const FiscalResult& fiscal) {
  if (fiscal.data) row.payment_data = json::dump(*fiscal.data);
  // The order holds its own copy of the row, so a change to the caller's row alone would be lost
  // when the order is used next.
  for (TOrderPriceType& kept : order.tOrderPriceTypes) {
    if (kept.id == row.id) kept = row;
  }
}

std::optional<QString> PaymentRows::cardBrand(const std::optional<Json>& data) {
  if (!data || !data->is_object()) return std::nullopt;
  try {
    // A terminal that names no card leaves the column empty, as the back
    // office does, rather than an empty name the reports would list.
    std::optional<QString> brand = PaymentDataSaleInfo::fromJson(*data).brand;
    if (brand && brand->trimmed().isEmpty()) return std::nullopt;
    return brand;
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}
