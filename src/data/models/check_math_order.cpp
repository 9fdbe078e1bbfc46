/*
 * Gathers an order's header, lines, payments and taxes as JSON into one MathOrderCheck and passes
 * it to the shared SystemDataChecker. checkStored starts from a whole order: it works out the tax
 * exemption and the custom gratuity from the detail rows, then calls check with them. No result
 * comes back to the caller.
 */
#include "data/models/check_math_order.h"

#include "core/checks/system_data_checker.h"

namespace {

// An empty mark and the word "null" count as live along with "0"; "null" is also the text
// ColumnRow gives a NULL column.
bool isLive(const QString& markDeleted) {
  return markDeleted == QLatin1String("0") || markDeleted.isEmpty() || markDeleted == QLatin1String("null");
}

}  // namespace

void CheckMathOrder::check(const DOrder& dOrder, const std::vector<TOrder>& tOrders,
                           const std::vector<TOrderPriceType>& tOrderPriceTypes, const std::vector<TOrderTax>& taxes,
                           const QString& reply, bool isTaxExempt,
                           const std::optional<RTableDetail>& isCustomAutoGratuity, bool isTemp) {
  // A parentid such as "57" marks a refund and ends the call before anything is copied or
  // converted.
  if (!dOrder.parentid.isEmpty() && dOrder.parentid != QLatin1String("0")) return;
  MathOrderCheck check;
  DOrder header = DOrder::copy(dOrder);
  // Set after the copy, so the header carries this order's own service fee sum whatever
  // DOrder::copy puts there.
  header.serviceFeeSum = dOrder.serviceFeeSum;
  check.header = header.toJson(true);
  check.lines = Json::array();
  // A line with no id yet is written by toJson, the others by toJsonWithID.
  for (const TOrder& line : tOrders) check.lines.push_back(line.id.isEmpty() ? line.toJson() : line.toJsonWithID());
  check.payments = Json::array();
  for (const TOrderPriceType& payment : tOrderPriceTypes) check.payments.push_back(payment.toJsonWithoutID());
  check.taxes = Json::array();
  for (const TOrderTax& tax : taxes) check.taxes.push_back(tax.toJsonWithID());
  check.reply = reply;
  check.isTaxExempt = isTaxExempt;
  if (isCustomAutoGratuity) check.customAutoGratuity = isCustomAutoGratuity->toJson();
  check.isTemp = isTemp;
  SystemDataChecker::instance().checkMathOrder(check);
}

void CheckMathOrder::checkStored(const AOrder& order, const Json& replyBody) {
  check(order.dOrder, order.tOrders, order.tOrderPriceTypes, order.tOrderTaxes, json::qs(replyBody.dump(4)),
        isTaxExempt(order.rTableDetails), customAutoGratuity(order.rTableDetails));
}

bool CheckMathOrder::isTaxExempt(const std::vector<RTableDetail>& details) {
  for (auto it = details.rbegin(); it != details.rend(); ++it) {
    // Walking from the end makes the last row decide: marks "0" then "1" give false. Only an exact
    // "0" exempts, so an empty mark, which isLive accepts, gives false here.
    if (it->key_name == QLatin1String("tax_exempt")) return it->mark_deleted == QLatin1String("0");
  }
  return false;
}

std::optional<RTableDetail> CheckMathOrder::customAutoGratuity(const std::vector<RTableDetail>& details) {
  for (const RTableDetail& detail : details) {
    if (detail.key_name == QLatin1String("change_autogratuity_tax") && isLive(detail.mark_deleted)) return detail;
  }
  return std::nullopt;
}
