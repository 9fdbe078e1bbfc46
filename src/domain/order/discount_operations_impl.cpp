#include "domain/order/discount_operations_impl.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/errors/logged.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rows.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

const QString kOpsClass = QStringLiteral("DiscountOperations");
const QString kLive = QStringLiteral("0");
const QString kDeleted = QStringLiteral("1");
const QString kNow = QStringLiteral("now()");
const QString kCashDiscountId = QStringLiteral("-1");

// The order's own discount row. The cash discounts that cash payments took
// are order-level rows too (discount "-1"), one per payment: they are the
// payments' record and never the row a new order discount rewrites.
bool isOwnOrderRow(const TOrderDiscounts& row) {
  return row.t_order_id == kLive && row.discount_id != kCashDiscountId;
}

QString lineDiscountId(const TOrder& line) {
  if (!line.discountid || line.discountid->isEmpty()) return QStringLiteral("0");
  return *line.discountid;
}

bool takesRow(const TOrder& line) {
  return line.isSelected && (line.quantity > 0 || std::isnan(line.quantity));
}

void clearComponents(TOrder& line) {
  line.discountpercent = 0;
  line.discountamount = 0;
}

// A line's row travels twice in an update: inside the line and in the
// order's list. Both copies must say the same, or the later one undoes the
// earlier: `lineWins` gives the line's copy to the order's list; otherwise a
// deletion in either list holds for both.
void alignLineRows(std::vector<TOrderDiscounts>& orderRows, std::vector<TOrder>& lines, bool lineWins) {
  auto align = [&](TOrder& line) {
    if (!line.t_order_discount) return;
    for (TOrderDiscounts& own : *line.t_order_discount) {
      for (TOrderDiscounts& listed : orderRows) {
        if (listed.id != own.id) continue;
        if (lineWins) {
          listed = own;
        } else if (listed.mark_deleted == kDeleted || own.mark_deleted == kDeleted) {
          listed.mark_deleted = kDeleted;
          own.mark_deleted = kDeleted;
        }
      }
    }
  };
  for (TOrder& line : lines) {
    align(line);
    for (TOrder& modifier : line.modifiers) align(modifier);
  }
}

UpdateOrderArgs storeArgs(const DOrder& header, std::vector<TOrder> lines, std::vector<TOrderDiscounts> rows,
                          std::vector<Json> taxes) {
  UpdateOrderArgs args;
  args.dOrder = header;
  args.tOrders = std::move(lines);
  args.tOrderDiscounts = std::move(rows);
  args.taxMaps = std::move(taxes);
  return args;
}

}  // namespace

DiscountOperationsImpl::DiscountOperationsImpl(std::shared_ptr<OrderMath> orderMath,
                                               std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder,
                                               std::shared_ptr<OrderReasonsWriter> reasons,
                                               std::function<QString()> newId)
    : orderMath_(std::move(orderMath)),
      updateRemoteOrder_(std::move(updateRemoteOrder)),
      reasons_(std::move(reasons)),
      newId_(std::move(newId)) {}

TOrderDiscounts DiscountOperationsImpl::newRow(const QString& orderId, const QString& lineId, double amount,
                                               double percent, const QString& discountId,
                                               const QString& reason) {
  TOrderDiscounts row;
  row.id = newId_();
  row.parentid = kLive;
  row.isgroup = kLive;
  row.d_order_id = orderId;
  row.t_order_id = lineId;
  row.discount_amount = amount;
  row.discount_percent = percent;
  row.discount_id = discountId;
  row.comment = reason;
  row.dt = kNow;
  row.dtedit = kNow;
  row.mark_deleted = kLive;
  return row;
}

std::vector<TOrderDiscounts> DiscountOperationsImpl::applyDiscountForDOrder(
    const DOrder& calculated, const std::vector<TOrderDiscounts>& rows, const QString& reason) {
  std::vector<TOrderDiscounts> copy = rows;
  const auto own = std::find_if(copy.begin(), copy.end(), isOwnOrderRow);
  if (own == copy.end()) {
    copy.push_back(newRow(calculated.id, kLive, calculated.discountsum, calculated.discountpercent,
                          calculated.discountid, reason));
    return copy;
  }
  own->discount_amount = calculated.discountsum;
  own->discount_percent = calculated.discountpercent;
  own->discount_id = calculated.discountid;
  own->dtedit = kNow;
  own->comment = reason;
  // A removal marks the row deleted; a new discount brings it back.
  own->mark_deleted = kLive;
  return copy;
}

void DiscountOperationsImpl::applyDiscountForTOrders(const QString& orderId,
                                                     const std::vector<TOrder*>& lines,
                                                     const QString& reason) {
  for (TOrder* line : lines) {
    if (takesRow(*line)) applyDiscountForTOrder(orderId, reason, *line);
  }
}

