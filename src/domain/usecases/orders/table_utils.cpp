#include "domain/usecases/orders/table_utils.h"

#include <QSet>

#include <algorithm>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/errors/logged.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/order/order_rows.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

const QString kTableUtilsClass = QStringLiteral("TableUtils");
const QString kTableCenterSeat = QStringLiteral("center");
const QString kTableUtilsNow = QStringLiteral("now()");

// Every line with its modifiers, whether they hang inside it or follow as
// entries of their own.
template <typename Fn>
void eachLine(std::vector<TOrder>& lines, Fn fn) {
  for (TOrder& line : lines) {
    fn(line);
    eachLine(line.modifiers, fn);
  }
}

template <typename Fn>
void eachLine(const std::vector<TOrder>& lines, Fn fn) {
  for (const TOrder& line : lines) {
    fn(line);
    eachLine(line.modifiers, fn);
  }
}

// Seat `label` moved `by` seats on; "center" stays.
QString shifted(const QString& label, int by) {
  if (label == kTableCenterSeat) return label;
  bool ok = false;
  const int seat = label.toInt(&ok);
  if (!ok) {
    throw RuntimeException(QStringLiteral("Invalid seat number: \"%1\"").arg(label), kTableUtilsClass,
                           QStringLiteral("renumber"));
  }
  return QString::number(seat + by);
}

void shiftSeats(std::vector<TOrder>& lines, int by) {
  eachLine(lines, [by](TOrder& line) { line.label = shifted(line.label, by); });
}

void labelAll(std::vector<TOrder>& lines, const QString& label) {
  eachLine(lines, [&](TOrder& line) { line.label = label; });
}

QStringList labelsOf(const std::vector<TOrder>& lines) {
  QStringList labels;
  eachLine(lines, [&](const TOrder& line) {
    if (!labels.contains(line.label)) labels << line.label;
  });
  return labels;
}

// The source's line as a line of the target.
TOrder adopted(const TOrder& line, const QString& targetId) {
  TOrder::CopyArgs args;
  args.orderId = targetId;
  TOrder copy = TOrder::copy(line, args);
  copy.dt = kTableUtilsNow;
  copy.orderid = targetId;
  for (TOrderTax& tax : copy.t_order_tax) tax.d_order_id = targetId;
  if (copy.t_order_cookingtime) {
    for (TOrderCookingTime& cooking : *copy.t_order_cookingtime) cooking.d_order_id = targetId;
  }
  std::vector<TOrder> modifiers;
  for (const TOrder& modifier : copy.modifiers) modifiers.push_back(adopted(modifier, targetId));
  copy.modifiers = std::move(modifiers);
  return copy;
}

// The tax rows the target now carries, on its lines or on itself.
QSet<QString> taxIdsOf(const AOrder& order) {
  QSet<QString> ids;
  for (const TOrderTax& row : order.tOrderTaxes) ids.insert(row.id);
  eachLine(order.tOrders, [&](const TOrder& line) {
    for (const TOrderTax& tax : line.t_order_tax) ids.insert(tax.id);
  });
  return ids;
}

QCoro::Task<> logMergeFailure(QString message) {
  const QString method = QStringLiteral("compareOrders");
  co_await ExceptionUtils::logRuntime(std::make_exception_ptr(RuntimeException(message, kTableUtilsClass, method)), QString(),
                                      kTableUtilsClass, method);
}

}  // namespace

TableUtils::TableUtils(Services services) : s_(std::move(services)) {}

int TableUtils::highestSeat(const std::vector<TOrder>& lines, int start) {
  int highest = start;
  eachLine(lines, [&](const TOrder& line) {
    bool ok = false;
    const int seat = line.label.toInt(&ok);
    if (ok) highest = std::max(highest, seat);
  });
  return highest;
}

std::vector<TOrder> TableUtils::movedLines(std::vector<TOrder> moved, const std::vector<TOrder>& target) {
  const QStringList targetLabels = labelsOf(target);
  const int m = highestSeat(target, 0);
  if (targetLabels.size() == 1 && labelsOf(moved).size() > 1) {
    // The target's one seat makes way for the moved seats; its lines change
    // too, so they go back to the caller with the moved ones to be stored.
    std::vector<TOrder> targetLines = target;
    labelAll(targetLines, kTableCenterSeat);
    moved.insert(moved.end(), targetLines.begin(), targetLines.end());
    return moved;
  }
  shiftSeats(moved, m);
  return moved;
}

QCoro::Task<std::optional<std::vector<TOrder>>> TableUtils::moveTOrders(std::vector<TOrder> moved, AOrder target) {
  const bool allowed = co_await s_.rights->allows(ApplicationRights::posOrderMoveItems);
  if (!allowed) co_return std::nullopt;
  std::vector<TOrder> lines = movedLines(std::move(moved), target.tOrders);
  co_return lines;
}

