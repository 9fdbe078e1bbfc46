/*
 * Voids lines or a whole order by appending cancelling copies to the line list, recalculating the
 * full list and sending the result to the server as one update. removeItems and removeDOrder share
 * that path: access check, dropModifierEntries, handleVoid, OrderMath::calc, then
 * updateRemoteOrder->send. They differ in the order-level rows, which removeItems aligns with the
 * new calculation and removeDOrder cancels one by one. With transactionVoid set, removeDOrder
 * sends nothing itself and passes the calculated order to voidTransaction. The caller's header,
 * tax rows and lines are taken by reference and changed in place.
 */
#include "domain/order/remove_operations.h"

#include <QSet>

#include <algorithm>

#include "core/errors/exceptions.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/order_rows.h"
#include "domain/order/payment_fee_rows.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

const QString kRemoveOperationsClass = QStringLiteral("RemoveOperations");

// Modifier lines stay only inside their lines: a list may also hold them as
// entries of their own.
void dropModifierEntries(std::vector<TOrder>& lines) {
  // The ids are collected in a first pass because a modifier may stand before its line: in the
  // list M, A with M nested in A, M is still dropped. Only direct modifiers of a listed line are
  // looked at.
  QSet<QString> nested;
  for (const TOrder& line : lines) {
    for (const TOrder& modifier : line.modifiers) nested.insert(modifier.id);
  }
  std::erase_if(lines, [&](const TOrder& line) { return nested.contains(line.id); });
}

// The order-level rows kept in line with a calculation: taxes charged on
// fees, the auto-gratuity and the payment fee.
void keepOrderRows(std::vector<TOrderTax>& rows, const CalculateOrderModel& model, const QString& newRowId) {
  OrderRows::mergeTaxesOnFees(model, rows);
  if (model.autoGratuityTaxId && model.autoGratuity) {
    // The row is matched by tax_id, so an order that already has one keeps that row and its id,
    // and only the fee values are rewritten.
    const auto held = std::find_if(rows.begin(), rows.end(),
                                   [&](const TOrderTax& row) { return row.tax_id == *model.autoGratuityTaxId; });
    if (held == rows.end()) {
      rows.push_back(*model.autoGratuity);
    } else if (held->fee_amount != model.autoGratuity->fee_amount) {
      held->fee_amount = model.autoGratuity->fee_amount;
      held->fee_percent = model.autoGratuity->fee_percent;
    }
  }
  OrderTaxRows::keepPaymentFee(rows, model, newRowId);
}

std::vector<Json> mapsOf(const std::vector<TOrderTax>& rows) {
  std::vector<Json> maps;
  for (const TOrderTax& row : rows) maps.push_back(row.toJsonWithID());
  return maps;
}

}  // namespace

RemoveOperations::RemoveOperations(Services services) : s_(std::move(services)) {}

QString RemoveOperations::newId() const { return s_.session->newId(); }

