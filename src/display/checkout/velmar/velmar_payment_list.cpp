/*
 * Builds the display rows for the payments on a check, each with the amount left after its refunds
 * and the actions still open on it. Every shown payment is matched against all the others to find
 * the rows that name it as parent. That net amount and the employee's view flags then decide on
 * void, refund and tip entry, and a menu appears only if one of these remains.
 */
#include "display/checkout/velmar/velmar_payment_list.h"

#include <exception>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/models/payment_data_sale_info.h"
#include "domain/checkout/checkout_shown.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/rights/application_rights.h"

namespace {

bool velmarHasTipRecord(const TOrderPriceType& payment) { return payment.tipRecord() != QLatin1String("0"); }

// A payment without a type id, or with one the state does not list, is named "Card".
QString velmarPaymentTypeName(const NewOrderCheckoutState& state, const TOrderPriceType& payment) {
  for (const STypesPayment& type : state.payments) {
    if (payment.pricetypeid && type.id == *payment.pricetypeid) return type.name;
  }
  return QStringLiteral("Card");
}

}  // namespace

namespace VelmarPaymentList {

// Blank text, JSON that is not an object and a parsing exception all give an empty tail, so one
// bad record does not stop the list. "123456" gives "3456", and "123" stays whole.
QString cardTail(const std::optional<QString>& paymentData) {
  if (!paymentData || paymentData->trimmed().isEmpty()) return QString();
  std::optional<QString> number;
  try {
    const Json data = json::parseOrNull(*paymentData);
    if (!data.is_object()) return QString();
    number = PaymentDataSaleInfo::fromJson(data).cardNumber;
  } catch (const std::exception&) {
    return QString();
  }
  if (!number) return QString();
  return number->size() > 4 ? number->right(4) : *number;
}

const ApplicationRightModel& tipRight(const TOrderPriceType& payment) {
  return velmarHasTipRecord(payment) ? ApplicationRights::posOrderAllowChangeTips : ApplicationRights::posOrderAdjustTips;
}

std::vector<Entry> entries(const NewOrderCheckoutState& state) {
  const std::vector<CheckoutShown::ShownPayment> shown = CheckoutShown::tOrderPriceTypesToShow(state);
  std::vector<Entry> list;
  list.reserve(shown.size());
  for (const CheckoutShown::ShownPayment& each : shown) {
    const TOrderPriceType& payment = each.row;
    Entry entry;
    entry.payment = payment;
    const double sum = payment.sum.value_or(0);
    entry.net = sum;
    const QString id = payment.id.value_or(QString());
    // Refunds carry negative sums, so adding them lowers the net: 50 with a refund of -20 leaves
    // 30. A parent id of "0" means no parent, and a payment without an id collects nothing.
    for (const CheckoutShown::ShownPayment& other : shown) {
      const QString parent = other.row.parentid.value_or(QStringLiteral("0"));
      if (!id.isEmpty() && parent != QLatin1String("0") && parent == id) entry.net += other.row.sum.value_or(0);
    }
    VelmarPaymentRow& row = entry.row;
    row.typeName = velmarPaymentTypeName(state, payment);
    row.cardTail = cardTail(payment.payment_data);
    row.amountText = DecimalExtension::correctWithMark(sum);
    const double tip = payment.tip_amount.value_or(0);
    if (tip > 0) row.tipText = DecimalExtension::correctWithMark(tip);
    row.negative = sum <= 0;
    row.voided = each.cancelled;
    // A fully refunded payment nets 0 and keeps every action off, although its row still shows the
    // original sum.
    if (entry.net > 0) {
      row.canVoid = ApplicationRights::posOrderVoidPayment.view;
      row.canRefund = ApplicationRights::posOrderRefundPayment.view;
      // Without the empty check, an unset slip id would match a payment whose type id is an empty
      // string.
      const bool cardType = !state.slipId.isEmpty() && payment.pricetypeid == state.slipId;
      if (state.isTipUse && cardType && tipRight(payment).view) {
        // The caption follows the same tip record test as tipRight(), so the wording and the right
        // checked stay in step.
        row.tipEntry = AppLocalizations::instance().text(velmarHasTipRecord(payment) ? u"orderListButtonsChangeTips"
                                                                                      : u"orderListButtonsAdjust");
      }
    }
    row.hasMenu = !row.voided && !row.negative && (row.canVoid || row.canRefund || !row.tipEntry.isEmpty());
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace VelmarPaymentList
