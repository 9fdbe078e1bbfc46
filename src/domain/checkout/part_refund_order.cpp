#include "domain/checkout/part_refund_order.h"

#include <algorithm>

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
    const double price = line.price;
    line.orderid = refundId;
    line.quantity = count;
    line.sum = line.salesum = price * count;
    line.price = -price;
    line.refuse_id = lineId;
    total += price * count;
    const double perUnit = source->quantity != 0 ? count / source->quantity : 0;
    for (const TOrder& sold : order.tOrders) {
      if (sold.parentid != lineId || sold.quantity <= 0) continue;
      TOrder::CopyArgs modifierArgs;
      modifierArgs.newId = newId();
      modifierArgs.modifiers = std::vector<TOrder>{};
      TOrder modifier = TOrder::copy(sold, modifierArgs);
      const double modifierPrice = modifier.price;
      modifier.orderid = refundId;
      modifier.parentid = line.id;
      modifier.quantity = sold.quantity * perUnit;
      modifier.sum = modifier.salesum = modifierPrice * modifier.quantity;
      modifier.price = -modifierPrice;
      modifier.refuse_id = sold.id;
      total += modifierPrice * modifier.quantity;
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
  return refund;
}
