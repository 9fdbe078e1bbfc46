/*
 * Decides whether two checkout states are equal and makes the copies that carry the next effect.
 * The state's operator== compares plain fields directly; order lines, headers and stored rows are
 * first turned into JSON forms, and split checks, payment types and discounts go through
 * field-by-field helpers. An equal state is not delivered to the screen, so a value that neither a
 * JSON form nor a helper takes in can change without the screen being told. The next overloads
 * copy the whole state and replace just the listener, the error and, in one of them, the builder.
 */
#include "domain/checkout/new_order_checkout_state.h"

#include "core/json/json.h"

namespace {

// The stored form of a line and the working values the screens show; the
// selection marks are among them, so a toggled line makes a new state.
Json shownForm(const TOrder& line) {
  Json form = line.toJsonWithID();
  form["isSelected"] = line.isSelected;
  form["isOriginalPrice"] = line.isOriginalPrice;
  form["isWeight"] = line.isWeight;
  form["sumWithModifiers"] = line.sumWithModifiers;
  form["discountAmountWithModifiers"] = line.discountAmountWithModifiers;
  form["discountSumWithModifiers"] = line.discountSumWithModifiers;
  form["discountAmountCalc"] = line.discountAmountCalc;
  // Taxes are listed in line order, so the same taxes in another order make the line differ. A
  // missing name and an empty one give the same entry.
  Json taxes = Json::array();
  for (const TOrderTax& tax : line.t_order_tax) {
    taxes.push_back(Json{
        {"showTax", tax.showTax}, {"isDefault", tax.isDefault}, {"name", json::utf8(tax.name.value_or(""))}});
  }
  form["taxFlags"] = std::move(taxes);
  // Modifiers take this same form recursively, so a change in a modifier's selection or working
  // sums makes its main line differ too.
  Json modifiers = Json::array();
  for (const TOrder& modifier : line.modifiers) modifiers.push_back(shownForm(modifier));
  form["modifiers"] = std::move(modifiers);
  return form;
}

// Position matters: the same lines in another order are unequal. The size check also keeps b[i]
// within range.
bool sameLines(const std::vector<TOrder>& a, const std::vector<TOrder>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (shownForm(a[i]) != shownForm(b[i])) return false;
  }
  return true;
}

// A missing header becomes JSON null, which equals another missing header but no present one.
Json headerForm(const std::optional<DOrder>& header) {
  if (!header) return nullptr;
  // The guid is filled on a copy. With a random one stamped at each call, a header without a guid
  // would not even equal itself, and such states would always count as changed.
  DOrder copy = *header;
  if (copy.guid.isEmpty()) copy.guid = QStringLiteral("-");  // toJson would stamp a random one
  Json form = copy.toJson(true);
  // Set by hand so that a change in either sum counts, whatever toJson writes.
  form["cashDiscountSum"] = copy.cashDiscountSum;
  form["paymentFeeSum"] = copy.serviceFeeSum;
  return form;
}

// Rows differ here by what their toJson writes and by their order.
template <typename T>
Json listForm(const std::vector<T>& rows) {
  Json list = Json::array();
  for (const T& row : rows) list.push_back(row.toJson());
  return list;
}

// The lines go through shownForm, so selection and working sums count within the reference order
// as well.
Json aggregateForm(const std::optional<AOrder>& order) {
  if (!order) return nullptr;
  Json lines = Json::array();
  for (const TOrder& line : order->tOrders) lines.push_back(shownForm(line));
  Json taxes = Json::array();
  for (const TOrderTax& tax : order->tOrderTaxes) taxes.push_back(tax.toJsonWithID());
  return Json{{"d_order", headerForm(order->dOrder)},
              {"t_order", std::move(lines)},
              {"payments", listForm(order->tOrderPriceTypes)},
              {"details", listForm(order->rTableDetails)},
              {"taxes", std::move(taxes)},
              {"discounts", listForm(order->tOrderDiscounts)}};
}

// Amounts are compared exactly, with no tolerance: 10.00 against 10.01 is a change.
bool sameCheck(const SplitCheck& a, const SplitCheck& b) {
  return a.name == b.name && a.splitType == b.splitType && a.total == b.total && a.cashTotal == b.cashTotal &&
         a.cardTotal == b.cardTotal && a.priceDifference == b.priceDifference && a.subtotal == b.subtotal &&
         a.paid == b.paid && a.remaining == b.remaining && a.figures == b.figures &&
         a.checkOfLine == b.checkOfLine;
}