void DiscountOperationsImpl::applyDiscountForTOrder(const QString& orderId, const QString& reason,
                                                    TOrder& line) {
  TOrderDiscounts row = newRow(orderId, line.id, line.discountSumWithModifiers, line.discountpercent,
                               lineDiscountId(line), reason);
  if (!line.t_order_discount || line.t_order_discount->empty()) {
    line.t_order_discount = std::vector<TOrderDiscounts>{std::move(row)};
    return;
  }
  std::vector<TOrderDiscounts>& own = *line.t_order_discount;
  std::erase_if(own, [](const TOrderDiscounts& r) { return r.mark_deleted == kDeleted; });
  const auto held =
      std::find_if(own.begin(), own.end(), [&](const TOrderDiscounts& r) { return r.t_order_id == line.id; });
  if (held == own.end()) {
    own.push_back(std::move(row));
    return;
  }
  held->discount_amount = row.discount_amount;
  held->discount_percent = row.discount_percent;
  held->discount_id = row.discount_id;
  held->dtedit = kNow;
  held->comment = reason;
}

void DiscountOperationsImpl::clearLineDiscounts(std::vector<TOrder>& lines, AOrder& order) {
  for (TOrder& entry : lines) {
    clearComponents(entry);
    for (TOrder& modifier : entry.modifiers) clearComponents(modifier);
    if (entry.t_order_discount) {
      for (TOrderDiscounts& row : *entry.t_order_discount) row.mark_deleted = kDeleted;
    }
    for (TOrderDiscounts& row : order.tOrderDiscounts) {
      if (row.t_order_id == entry.id) row.mark_deleted = kDeleted;
    }
    postRTableRecord(reasons_, {.type = RTableDetailType::removeItemDiscount,
                                .rowId = entry.id,
                                .reason = QStringLiteral("Remove item discount")});
  }
}

QCoro::Task<bool> DiscountOperationsImpl::remove(AOrder& order, DOrder header, std::vector<TOrder> lines,
                                                 Removal removal) {
  co_return co_await logged(kOpsClass, QStringLiteral("RemoveDiscount"), false, [&]() -> QCoro::Task<bool> {
    if (removal != Removal::lines) {
      header.discountamount = 0;
      header.discountpercent = 0;
    }
    if (removal != Removal::order) clearLineDiscounts(lines, order);
    if (removal != Removal::lines) {
      for (TOrderDiscounts& row : order.tOrderDiscounts) row.mark_deleted = kDeleted;
    }
    std::vector<TOrder> grouped = OrderRows::linesWithModifiers(lines);
    OrderMath::CalcArgs args;
    args.tOrders = &grouped;
    args.autogratuityDetails = OrderRows::autoGratuityChange(order.rTableDetails);
    const CalculateOrderModel model = co_await orderMath_->calc(header, args);
    OrderRows::alignLineTaxes(order.tOrderTaxes, grouped);
    OrderRows::mergeTaxesOnFees(model, order.tOrderTaxes);
    OrderRows::refreshAutoGratuity(model, order.tOrderTaxes);
    OrderRows::refreshPaymentFee(model, order.tOrderTaxes, newId_);
    std::vector<Json> taxes = OrderRows::wireForm(order.tOrderTaxes);
    if (removal != Removal::lines) {
      postRTableRecord(reasons_, {.type = RTableDetailType::removeOrderDiscount,
                                  .rowId = header.id,
                                  .reason = QStringLiteral("Remove order discount")});
    }
    alignLineRows(order.tOrderDiscounts, grouped, false);
    UpdateOrderArgs update = storeArgs(header, std::move(grouped), order.tOrderDiscounts, std::move(taxes));
    const std::optional<AOrder> stored = co_await updateRemoteOrder_->handle(std::move(update));
    co_return stored.has_value();
  });
}

QCoro::Task<bool> DiscountOperationsImpl::removeTOrdersDiscount(AOrder& order, DOrder header,
                                                                std::vector<TOrder> lines) {
  co_return co_await remove(order, std::move(header), std::move(lines), Removal::lines);
}

QCoro::Task<bool> DiscountOperationsImpl::removeOrderDiscount(AOrder& order, DOrder header,
                                                              std::vector<TOrder> lines) {
  co_return co_await remove(order, std::move(header), std::move(lines), Removal::order);
}

QCoro::Task<bool> DiscountOperationsImpl::removeAllDiscounts(AOrder& order, DOrder header,
                                                             std::vector<TOrder> lines) {
  co_return co_await remove(order, std::move(header), std::move(lines), Removal::all);
}

