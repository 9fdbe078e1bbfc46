/*
 * Exempts an order from tax, ends the exemption or changes its reason, and stores the result.
 * Exempting and ending share one path: group the lines with their modifiers, set the deletion mark
 * on their taxes, recalculate, refresh the order-level rows from the model, write the audit row,
 * then send the order. Exempting does not mark the order-level taxes but offsets them with
 * negative copies; ending finds those copies by sign and type and marks them deleted. The caller's
 * orderTaxes is worked on by reference, so it must outlive the awaited task.
 */
#include "domain/order/tax_exempt_operations_impl.h"

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rows.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

const QString kTaxExemptClass = QStringLiteral("TaxExemptOperationsUseCase");
const QString kTaxExemptLive = QStringLiteral("0");
const QString kTaxExemptDeleted = QStringLiteral("1");

// Serves both directions: "1" takes the line taxes out of the calculation, "0" brings them back.
// It reaches the modifiers held inside a line, one level deep.
void markLineTaxes(std::vector<TOrder>& lines, const QString& mark) {
  for (TOrder& line : lines) {
    for (TOrderTax& tax : line.t_order_tax) tax.mark_deleted = mark;
    for (TOrder& modifier : line.modifiers) {
      for (TOrderTax& tax : modifier.t_order_tax) tax.mark_deleted = mark;
    }
  }
}

// The server lists the lines' own rows with the order's; only the order's
// own rows are reversed and sent here, the lines carry theirs.
bool isOrderLevel(const TOrderTax& row) {
  // The "0" is compared here as a line id, not as a deletion mark; both happen to use the same
  // text.
  return row.t_order_id == kTaxExemptLive;
}

// Rows marked deleted are kept in the result, so a withdrawn negative copy is sent together with
// its new mark.
std::vector<Json> orderLevelRows(const std::vector<TOrderTax>& rows) {
  std::vector<Json> maps;
  for (const TOrderTax& row : rows) {
    if (isOrderLevel(row)) maps.push_back(row.toJsonWithID());
  }
  return maps;
}

// Neither amount may be above zero and at least one must be below it: tax -2 with fee 0 is
// negative, 0 with 0 is not, and -2 with 1 is not.
bool isNegative(const TOrderTax& row) {
  return row.tax_amount <= 0 && row.fee_amount <= 0 && (row.tax_amount < 0 || row.fee_amount < 0);
}

// A negative copy made by an exemption: live, negative, beside a live row of
// the same type that it reverses.
bool isReversal(const TOrderTax& row, const std::vector<TOrderTax>& rows) {
  if (!isOrderLevel(row) || row.mark_deleted != kTaxExemptLive || !isNegative(row)) return false;
  return std::any_of(rows.begin(), rows.end(), [&](const TOrderTax& other) {
    // The pair is matched by type and line id, not by amount. With live rows of +5 and -5 of one
    // type, the -5 row is the reversal; a negative row without such a partner is not one and keeps
    // its mark.
    return &other != &row && other.mark_deleted == kTaxExemptLive && !isNegative(other) &&
           other.tax_id == row.tax_id && other.src_tax_fee_id == row.src_tax_fee_id &&
           other.t_order_id == row.t_order_id;
  });
}

}  // namespace

// Changes the caller's lines through the pointers, which must not be null and must stay valid
// until the task is done. The order-level rows are left untouched.
QCoro::Task<> TaxExemptOperationsImpl::applyTaxExempt(std::vector<TOrder*> lines, std::vector<TOrderTax>&) {
  std::exception_ptr error;
  try {
    auto exempt = [](TOrder& line) {
      for (TOrderTax& tax : line.t_order_tax) tax.mark_deleted = kTaxExemptDeleted;
    };
    for (TOrder* line : lines) {
      exempt(*line);
      for (TOrder& modifier : line->modifiers) exempt(modifier);
    }
  } catch (...) {
    // A handler cannot co_await, so the exception is carried out of it and logged below; lines
    // marked before the failure stay marked.
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kTaxExemptClass,
                                        QStringLiteral("taxExemptWithoutDOrderUpdate"));
  }
}

// No value means there is no auto-gratuity type. It then equals no row's tax_id, so no row is
// treated as gratuity.
QCoro::Task<std::optional<QString>> TaxExemptOperationsImpl::autoGratuityTypeId() {
  const std::optional<SNDSType> type = co_await d_.autoGratuityOperations->getAutoGratuity();
  co_return type ? std::optional<QString>(type->id) : std::nullopt;
}