// A change in a field other than these three does not make the lists differ.
bool samePaymentTypes(const std::vector<STypesPayment>& a, const std::vector<STypesPayment>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].markDeleted != b[i].markDeleted) return false;
  }
  return true;
}

bool sameDiscounts(const std::vector<SDiscount>& a, const std::vector<SDiscount>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].percentvalue != b[i].percentvalue ||
        a[i].usesumdiscount != b[i].usesumdiscount || a[i].sumvalue != b[i].sumvalue) {
      return false;
    }
  }
  return true;
}

}  // namespace

// A replaced check keeps its place: putting "Check 1 of 3" again leaves it at index 0, so indexes
// such as the active check's still point to the same check.
void SplitChecks::put(SplitCheck check) {
  for (Entry& entry : checks_) {
    if (entry.first == check.name) {
      entry.second = std::move(check);
      return;
    }
  }
  // The key gets its own copy of the name, because the stored check must keep its name as well.
  QString name = check.name;
  checks_.emplace_back(std::move(name), std::move(check));
}

bool SplitChecks::operator==(const SplitChecks& other) const {
  if (checks_.size() != other.checks_.size()) return false;
  for (size_t i = 0; i < checks_.size(); ++i) {
    if (checks_[i].first != other.checks_[i].first ||
        !sameCheck(checks_[i].second, other.checks_[i].second)) {
      return false;
    }
  }
  return true;
}

// Without a new listener the copy keeps the current one, so a one-shot effect is carried again
// unless none is passed. The error is replaced in either case, which clears an old message when no
// new one is given.
NewOrderCheckoutState NewOrderCheckoutState::next(std::optional<NewOrderCheckoutListener> newListener,
                                                  std::optional<QString> error) const {
  NewOrderCheckoutState copy = *this;
  if (newListener) copy.listener = newListener;
  copy.errorMessage = std::move(error);
  return copy;
}

// Goes through the other overload without an error, so changing the builder also clears the
// message.
NewOrderCheckoutState NewOrderCheckoutState::next(NewOrderCheckoutBuilder newBuilder,
                                                  NewOrderCheckoutListener newListener) const {
  NewOrderCheckoutState copy = next(newListener);
  copy.builder = newBuilder;
  return copy;
}

// Cheap fields come first, and && stops at the first difference, so the JSON forms are built only
// when everything before them matches. A new state field must be added here too. The listener is
// compared like the rest: showError with the same message twice in a row, and nothing else
// changed, gives an equal state.
bool NewOrderCheckoutState::operator==(const NewOrderCheckoutState& o) const {
  return builder == o.builder && listener == o.listener && errorMessage == o.errorMessage &&
         totalDueSum == o.totalDueSum && totalCashSum == o.totalCashSum &&
         totalCashDisplaySum == o.totalCashDisplaySum && totalCardSum == o.totalCardSum &&
         paidSum == o.paidSum && tipsSum == o.tipsSum && taxAmount == o.taxAmount &&
         feeAmount == o.feeAmount && activeSplitCheck == o.activeSplitCheck &&
         rTableDetailsId == o.rTableDetailsId && taxExemptId == o.taxExemptId &&
         autoGratuity == o.autoGratuity && calcAutoGratuity == o.calcAutoGratuity && isTipUse == o.isTipUse &&
         cashId == o.cashId && slipId == o.slipId && tableName == o.tableName &&
         autoGratuityOrderTypes == o.autoGratuityOrderTypes && quickCash == o.quickCash &&
         includedTaxes == o.includedTaxes && includedFees == o.includedFees && employees == o.employees &&
         discountSums == o.discountSums && splitChecks == o.splitChecks &&
         checksOfLinesOrder == o.checksOfLinesOrder && checksOfLines == o.checksOfLines &&
         checksOfLinesCount == o.checksOfLinesCount &&
         samePaymentTypes(payments, o.payments) && sameDiscounts(discounts, o.discounts) &&
         sameLines(originalTOrders, o.originalTOrders) && sameLines(tOrdersToShow, o.tOrdersToShow) &&
         sameLines(itemsWithTaxes, o.itemsWithTaxes) &&
         listForm(rTableDetails) == listForm(o.rTableDetails) &&
         listForm(pricetypes) == listForm(o.pricetypes) && headerForm(dOrder) == headerForm(o.dOrder) &&
         aggregateForm(aOrderReference) == aggregateForm(o.aOrderReference);
}
