#include "domain/payment/payment_requests.h"

#include <cmath>

#include "core/money/decimal_extension.h"

bool PaymentTypeChoice::isCash(const QString& pricetypeid, const QString& typeName) const {
  if (cashBy == CashBy::name) return typeName.compare(QLatin1String("cash"), Qt::CaseInsensitive) == 0;
  return !cashId.isEmpty() && pricetypeid == cashId;
}

namespace PaymentRequests {

namespace {

QString typeOrZero(const QString& id) {
  return id.isEmpty() ? QStringLiteral("0") : id;
}

TerminalPaymentInfo requestFor(For target) {
  TerminalPaymentInfo r;
  r.aOrderReference = std::move(target.order);
  r.splitCheck = std::move(target.check);
  r.navigateTo = target.navigateTo;
  r.last = target.last;
  return r;
}

// A sale that is not cash: the card flow takes it.
TerminalPaymentInfo cardFlowSale(For target, const QString& typeId, double amount, double due) {
  TerminalPaymentInfo r = requestFor(std::move(target));
  r.pricetypeid = typeOrZero(typeId);
  r.amount = rounded(amount);
  r.paymentId = QStringLiteral("0");
  r.changeAmount = 0;
  r.isFullyPaid = covers(r.amount, due);
  return r;
}

// What reverses a stored payment names of it.
TerminalPaymentInfo reversingRequest(For target, const TOrderPriceType& payment,
                                     const PaymentTypeChoice& types) {
  TerminalPaymentInfo r = requestFor(std::move(target));
  r.pricetypeid = payment.pricetypeid.value_or(QString());
  r.paymentId = payment.id;
  r.paymentData = payment.payment_data;
  r.changeAmount = 0;
  r.isCash = types.isCash(r.pricetypeid);
  r.isFullyPaid = true;
  return r;
}

}  // namespace

double rounded(double amount) {
  return DecimalExtension::correct(amount);
}

bool covers(double amount, double due) {
  const double paid = rounded(amount);
  // A comparison that is not a number leaves something to pay.
  return paid > 0 && !std::isnan(due) && paid >= rounded(due);
}

Tender tender(double tendered, double owed) {
  const double handed = rounded(tendered);
  const double owing = rounded(owed);
  Tender t;
  if (handed > owing) {
    t.paid = owing;
    t.change = rounded(handed - owing);
  } else {
    t.paid = handed;
  }
  t.covers = covers(handed, owing);
  return t;
}

TerminalPaymentInfo cash(For target, const Cash& cash) {
  const bool ofPart = !target.check && cash.part && rounded(*cash.part) < rounded(cash.due);
  const double owed = target.check ? target.check->cashTotal : (ofPart ? *cash.part : cash.due);
  const Tender t = tender(cash.tendered, owed);
  TerminalPaymentInfo r = requestFor(std::move(target));
  r.pricetypeid = typeOrZero(cash.typeId);
  r.amount = t.paid;
  r.paymentId = QStringLiteral("0");
  r.changeAmount = t.change;
  r.totalCashSum = cash.totalCashSum;
  r.isCash = true;
  r.isFullyPaid = !ofPart && ((cash.changeShown && t.change > 0) || covers(cash.tendered, cash.due));
  return r;
}

TerminalPaymentInfo card(For target, const QString& cardTypeId, double amount, double due) {
  return cardFlowSale(std::move(target), cardTypeId, amount, due);
}

TerminalPaymentInfo other(For target, const QString& typeId, double amount, double due) {
  return cardFlowSale(std::move(target), typeId, amount, due);
}

TerminalPaymentInfo voidPayment(For target, const TOrderPriceType& payment, const PaymentTypeChoice& types,
                                std::optional<QString> note) {
  TerminalPaymentInfo r = reversingRequest(std::move(target), payment, types);
  r.amount = payment.sum.value_or(0);
  r.tipAmount = payment.tip_amount;
  r.tipId = payment.tip_id;
  r.note = std::move(note);
  r.isVoid = true;
  r.withTips = true;
  r.reopenOrder = true;
  return r;
}

TerminalPaymentInfo refund(For target, const TOrderPriceType& payment, const PaymentTypeChoice& types,
                           const Refund& refund) {
  TerminalPaymentInfo r = reversingRequest(std::move(target), payment, types);
  r.amount = rounded(refund.amount);
  r.tipAmount = payment.tip_amount;
  r.tipId = payment.tip_id;
  r.withTips = refund.withTip && payment.tip_amount.value_or(0) > 0;
  r.isRefund = true;
  return r;
}

TerminalPaymentInfo partRefund(For target, const TOrderPriceType& payment, const QString& typeId,
                               const PaymentTypeChoice& types) {
  TerminalPaymentInfo r = reversingRequest(std::move(target), payment, types);
  r.pricetypeid = typeId;
  r.isCash = types.isCash(typeId);
  r.amount = rounded(-r.aOrderReference.dOrder.totalsum);
  r.isPartRefund = true;
  return r;
}

TerminalPaymentInfo tipAdjust(For target, const TOrderPriceType& payment, const Tip& tip) {
  TerminalPaymentInfo r = requestFor(std::move(target));
  r.pricetypeid = payment.pricetypeid.value_or(QString());
  r.amount = payment.sum.value_or(0);
  r.paymentId = tip.paymentId;
  r.paymentData = payment.payment_data;
  // What the guest handed over beyond the sum stays as it was stored.
  r.changeAmount = payment.sum_client.value_or(0) - payment.sum.value_or(0);
  r.tipAmount = rounded(tip.amount);
  r.tipId = tip.tipId;
  r.signature = tip.signature;
  r.needToShelterPrinting = tip.needToShelterPrinting;
  return r;
}

TOrderPriceType tipRow(const Tip& tip, std::optional<QString> paymentData, const QString& deviceId) {
  TOrderPriceType row;
  row.id = tip.paymentId;
  row.tip_id = tip.tipId;
  row.tip_amount = rounded(tip.amount);
  row.payment_data = std::move(paymentData);
  row.payment_device_id = deviceId;
  return row;
}

double refundable(const TOrderPriceType& payment, const std::vector<TOrderPriceType>& rows) {
  double left = payment.sum.value_or(0);
  for (const TOrderPriceType& row : rows)
    if (payment.id && row.parentid == payment.id && row.sum.value_or(0) < 0) left += row.sum.value_or(0);
  return left;
}

}  // namespace PaymentRequests