QCoro::Task<bool> DiscountOperationsImpl::applyDiscountForTOrdersAndUpdate(AOrder& order,
                                                                           CalculateOrderModel model,
                                                                           QString reason) {
  co_return co_await logged(
      kOpsClass, QStringLiteral("UpdateDiscountForTOrder"), false, [&]() -> QCoro::Task<bool> {
        std::vector<TOrderDiscounts> rows = order.tOrderDiscounts;
        std::vector<TOrder> lines =
            model.tOrders ? OrderRows::linesWithModifiers(*model.tOrders) : std::vector<TOrder>{};
        for (TOrder& line : lines) {
          if (!takesRow(line) || !line.t_order_discount) continue;
          std::vector<TOrderDiscounts>& own = *line.t_order_discount;
          const auto held = std::find_if(own.begin(), own.end(),
                                         [&](const TOrderDiscounts& r) { return r.t_order_id == line.id; });
          if (held == own.end()) {
            own.push_back(newRow(model.dOrder.id, line.id, line.discountSumWithModifiers,
                                 line.discountpercent, lineDiscountId(line), reason));
            continue;
          }
          held->discount_amount = line.discountSumWithModifiers;
          held->discount_percent = line.discountpercent;
          held->discount_id = lineDiscountId(line);
          held->dtedit = kNow;
          held->comment = reason;
          held->mark_deleted = kLive;
        }
        std::vector<Json> taxes;
        if (!order.tOrderTaxes.empty()) {
          OrderRows::alignLineTaxes(order.tOrderTaxes, lines);
          OrderRows::refreshAutoGratuity(model, order.tOrderTaxes);
          OrderRows::refreshPaymentFee(model, order.tOrderTaxes, newId_);
          taxes = OrderRows::wireForm(order.tOrderTaxes);
        }
        alignLineRows(rows, lines, true);
        // Each line discounted now is one operation of the log, as an order
        // discount is; a modifier goes with its line.
        QStringList discounted;
        for (const TOrder& line : lines) {
          if (takesRow(line) && line.parentid == kLive && line.t_order_discount) discounted << line.id;
        }
        UpdateOrderArgs args = storeArgs(model.dOrder, std::move(lines), std::move(rows), std::move(taxes));
        args.tOrderPriceTypes = std::vector<TOrderPriceType>{};
        const std::optional<AOrder> stored = co_await updateRemoteOrder_->handle(std::move(args));
        if (!stored) co_return false;
        for (const QString& lineId : discounted) {
          postRTableRecord(reasons_, {.type = RTableDetailType::discountItem, .rowId = lineId, .reason = reason});
        }
        co_return true;
      });
}

QCoro::Task<bool> DiscountOperationsImpl::applyDiscountForDOrderAndUpdate(AOrder& order, bool storeAmount,
                                                                          CalculateOrderModel model,
                                                                          QString reason) {
  co_return co_await logged(
      kOpsClass, QStringLiteral("UpdateDiscountForDOrder"), false, [&]() -> QCoro::Task<bool> {
        const DOrder& header = model.dOrder;
        std::vector<TOrderDiscounts> rows = order.tOrderDiscounts;
        const double recorded = storeAmount ? header.discountamount : header.discountsum;
        const auto own = std::find_if(rows.begin(), rows.end(), isOwnOrderRow);
        if (own == rows.end()) {
          rows.push_back(
              newRow(header.id, kLive, recorded, header.discountpercent, header.discountid, reason));
        } else {
          own->discount_amount = recorded;
          own->discount_percent = header.discountpercent;
          own->discount_id = header.discountid;
          own->dtedit = kNow;
          own->comment = reason;
          own->mark_deleted = kLive;
        }
        std::vector<TOrder> lines =
            model.tOrders ? OrderRows::linesWithModifiers(*model.tOrders) : std::vector<TOrder>{};
        // A line voided in full is sent as the server stores it, not as netted.
        QStringList emptied;
        for (const TOrder& line : lines) {
          if (line.quantity == 0 && !emptied.contains(line.id)) emptied << line.id;
        }
        for (const QString& id : emptied) {
          std::erase_if(lines, [&](const TOrder& line) { return line.id == id; });
          const auto stored = std::find_if(order.tOrders.begin(), order.tOrders.end(),
                                           [&](const TOrder& line) { return line.id == id; });
          if (stored == order.tOrders.end())
            throw std::runtime_error("Line " + id.toStdString() + " is not stored");
          lines.push_back(*stored);
        }
        OrderRows::alignLineTaxes(order.tOrderTaxes, lines);
        OrderRows::refreshAutoGratuity(model, order.tOrderTaxes);
        OrderRows::refreshPaymentFee(model, order.tOrderTaxes, newId_);
        std::vector<Json> taxes = OrderRows::wireForm(order.tOrderTaxes);
        postRTableRecord(reasons_,
                         {.type = RTableDetailType::discountOrder, .rowId = header.id, .reason = reason});
        UpdateOrderArgs args = storeArgs(header, std::move(lines), std::move(rows), std::move(taxes));
        args.tOrderPriceTypes = std::vector<TOrderPriceType>{};
        const std::optional<AOrder> stored = co_await updateRemoteOrder_->handle(std::move(args));
        co_return stored.has_value();
      });
}