QCoro::Task<bool> RemoveOperations::removeItems(DOrder& header, std::vector<TOrderTax>& orderTaxes,
                                                std::vector<TOrder>& lines, QString reason,
                                                std::optional<RTableDetail> autogratuityDetails,
                                                std::function<void()> refused) {
  // The discount is checked before the access question, so the operator is not asked about a
  // removal that cannot happen. Only this refusal calls `refused`; denied access answers false
  // alone. The callback may be empty, and calling an empty std::function would throw.
  if (header.discountamount > 0) {
    if (refused) refused();
    co_return false;
  }
  if (!co_await accessAllowed(s_.dialogs, &ApplicationRights::posOrderAllowRemoveItems)) {
    co_return false;
  }
  const QString employeeId = s_.session->employeeId().value_or(QString());
  const QString wpId = s_.session->preference(QStringLiteral("wpid")).value_or(QStringLiteral("0"));
  // This must come before the audit loop, or a selected modifier listed as an entry of its own
  // would get its own audit row.
  dropModifierEntries(lines);

  // One value serves all audit rows of this call; the rows differ only in their id and the line
  // they point at.
  Json value = Json::object();
  value["reason"] = json::utf8(reason);
  value["employee_id"] = json::utf8(employeeId);
  value["wp_id"] = json::utf8(wpId);
  std::vector<Json> auditRows;
  for (const TOrder& line : lines) {
    if (!line.isSelected) continue;
    RTableDetail row;
    row.id = newId();
    row.table_name = QStringLiteral("t_order");
    row.table_row_id = line.id;
    row.key_name = QStringLiteral("remove_item");
    row.key_value = QString::fromStdString(value.dump());
    row.dtedit = QStringLiteral("now()");
    row.mark_deleted = QStringLiteral("0");
    auditRows.push_back(row.toJson());
  }

  const std::vector<TOrder> voids = NewOrderCheckoutBlocInterface::handleVoid(lines, reason, [this] { return newId(); });
  // The voids go into a copy, so `lines` stays as it was if the calculation or the store fails.
  std::vector<TOrder> all = lines;
  all.insert(all.end(), voids.begin(), voids.end());
  OrderMath::CalcArgs args;
  // calc receives a pointer, so `all` must stay alive and unmoved until the co_await below has
  // finished.
  args.tOrders = &all;
  args.autogratuityDetails = autogratuityDetails;
  // Lines and voids are calculated together, so a line of 10.00 and its cancelling copy of -10.00
  // add up to 0.
  const CalculateOrderModel model = co_await s_.orderMath->calc(header, args);
  keepOrderRows(orderTaxes, model, newId());

  UpdateOrderArgs update;
  update.dOrder = model.dOrder;
  update.tOrders = all;
  if (!orderTaxes.empty()) update.taxMaps = mapsOf(orderTaxes);
  if (!auditRows.empty()) update.rTableDetails = std::move(auditRows);
  // The audit rows travel with the store: no void without its reason, no
  // reason without its void.
  if (const Outcome<AOrder> stored = co_await s_.updateRemoteOrder->send(std::move(update)); !stored.value) {
    // Throwing here skips the assignment to `lines` and the kitchen ticket.
    throw RuntimeException(UpdateRemoteOrder::failureText(stored), kRemoveOperationsClass, QStringLiteral("removeItems"));
  }
  lines = std::move(all);
  // The ticket is optional and comes last, so the kitchen hears only of voids that were stored.
  if (s_.receiptKitchen) co_await s_.receiptKitchen->handle(header.id);
  co_return true;
}

QCoro::Task<std::vector<TOrder>> RemoveOperations::removeDOrder(DOrder& header, std::vector<TOrder>& lines,
                                                                QString reason, RemoveDOrderOptions options) {
  // Denied access throws here instead of answering false, because an empty list of voids is also a
  // valid result.
  if (!co_await accessAllowed(s_.dialogs, &ApplicationRights::posOrderAllowRemoveAllItems)) {
    throw RuntimeException(QStringLiteral("Access denied"), kRemoveOperationsClass,
                           QStringLiteral("removeDOrder"));
  }
  header.closed = options.isKiosk ? QStringLiteral("-1") : QStringLiteral("1");
  header.dtclose = QStringLiteral("now()");
  // removeItems refuses an order with a discount amount; here the discount is cleared instead,
  // before calc receives the header.
  header.discountpercent = 0;
  header.discountamount = 0;
  header.includedTaxes.clear();
  header.subtotal = 0;

  const std::optional<SNDSType> gratuity = co_await s_.autoGratuityOperations->getAutoGratuity();
  std::vector<TOrderTax> rows;
  // A gratuity row already marked deleted is zeroed and sent under its own id. Any other row is
  // cancelled by a copy with a new id and opposite amounts: a tax_amount of 1.50 gets a row of
  // -1.50. `rows` holds the copies, not the rows they cancel. `options` is a by-value parameter,
  // so the caller's rows stay unchanged.
  for (TOrderTax& row : options.dOrderTaxes) {
    if (gratuity && row.tax_id == gratuity->id && row.mark_deleted == QStringLiteral("1")) {
      row.fee_amount = 0;
      row.fee_percent = 0.0;
      rows.push_back(row);
      continue;
    }
    TOrderTax negative = row;
    negative.id = newId();
    negative.tax_amount = -row.tax_amount;
    negative.fee_amount = -row.fee_amount;
    negative.src_tax_fee_id.reset();
    rows.push_back(std::move(negative));
  }
  if (options.customGratuity) options.customGratuity->mark_deleted = QStringLiteral("1");
  dropModifierEntries(lines);

  // The voids are made from what handleByRefuseId returns, while `all` below starts from the
  // complete list.
  std::vector<TOrder> voids = NewOrderCheckoutBlocInterface::handleVoid(
      NewOrderCheckoutBlocInterface::handleByRefuseId(lines), reason, [this] { return newId(); });
  std::vector<TOrder> all = lines;
  all.insert(all.end(), voids.begin(), voids.end());
  OrderMath::CalcArgs args;
  args.tOrders = &all;
  const CalculateOrderModel model = co_await s_.orderMath->calc(header, args);

  // The same audit record serves both ways out. Each posts it only after its own step succeeded,
  // since a failed store or hand-over throws first.
  const OrderReasonCreateRTableDetail audit{RTableDetailType::removeAllItems, header.id, reason, std::nullopt};
  if (options.transactionVoid) {
    // The payments to void are read from aOrder, so this way cannot work without it.
    if (!options.aOrder) {
      throw RuntimeException(QStringLiteral("No order to void the payments of"), kRemoveOperationsClass,
                             QStringLiteral("removeDOrder"));
    }
    voidTransaction(reason, model, *options.aOrder, rows);
    postRTableRecord(s_.reasons, audit);
    co_return voids;
  }
  UpdateOrderArgs update;
  update.dOrder = model.dOrder;
  update.tOrders = all;
  if (!rows.empty()) update.taxMaps = mapsOf(rows);
  if (options.aOrder && !options.aOrder->tOrderPriceTypes.empty()) {
    update.tOrderPriceTypes = options.aOrder->tOrderPriceTypes;
  }
  // Only the gratuity's row travels with the store; the record of the removal itself is posted
  // separately afterwards.
  if (options.customGratuity) {
    update.rTableDetails.emplace();
    update.rTableDetails->push_back(options.customGratuity->toJson());
  }
  if (const Outcome<AOrder> stored = co_await s_.updateRemoteOrder->send(std::move(update)); !stored.value) {
    throw RuntimeException(UpdateRemoteOrder::failureText(stored), kRemoveOperationsClass, QStringLiteral("removeDOrder"));
  }
  postRTableRecord(s_.reasons, audit);
  // Unlike in removeItems, the voids are not added to `lines`; the caller gets them only through
  // this result.
  co_return voids;
}