// Reads the fee's type id from the first entry of a JSON list held in the setting; later entries
// are ignored. For `[{"taxesandfeesid": 12}]` the result is the text form of 12. A blank setting,
// text that is not a list, an empty list or a null id gives an empty string, which
// exemptsOrderRow() takes as no payment fee.
QCoro::Task<QString> TaxExemptOperationsImpl::paymentFeeTypeId() {
  const QString text =
      co_await d_.getLocalSettings->getSettingByName(QStringLiteral("checkout.taxesandfees"));
  if (text.isEmpty()) co_return QString();
  const Json list = json::parseOrNull(text);
  if (!list.is_array() || list.empty() || !list.front().is_object()) co_return QString();
  const Json& first = list.front();
  if (!first.contains("taxesandfeesid") || first["taxesandfeesid"].is_null()) co_return QString();
  co_return json::textForm(first["taxesandfeesid"]);
}

QCoro::Task<> TaxExemptOperationsImpl::record(OrderReasonCreateRTableDetail request) {
  co_await d_.reasons->createRTableRecord(std::move(request));
}

QCoro::Task<> TaxExemptOperationsImpl::store(const DOrder& header, std::vector<TOrder> lines,
                                             std::vector<Json> taxes,
                                             const std::optional<RTableDetail>& changeRow) {
  UpdateOrderArgs args;
  args.dOrder = header;
  args.tOrders = std::move(lines);
  args.taxMaps = std::move(taxes);
  // Set to an empty list even when there is no change row, so the argument holds a value either
  // way.
  args.rTableDetails = std::vector<Json>{};
  if (changeRow) args.rTableDetails->push_back(changeRow->toJson());
  co_await d_.updateRemoteOrder->handle(std::move(args));
}

QCoro::Task<> TaxExemptOperationsImpl::applyTaxExemptAndUpdateDOrder(QString reason,
                                                                     std::vector<TOrder> lines, DOrder header,
                                                                     std::vector<TOrderTax>& orderTaxes,
                                                                     std::vector<RTableDetail> details) {
  // The lambda captures this coroutine's parameters by reference. They live in its frame, which
  // stays suspended until the awaited call ends, so the moves inside are valid.
  co_await logged(kTaxExemptClass, QStringLiteral("taxExemptWithDOrderUpdate"), [&]() -> QCoro::Task<> {
    co_await apply(std::move(reason), std::move(lines), std::move(header), orderTaxes, std::move(details));
  });
}

QCoro::Task<> TaxExemptOperationsImpl::apply(QString reason, std::vector<TOrder> lines, DOrder header,
                                             std::vector<TOrderTax>& orderTaxes,
                                             std::vector<RTableDetail> details) {
  // A second exemption would reverse the order-level rows twice.
  if (TaxExemptPolicy::live(details)) co_return;
  const std::optional<QString> gratuity = co_await autoGratuityTypeId();
  const QString fee = co_await paymentFeeTypeId();
  std::vector<Json> sent;
  // The copies are built before the recalculation updates orderTaxes, so each reverses the amount
  // the order carried until now: a tax of 3.50 gets a copy of -3.50 under a new id, and the two
  // add up to 0. The copies go into `sent` only, not into orderTaxes.
  for (const TOrderTax& row : orderTaxes) {
    if (!TaxExemptPolicy::exemptsOrderRow(row, gratuity, fee)) continue;
    TOrderTax reversal = TOrderTax::copy(row, d_.newId());
    reversal.tax_amount = -reversal.tax_amount;
    reversal.fee_amount = -reversal.fee_amount;
    sent.push_back(reversal.toJsonWithID());
  }
  std::vector<TOrder> grouped = OrderRows::linesWithModifiers(lines);
  markLineTaxes(grouped, kTaxExemptDeleted);
  const std::optional<RTableDetail> changeRow = OrderRows::autoGratuityChange(details);
  OrderMath::CalcArgs args;
  // args holds a pointer to grouped, so grouped must not be moved before calc() has finished;
  // store() takes it only afterwards.
  args.tOrders = &grouped;
  // Keeps taxes out of this calculation; remove() leaves the flag at its default because the taxes
  // are to count again.
  args.calcTax = false;
  args.autogratuityDetails = changeRow;
  const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
  OrderRows::mergeTaxesOnFees(model, orderTaxes);
  OrderRows::refreshAutoGratuity(model, orderTaxes);
  OrderRows::refreshPaymentFee(model, orderTaxes, d_.newId);
  const QString paymentFee = header.taxesandfeesid.value_or(QString());
  // The gratuity and the payment fee were not reversed above, so their refreshed rows are sent
  // instead. The deletion mark is not tested here: a matching row marked deleted is sent too. The
  // fee id comes from the order header here, while the reversal loop took it from the setting.
  for (const TOrderTax& row : orderTaxes) {
    if (row.tax_id == gratuity || (!paymentFee.isEmpty() && row.tax_id == paymentFee)) {
      sent.push_back(row.toJsonWithID());
    }
  }
  // Named first: a braced temporary handed to a coroutine does not survive g++ 12.
  OrderReasonCreateRTableDetail request = TaxExemptPolicy::applied(header.id, reason);
  // The audit row is awaited before the order is sent; if writing it throws, store() is not
  // reached.
  co_await record(std::move(request));
  co_await store(header, std::move(grouped), std::move(sent), changeRow);
}

