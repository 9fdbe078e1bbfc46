/*
 * Decides the questions of a tax exemption without storing anything: whether payments forbid it,
 * how its reason is built, which audit row is the live one, which request an edit or removal needs
 * and which order-level rows are reversed. The functions keep no state and work on their arguments
 * alone, so the order's screens and engines can share them.
 */
#include "domain/order/tax_exempt_policy.h"

#include "core/json/json.h"
#include "core/money/decimal_extension.h"

namespace {

const QString kTaxExemptKey = QStringLiteral("tax_exempt");
const QString kTaxExemptRowLive = QStringLiteral("0");
const QString kTaxExemptRowDeleted = QStringLiteral("1");
const QString kTaxExemptOrderLevel = QStringLiteral("0");

// Gives an empty reason when key_value is not a JSON object or has no "reason", so a live row with
// unreadable content still counts as an exemption.
QString taxExemptReasonIn(const RTableDetail& row) {
  const Json value = json::parseOrNull(row.key_value);
  return value.is_object() && value.contains("reason") ? json::textForm(value["reason"]) : QString();
}

}  // namespace

namespace TaxExemptPolicy {

const ApplicationRightModel& right() { return ApplicationRights::posOrderTaxExempt; }

bool refusedForPayments(const std::vector<TOrderPriceType>& payments) {
  double paid = 0;
  // The comparison with exact zero needs the total corrected after each addition: in plain doubles
  // 0.1 + 0.2 - 0.3 does not come to 0. A payment without a sum adds 0.
  for (const TOrderPriceType& row : payments) paid = DecimalExtension::correct(paid + row.sum.value_or(0));
  return paid != 0;
}

std::optional<QString> reason(Asks asks, const QString& id, const QString& name) {
  const QString number = id.trimmed();
  if (number.isEmpty()) return std::nullopt;
  // The name is not looked at here, so a blank one does not matter when the number alone is asked
  // for.
  if (asks == Asks::id) return number;
  const QString customer = name.trimmed();
  if (customer.isEmpty()) return std::nullopt;
  return number + QLatin1Char(' ') + customer;
}

std::optional<Exemption> live(const std::vector<RTableDetail>& details) {
  std::optional<Exemption> found;
  for (const RTableDetail& row : details) {
    if (row.key_name != kTaxExemptKey || row.mark_deleted != kTaxExemptRowLive) continue;
    // Each match replaces the one before, so the last live row in the list wins; the list must
    // therefore run from oldest to newest.
    found = Exemption{row, taxExemptReasonIn(row)};
  }
  return found;
}

OrderReasonCreateRTableDetail applied(const QString& orderId, const QString& reason) {
  return OrderReasonCreateRTableDetail{.type = RTableDetailType::taxExempt, .rowId = orderId, .reason = reason};
}

std::optional<OrderReasonCreateRTableDetail> edited(const QString& orderId, const QString& reason,
                                                    const QString& liveRowId) {
  if (liveRowId.isEmpty()) return std::nullopt;
  return OrderReasonCreateRTableDetail{.type = RTableDetailType::updateTaxExempt,
                                       .rowId = orderId,
                                       .reason = reason,
                                       .rTableDetailsId = liveRowId};
}

// The reason is a fixed text, and rTableDetailsId names the row that ends.
std::optional<OrderReasonCreateRTableDetail> removed(const QString& orderId, const QString& liveRowId) {
  if (liveRowId.isEmpty()) return std::nullopt;
  return OrderReasonCreateRTableDetail{.type = RTableDetailType::removeTaxExempt,
                                       .rowId = orderId,
                                       .reason = QStringLiteral("Remove tax exempt"),
                                       .rTableDetailsId = liveRowId};
}

bool exemptsOrderRow(const TOrderTax& row, const std::optional<QString>& gratuityTypeId,
                     const QString& feeTypeId) {
  // A deleted row counts for nothing, so it has nothing to reverse.
  if (row.t_order_id != kTaxExemptOrderLevel || row.mark_deleted == kTaxExemptRowDeleted) return false;
  // With gratuity type "4" and fee type "9", rows of those types stay and a live row of type "5"
  // is exempted. An empty fee id must not be compared, or a row with an empty tax_id would be
  // taken for the fee.
  if (gratuityTypeId && row.tax_id == *gratuityTypeId) return false;
  return feeTypeId.isEmpty() || row.tax_id != feeTypeId;
}

}  // namespace TaxExemptPolicy
