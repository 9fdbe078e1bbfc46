#include "domain/checkout/part_refund_order.h"

#include <algorithm>

#include "core/money/decimal_extension.h"

namespace {

// What the guest paid for one of the sold line: its price less its share of
// the line's and the order's discounts (the cash discount among them). A
// refund gives back that and no more.
double paidPerUnit(const TOrder& sold) {
  if (sold.quantity == 0) return sold.price;
  return (sold.sum - sold.discountsum) / sold.quantity;
}

// The refund line at the price paid: the discounts that made that price are
// in it already, so the line carries none of its own.
void refundAt(TOrder& line, double paid, double quantity) {
  line.quantity = quantity;
  line.sum = line.salesum = DecimalExtension::correct(paid * quantity);
  line.price = -paid;
  line.discountpercent = line.discountamount = line.discountsum = 0;
  line.discountAmountWithModifiers = line.discountSumWithModifiers = line.discountAmountCalc = 0;
  line.t_order_discount.reset();
}

}  // namespace

AOrder partRefundOrder(const PartRefundSelection& selection, const AOrder& order, const QString& refundId,
                       const std::function<QString()>& newId) {
  AOrder refund;
  refund.dOrder = order.dOrder;
  double total = 0;
  for (const auto& [lineId, count] : selection) {
    if (count <= 0) continue;
    const auto source = std::find_if(order.tOrders.begin(), order.tOrders.end(),
                                     [&](const TOrder& line) { return line.id == lineId; });
    // A modifier row goes with its line, never on its own.
    if (source == order.tOrders.end() || source->parentid != QStringLiteral("0")) continue;
    TOrder::CopyArgs args;
    args.newId = newId();
    args.modifiers = std::vector<TOrder>{};
    TOrder line = TOrder::copy(*source, args);
    const double price = paidPerUnit(*source);
    line.orderid = refundId;
    refundAt(line, price, count);
    line.refuse_id = lineId;
    total += line.sum;
    const double perUnit = source->quantity != 0 ? count / source->quantity : 0;
    for (const TOrder& sold : order.tOrders) {
      if (sold.parentid != lineId || sold.quantity <= 0) continue;
      TOrder::CopyArgs modifierArgs;
      modifierArgs.newId = newId();
      modifierArgs.modifiers = std::vector<TOrder>{};
      TOrder modifier = TOrder::copy(sold, modifierArgs);
      modifier.orderid = refundId;
      modifier.parentid = line.id;
      refundAt(modifier, paidPerUnit(sold), sold.quantity * perUnit);
      modifier.refuse_id = sold.id;
      total += modifier.sum;
      line.modifiers.push_back(std::move(modifier));
    }
    refund.tOrders.push_back(std::move(line));
  }
  refund.dOrder.parentid = order.dOrder.id;
  refund.dOrder.id = refundId;
  // An order of its own: the sold order's guid would make the refund a
  // resend of the sold order, which a venue server refuses and a back
  // office would write over it. Stored without one, it is given a new one.
  refund.dOrder.guid.clear();
  refund.dOrder.closed = QStringLiteral("-2");
  refund.dOrder.idout.reset();
  refund.dOrder.totalsum = total;
  refund.dOrder.subtotal = total;
  // The sold order's discounts are in the lines' prices: kept on the header
  // they would be taken off the refund a second time, and the reports would
  // count them as discounts given again.
  refund.dOrder.discountpercent = refund.dOrder.discountamount = refund.dOrder.discountsum = 0;
  refund.dOrder.cashDiscountApplied = refund.dOrder.cashDiscountGiven = 0;
  refund.dOrder.cashDiscountSum = refund.dOrder.cashDiscountPercent = 0;
  refund.dOrder.lineDiscountSum = 0;
  return refund;
}

bool isRefundOrder(const AOrder& order) {
  const QString& parent = order.dOrder.parentid;
  if (parent.isEmpty() || parent == u"0" || parent == u"null") return false;
  if (order.dOrder.closed == u"-2" || order.dOrder.totalsum < 0) return true;
  return std::any_of(order.tOrderPriceTypes.begin(), order.tOrderPriceTypes.end(),
                     [](const TOrderPriceType& p) { return p.sum.value_or(0) < 0; });
}