QCoro::Task<> TaxExemptOperationsImpl::removeTaxExemptForDOrder(std::vector<TOrder> lines, DOrder header,
                                                                std::vector<TOrderTax>& orderTaxes,
                                                                QString rTableDetailsId,
                                                                std::vector<RTableDetail> details) {
  co_await logged(kTaxExemptClass, QStringLiteral("RemoveTaxExemptForDOrder"), [&]() -> QCoro::Task<> {
    co_await remove(std::move(lines), std::move(header), orderTaxes, std::move(rTableDetailsId),
                    std::move(details));
  });
}

QCoro::Task<> TaxExemptOperationsImpl::remove(std::vector<TOrder> lines, DOrder header,
                                              std::vector<TOrderTax>& orderTaxes, QString rTableDetailsId,
                                              std::vector<RTableDetail> details) {
  // Without the live row there is no exemption to end: the order is left as it is.
  std::optional<OrderReasonCreateRTableDetail> request = TaxExemptPolicy::removed(header.id, rTableDetailsId);
  if (!request) co_return;
  std::vector<TOrder> grouped = OrderRows::linesWithModifiers(lines);
  // Must come before calc(), which is given these lines and is meant to count their taxes again.
  markLineTaxes(grouped, kTaxExemptLive);
  const std::optional<RTableDetail> changeRow = OrderRows::autoGratuityChange(details);
  OrderMath::CalcArgs args;
  args.tOrders = &grouped;
  args.autogratuityDetails = changeRow;
  const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
  // The negative copies withdrawn, the order-level rows count again.
  std::vector<bool> reversal(orderTaxes.size());
  // The copies are withdrawn before the merge and refresh steps below, so those work on rows where
  // the original taxes stand without their offsets. A +3.50 row with its -3.50 copy counts as 3.50
  // again once the copy is marked "1".
  for (size_t i = 0; i < orderTaxes.size(); ++i) reversal[i] = isReversal(orderTaxes[i], orderTaxes);
  for (size_t i = 0; i < orderTaxes.size(); ++i) {
    if (reversal[i]) orderTaxes[i].mark_deleted = kTaxExemptDeleted;
  }
  OrderRows::mergeTaxesOnFees(model, orderTaxes);
  OrderRows::refreshAutoGratuity(model, orderTaxes);
  // The fee grows with the taxes back: its row is replaced, not doubled.
  OrderRows::refreshPaymentFee(model, orderTaxes, d_.newId);
  co_await record(std::move(*request));
  // Unlike apply(), which sends new copies and the gratuity and fee rows, this sends the full set
  // of order-level rows, since the marks of several may have changed.
  co_await store(header, std::move(grouped), orderLevelRows(orderTaxes), changeRow);
}

// Writes the audit row and nothing else, with no recalculation and no store(). An empty
// rTableDetailsId gives no request, and the call ends without writing.
QCoro::Task<> TaxExemptOperationsImpl::updateTaxExemptForDOrder(QString orderId, QString reason,
                                                                QString rTableDetailsId) {
  co_await logged(kTaxExemptClass, QStringLiteral("UpdateTaxExemptForDOrder"), [&]() -> QCoro::Task<> {
    std::optional<OrderReasonCreateRTableDetail> request =
        TaxExemptPolicy::edited(orderId, reason, rTableDetailsId);
    if (!request) co_return;
    co_await record(std::move(*request));
  });
}