void RemoveOperations::voidTransaction(const QString& reason, const CalculateOrderModel& model, const AOrder& aOrder,
                                       std::vector<TOrderTax> taxes) {
  // The order for the terminal flow is put together from two sources: header and lines come from
  // the new calculation, payments and detail rows from the order as it was handed in. Each request
  // below carries a copy of it.
  AOrder handed = AOrder::empty(model.dOrder);
  if (model.tOrders) handed.tOrders = *model.tOrders;
  handed.tOrderPriceTypes = aOrder.tOrderPriceTypes;
  handed.rTableDetails = aOrder.rTableDetails;
  handed.tOrderTaxes = std::move(taxes);

  const QString cashId = s_.session->preference(QStringLiteral("cashid")).value_or(QString());
  std::vector<OrderTerminalPayment> requests;
  // A payment without an operation_type counts as a sale; only a type that is set and differs from
  // sale is skipped.
  for (const TOrderPriceType& payment : aOrder.tOrderPriceTypes) {
    // Refunds and voids already cancel money; only sales are voided.
    if (payment.operation_type && *payment.operation_type != PriceTypeOperation::sale) continue;
    OrderTerminalPayment info;
    info.paymentTypeId = payment.pricetypeid.value_or(QString());
    info.amount = payment.sum.value_or(0);
    info.aOrderReference = handed;
    // Without the isEmpty test, a payment lacking a pricetypeid would equal an unset "cashid",
    // both being empty, and pass for cash.
    info.isCash = !cashId.isEmpty() && info.paymentTypeId == cashId;
    info.tOrderPriceTypeId = payment.id.value_or(QString());
    info.paymentData = payment.payment_data.value_or(QString());
    info.tipAmount = payment.tip_amount.value_or(0);
    info.tipId = payment.tip_id.value_or(QString());
    info.note = reason;
    info.navigateTo = NavigateTo::orderList;
    info.isVoid = true;
    info.isVoidTransaction = true;
    requests.push_back(std::move(info));
  }
  // Both checks run before the hand-over, so the flow never receives an empty list.
  if (requests.empty()) {
    throw RuntimeException(QStringLiteral("The order has no payment to void"), kRemoveOperationsClass,
                           QStringLiteral("voidTransaction"));
  }
  // The kitchen ticket may be absent, but this route may not: the flow is what stores the order,
  // so without it the void would be lost.
  if (!s_.terminalRoute) {
    throw RuntimeException(QStringLiteral("No payment terminal flow"), kRemoveOperationsClass,
                           QStringLiteral("voidTransaction"));
  }
  s_.terminalRoute->handle(std::move(requests), false);
}