QCoro::Task<bool> TableUtils::compareOrders(AOrder source, AOrder target) {
  const bool allowed = co_await s_.rights->allows(ApplicationRights::posOrderChangeTable);
  if (!allowed) co_return false;
  const AOrder sourceBefore = source;
  const AOrder targetBefore = target;
  const QString targetId = target.dOrder.id;

  // Seats: the source's follow the target's, unless one side sits at a
  // single seat, which then becomes the shared one.
  const int t = highestSeat(target.tOrders, 1);
  const int s = highestSeat(source.tOrders, 1);
  if (t < s && t == 1) {
    labelAll(target.tOrders, kTableCenterSeat);
  } else if (t > s && s == 1) {
    labelAll(source.tOrders, kTableCenterSeat);
  } else {
    shiftSeats(source.tOrders, t);
  }

  for (const TOrder& line : source.tOrders) target.tOrders.push_back(adopted(line, targetId));
  target.dOrder.guestcount = highestSeat(target.tOrders, 1);

  target.rTableDetails.insert(target.rTableDetails.end(), source.rTableDetails.begin(), source.rTableDetails.end());
  target.tOrderPriceTypes.insert(target.tOrderPriceTypes.end(), source.tOrderPriceTypes.begin(),
                                 source.tOrderPriceTypes.end());
  for (TOrderPriceType& payment : target.tOrderPriceTypes) payment.orderid = targetId;

  std::vector<TOrder> lines = OrderRows::linesWithModifiers(target.tOrders);
  DOrder header = target.dOrder;
  OrderMath::CalcArgs args;
  args.tOrders = &lines;
  args.autogratuityDetails = OrderRows::autoGratuityChange(target.rTableDetails);
  const CalculateOrderModel model = co_await s_.orderMath->calc(header, args);
  OrderRows::mergeTaxesOnFees(model, target.tOrderTaxes);
  OrderRows::refreshAutoGratuity(model, target.tOrderTaxes);
  OrderRows::refreshPaymentFee(model, target.tOrderTaxes, s_.newId);
  target.dOrder = header;
  target.tOrders = lines;

  UpdateOrderArgs targetUpdate;
  targetUpdate.dOrder = target.dOrder;
  targetUpdate.tOrderPriceTypes = target.tOrderPriceTypes;
  targetUpdate.tOrders = target.tOrders;
  targetUpdate.tOrderDiscounts = target.tOrderDiscounts;
  targetUpdate.taxMaps = OrderRows::wireForm(target.tOrderTaxes);
  const std::optional<AOrder> storedTarget = co_await s_.updateRemoteOrder->handle(std::move(targetUpdate));
  if (!storedTarget) {
    co_await logMergeFailure(QStringLiteral("The merged order was not stored"));
    co_return false;
  }

  DOrder closed = source.dOrder;
  closed.closed = QStringLiteral("-1");
  closed.dtclose = kTableUtilsNow;
  closed.discountpercent = 0;
  closed.discountamount = 0;
  closed.feeSum = 0;
  closed.includedTaxes.clear();
  closed.subtotal = 0;
  std::vector<TOrder> none;
  OrderMath::CalcArgs closing;
  closing.tOrders = &none;
  co_await s_.orderMath->calc(closed, closing);

  // Only the rows the source still owns are zeroed: its lines' rows went to
  // the target with the lines, and the target's rows keep what was stored.
  const QSet<QString> moved = taxIdsOf(target);
  std::vector<TOrderTax> sourceTaxes;
  for (TOrderTax row : source.tOrderTaxes) {
    if (moved.contains(row.id)) continue;
    row.fee_amount = 0;
    row.tax_amount = 0;
    sourceTaxes.push_back(std::move(row));
  }
  // The payments went to the target above; sending them with the source
  // again would take them back.
  UpdateOrderArgs sourceUpdate;
  sourceUpdate.dOrder = closed;
  sourceUpdate.tOrders = std::vector<TOrder>{};
  sourceUpdate.taxMaps = OrderRows::wireForm(sourceTaxes);
  const std::optional<AOrder> storedSource = co_await s_.updateRemoteOrder->handle(std::move(sourceUpdate));
  if (storedSource) co_return true;

  co_await logMergeFailure(QStringLiteral("The merged-away order was not closed"));
  std::vector<TOrderTax> added;
  const QSet<QString> before = taxIdsOf(targetBefore);
  for (TOrderTax row : target.tOrderTaxes) {
    if (before.contains(row.id)) continue;
    row.mark_deleted = QStringLiteral("1");
    added.push_back(std::move(row));
  }
  co_await restoreTarget(sourceBefore, targetBefore, added);
  co_return false;
}

QCoro::Task<> TableUtils::restoreTarget(const AOrder& source, const AOrder& target,
                                        const std::vector<TOrderTax>& added) {
  // The target's header, lines and rows as they were, the rows the merge
  // added marked deleted; then the source's lines and payments, which the
  // server files under the order of the request, given back to the source.
  UpdateOrderArgs update;
  update.dOrder = target.dOrder;
  update.tOrders = target.tOrders;
  update.tOrderPriceTypes = target.tOrderPriceTypes;
  update.tOrderDiscounts = target.tOrderDiscounts;
  std::vector<TOrderTax> taxes = target.tOrderTaxes;
  taxes.insert(taxes.end(), added.begin(), added.end());
  update.taxMaps = OrderRows::wireForm(taxes);
  const std::optional<AOrder> restored = co_await s_.updateRemoteOrder->handle(std::move(update));

  UpdateOrderArgs back;
  back.dOrder = source.dOrder;
  back.tOrders = source.tOrders;
  back.tOrderPriceTypes = source.tOrderPriceTypes;
  std::optional<AOrder> returned;
  if (restored) returned = co_await s_.updateRemoteOrder->handle(std::move(back));
  if (restored && returned) co_return;
  co_await logMergeFailure(QStringLiteral("The merged order could not be put back"));
}
