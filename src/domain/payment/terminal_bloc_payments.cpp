/*
 * Takes card and cash payments for an order and turns an accepted one into a payment row that
 * updatingOrder is given to store. Both paths refuse a closed order, recalculate the figures
 * through orderMath->calc, and ask for a fiscal sale only when the payment settles the whole
 * total; storing comes after that answer. The card path puts a terminal request between
 * calculation and row, or hands the payment to a paired display and ends there. The cash path adds
 * its row first and then derives the cash discount and fee rows from it. Awaits are followed by
 * tests of out.isActive(), since the screen can close while the coroutine is suspended.
 */
#include <exception>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/split_figures.h"
#include "domain/payment/payment_rows.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/usecases/devices/get_local_fiscalization.h"

namespace {

// Only a row whose mark_deleted is exactly "0" counts, so a deleted tax_exempt row does not switch
// tax off.
bool liveDetail(const AOrder& order, const char* key) {
  return std::any_of(order.rTableDetails.begin(), order.rTableDetails.end(), [&](const RTableDetail& d) {
    return d.key_name == QLatin1String(key) && d.mark_deleted == QStringLiteral("0");
  });
}

// Gives a copy of the first undeleted row, or nullopt, which tells calc that no gratuity change
// was recorded.
std::optional<RTableDetail> autoGratuityChange(const AOrder& order) {
  for (const auto& d : order.rTableDetails) {
    if (d.key_name == QStringLiteral("change_autogratuity_tax") && d.mark_deleted == QStringLiteral("0")) return d;
  }
  return std::nullopt;
}

// Goes one level deep: a modifier with printed == 0 is listed by its own id even when its parent
// line is already printed. The set drops repeated ids.
QSet<QString> unsentLines(const AOrder& order) {
  QSet<QString> ids;
  const auto note = [&ids](const TOrder& line) {
    if (line.printed == 0) ids.insert(line.id);
  };
  for (const TOrder& line : order.tOrders) {
    note(line);
    for (const TOrder& modifier : line.modifiers) note(modifier);
  }
  return ids;
}

// Takes the place of a terminal answer, so that a payment taken by hand runs through the same
// checks and row building as a card sale.
TerminalResult handTakenSale() {
  TerminalResult r;
  r.result = TransactionResult::success;
  return r;
}

}  // namespace

QCoro::Task<> TerminalBloc::onPaymentCard(const TerminalPaymentCard& event, Emit& out) {
  // The copy lives in this coroutine's frame. Both lambdas refer to it, and the frame stays until
  // guarded has finished, so the work does not depend on the caller's event.
  const TerminalPaymentCard copy = event;
  auto work = [this, &copy, &out]() { return cardPayment(copy, out); };
  // The paired display hears of the failure too.
  auto onFailure = [this, &copy]() { return sendFailedMessage(copy.order); };
  co_await guarded(out, "_onTerminalPaymentCard", work, onFailure);
}

// Runs in a fixed order: display hand-over, refusals, calculation, terminal, fiscal sale, storing.
// Refusals before the terminal is asked are thrown and reach guarded; later ones are shown as
// states, because by then the terminal may need a closing request. The event is taken by value, so
// it outlives the suspensions.
QCoro::Task<> TerminalBloc::cardPayment(TerminalPaymentCard event, Emit& out) {
  isPayHere_ = event.isPayHere;
  TerminalSession& session = *services_.session;
  const QString cashId = session.cashId();
  const QString slipId = session.slipId();
  const std::optional<SPaymentDevice>& device = event.paymentDevice;
  const QString providerText = device ? device->typeProvider : QString();
  const QString deviceName = device ? device->name : QStringLiteral("no payment device");

  // All three conditions must hold: the slip payment type, no wish to pay here, and an open paired
  // display. This call then records no payment; it only announces the order and amount and shows
  // the waiting state.
  if (event.pricetypeid == slipId && !event.isPayHere && session.pairedDisplayOpen()) {
    // Set before the send suspends, so code that runs during the wait already sees which order is
    // expected.
    awaitingDisplayOrder_ = event.order.dOrder.id;
    const Json data = Json::array({"customer_screen", "order_pay_card"});
    const Json details{{"aOrderReferenceId", json::utf8(event.order.dOrder.id)},
                       {"insertedAmountToPay", event.amount}};
    co_await services_.socket->send(data, QStringLiteral("for_customer_screen"), details);
    if (!out.isActive()) co_return;
    TerminalState s = out.state().next(TerminalBlocStatus::waitCustomerScreen);
    s.loadingText = QStringLiteral("Wait for customer to pay");
    s.terminalType = providerText;
    s.terminalName = deviceName;
    out(std::move(s));
    co_return;
  }

  // The order in the event may be stale, so the header is read again. Closing must be noticed
  // here, before the terminal is asked for money.
  const DOrder fresh = co_await freshHeader(event.order.dOrder.id);
  if (fresh.closed == QStringLiteral("1")) throw std::runtime_error("order closed payment not possible");
  // Earlier payments are sorted into cash and other by comparing with cashId alone. With equal
  // ids, slip payments would be counted as cash.
  if (cashId == slipId) {
    throw std::runtime_error(
        (QStringLiteral("The payment method of s_automated_point.cashid == ") + cashId +
         QStringLiteral(" and s_automated_point.slipid == ") + slipId +
         QStringLiteral(" must be different.\nPlease select different payment methods at the point of sale"))
            .toStdString());
  }
  if (!out.isActive()) co_return;
  showWaiting(out, u"terminalScreenContentWaitCard", providerText, deviceName);

  // A working copy: event.order keeps the lines as they arrived, and unsentLines needs them at the
  // end.
  AOrder order = event.order;
  std::vector<TOrder> nested = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
  double cashTotal = 0;
  double otherTotal = 0;
  // A row without a payment type is compared as an empty string, and one without a sum adds 0.
  // Reversal rows have negative sums, so a payment of 40 and its void of -40 cancel out.
  for (const auto& p : order.tOrderPriceTypes) {
    (p.pricetypeid.value_or(QString()) == cashId ? cashTotal : otherTotal) += p.sum.value_or(0);
  }
  const double newTotal = event.amount + cashTotal + otherTotal;
  // The sum includes this payment. With a total of 100 and 60 paid, 40 gives 100 and passes, while
  // 50 gives 110 and is refused.
  if (order.dOrder.totalsum < round(newTotal)) {
    throw std::runtime_error("The invoice has already been paid, payment is not possible");
  }

  SplitShares::noteCashDiscountsGiven(order, order.dOrder,
                                     event.splitCheck ? event.splitCheck->checkOfLine : std::map<QString, int>{});
  OrderCalcArgs args;
  // calc receives a pointer, so the vector has to live across the await. Its lines are put back
  // into the order afterwards.
  args.tOrders = &nested;
  args.calcTax = !liveDetail(order, "tax_exempt");
  // Holds earlier cash only; the amount of this payment is not part of it.
  args.allCashFromClient = cashTotal;
  args.autogratuityDetails = autoGratuityChange(order);
  const CalculateOrderModel model = co_await services_.orderMath->calc(order.dOrder, args);
  if (!out.isActive()) co_return;
  order.tOrders = nested;
  mergeTaxes(order, model);
  // feesName is an optional callback. When it is not set, the fee label sent to the terminal stays
  // empty.
  const QString feeTitle = services_.feesName ? co_await services_.feesName(order.tOrders) : QString();
  if (!out.isActive()) co_return;

  const bool afterPayment = co_await services_.fiscalization->getAfterPayment();
  if (!out.isActive()) co_return;
  const std::optional<AppFiscalName> fiscalName = co_await services_.fiscalization->defaultFiscal();
  if (!out.isActive()) co_return;
  // Compared after rounding: 0.1 + 0.2 settles 0.3.
  const bool fiscalNow = afterPayment && round(cashTotal + otherTotal + event.amount) == round(order.dOrder.totalsum);

  // Read after calc, so the terminal gets the recalculated total.
  const double totalsum = order.dOrder.totalsum;
  double subTotal = order.dOrder.subtotal;
  double mainAmt = totalsum;
  double taxAmt = model.taxSum;
  double svcAmt = model.lineFeesSum;
  const int digits = session.digits();
  // A part payment sends itself as the main amount and only its proportional part of subtotal, tax
  // and fees: 40 on a total of 100 sends 40. Otherwise the full figures stand. All three are
  // scaled against the same total.
  if (event.amount < totalsum) {
    subTotal = OrderMath::calcProportionalAmount(event.amount, totalsum, subTotal, digits);
    taxAmt = OrderMath::calcProportionalAmount(event.amount, totalsum, taxAmt, digits);
    svcAmt = OrderMath::calcProportionalAmount(event.amount, totalsum, svcAmt, digits);
    mainAmt = event.amount;
  }
  // Kept before the gratuity is added, because the closeAll and closeDoc requests below send the
  // fees without it.
  const double svcWithoutGratuity = svcAmt;
  if (model.autoGratuityTaxId) {
    // The loop stops at the first undeleted row of this tax, so a second row cannot add the
    // gratuity twice.
    for (const auto& t : order.tOrderTaxes) {
      if (t.tax_id == *model.autoGratuityTaxId && t.mark_deleted != QStringLiteral("1")) {
        svcAmt += t.fee_amount;
        break;
      }
    }
  }

  // One id serves as the terminal's transaction id and as the id of the stored payment row, which
  // ties the two together.
  const QString paymentId = session.newId();
  TerminalData request(device, TransactionType::auth);
  request.cardType = CardType::credit;
  request.order = order;
  request.subTotal = subTotal;
  request.mainAmt = mainAmt;
  request.taxAmt = taxAmt;
  request.svcAmt = svcAmt;
  request.svcLabel = feeTitle;
  request.transactionUniqueId = paymentId;
  // Must be copied before request is moved into sendTerminal; after the move its contents can no
  // longer be relied on.
  TerminalData followUp = request;
  const bool byHand = takenByHand(event);
  const TerminalResult result = byHand ? handTakenSale() : co_await sendTerminal(std::move(request));
  if (!out.isActive()) co_return;

  if (!result.succeeded()) {
    // No success and no error text is treated as a cancel: the state changes, but the paired
    // display gets no failure message and no error is shown.
    if (result.error.isEmpty()) {
      out(out.state().next(TerminalBlocStatus::cancel));
      co_return;
    }
    co_await sendFailedMessage(order);
    if (!out.isActive()) co_return;
    TerminalState s = out.state().next(TerminalBlocStatus::failed);
    s.error = result.error;
    s.errorMessage = result.errorMessage;
    s.failure = paymentFailureOf(result);
    s.terminalType = ParseToString::toName(result.provider);
    s.terminalName = deviceName;
    s.paymentDevice = device;
    out(std::move(s));
    co_await wait(3000);
    co_return;
  }

  showApproved(out, result, deviceName);
  SaleRowArgs sale;
  sale.id = paymentId;
  sale.pricetypeid = event.pricetypeid;
  sale.amount = event.amount;
  sale.change = event.changeAmount;
  sale.tip = result.amount;
  // The amount returned by the terminal is recorded as the tip. A tip id is looked up only when
  // that amount is above zero and the callback is set.
  if (result.amount > 0 && services_.terminalTipId) {
    sale.tipId = co_await services_.terminalTipId();
    if (!out.isActive()) co_return;
  }
  sale.paymentData = result.data;
  sale.deviceId = device ? device->id : QString();
  sale.label = splitLabel(event.splitCheck, event.amount);
  // The returned row is an object of its own beside the order, which is why takeFiscal below is
  // given both.
  TOrderPriceType row = PaymentRows::recordSale(order, sale, digits);

  FiscalResult fiscal;
  // Starts as a success carrying the terminal's data, so a payment that needs no fiscal sale
  // follows the accepted path.
  fiscal.result = TransactionKassaResult::success;
  fiscal.data = result.data;
  if (fiscalNow) fiscal = co_await sendFiscal(TFiscalOperation::sale, order, result.data, round(event.amount));
  if (!out.isActive()) co_return;

  // Later requests carry what the terminal answered. The transaction id is dropped, since it
  // belongs to the sale itself.
  followUp.paymentData = result.data;
  followUp.transactionUniqueId.reset();
  // No terminal took part, so there is nothing to close on one. The refusal is shown and the order
  // is not stored.
  if (!fiscal.succeeded() && byHand) {
    fiscalRefused(out, fiscal);
    co_return;
  }
  // The terminal has already approved, so closeAll is sent to it before the refusal is shown.
  // Returning here keeps the payment row out of storage.
  if (!fiscal.succeeded()) {
    followUp.transactionType = TransactionType::closeAll;
    followUp.svcAmt = svcWithoutGratuity;
    co_await sendTerminal(followUp);
    if (!out.isActive()) co_return;
    // A cancel is the operator's own; a refusal is told to the paired display.
    if (!fiscal.text.isEmpty()) {
      co_await sendFailedMessage(order);
      if (!out.isActive()) co_return;
    }
    fiscalRefused(out, fiscal);
    co_return;
  }
  if (fiscalName && fiscalNow) showDone(out, fiscalNameText(*fiscalName));
  PaymentRows::takeFiscal(order, row, fiscal);
  TailArgs tail;
  tail.payments = {row};
  tail.pricetypeid = event.pricetypeid;
  // Taken from the event's order, because order.tOrders was replaced by the recalculated lines.
  tail.unsent = unsentLines(event.order);
  // Worked out before updatingOrder, so the message below tells the state of the order as it was
  // handed over.
  const bool closed = OrderMath::getClosed(order.dOrder, order.tOrderPriceTypes, digits);
  const QString orderId = order.dOrder.id;
  co_await updatingOrder(order, tail, out);
  if (!out.isActive()) co_return;
  const Json completed = Json::array({"customer_screen_pay_completed"});
  const Json details{{"orderid", json::utf8(orderId)}, {"is_close", closed}};
  co_await services_.socket->send(completed, QStringLiteral("from_customer_screen"), details);
  if (!out.isActive()) co_return;
  // These two providers get a closeDoc request with the sale's payment data, and only after
  // updatingOrder has finished.
  if (providerText == QStringLiteral("HalykPaxTerminal") || providerText == QStringLiteral("forteSunmiTerminal")) {
    followUp.transactionType = TransactionType::closeDoc;
    followUp.svcAmt = svcWithoutGratuity;
    co_await sendTerminal(followUp);
  }
}

QCoro::Task<> TerminalBloc::onPaymentCash(const TerminalPaymentCash& event, Emit& out) {
  const TerminalPaymentCash copy = event;
  auto work = [this, &copy, &out]() { return cashPayment(copy, out); };
  // Unlike the card handler this passes no failure callback, so guarded has no message to send to
  // a paired display.
  co_await guarded(out, "_onTerminalPaymentCash", work);
}

// The payment row goes into the order first, the calculation then yields the discount and fee it
// brings, and the finished row replaces the first one. Nothing is stored until the fiscal step has
// accepted.
QCoro::Task<> TerminalBloc::cashPayment(TerminalPaymentCash event, Emit& out) {
  TerminalSession& session = *services_.session;
  showWaiting(out, u"terminalScreenContentWait", QString(), QString());
  const DOrder fresh = co_await freshHeader(event.order.dOrder.id);
  if (!out.isActive()) co_return;
  if (fresh.closed == QStringLiteral("1")) throw std::runtime_error("order closed payment not possible");
  const QString cashId = session.cashId();
  const int digits = session.digits();

  AOrder order = event.order;
  SaleRowArgs sale;
  sale.id = session.newId();
  sale.pricetypeid = event.pricetypeid;
  sale.amount = event.amount;
  sale.change = event.changeAmount;
  sale.tip = event.tipAmount.value_or(0);
  sale.label = splitLabel(event.splitCheck, event.amount);
  TOrderPriceType row = PaymentRows::saleRow(order.dOrder.id, sale, digits);
  // Added before the sums, so cashTotal below already includes this payment. The row is
  // provisional: its discount_id is filled in later.
  order.tOrderPriceTypes.push_back(row);

  double cashTotal = 0;
  double otherTotal = 0;
  for (const auto& p : order.tOrderPriceTypes) {
    (p.pricetypeid.value_or(QString()) == cashId ? cashTotal : otherTotal) += p.sum.value_or(0);
  }
  double granted = 0;
  double grantedOnCheck = 0;
  // Rows with discount_id "-1" are the cash discounts. Reversed ones are negative, so 3 and -3
  // leave 0 granted. A row belongs to a check when its comment equals the check's name.
  for (const auto& d : order.tOrderDiscounts) {
    if (d.discount_id != QStringLiteral("-1")) continue;
    granted = round(granted + d.discount_amount);
    if (event.splitCheck && d.comment == event.splitCheck->name) grantedOnCheck += d.discount_amount;
  }
  // What is left of the check's cash discount: with a priceDifference of 5 and 2 already granted,
  // 3 is open.
  const double checkOpen = event.splitCheck ? round(event.splitCheck->priceDifference - grantedOnCheck) : 0;
  // The part of the cash discount that falls on money not paid in cash. With a total of 104, 4
  // granted, 50 paid by other means and a cashDiscountSum of 4, the base is 100 and the share 2. A
  // base of zero or less gives 0 instead of a division.
  const double base = order.dOrder.totalsum - granted;
  const double otherShare = base > 0 ? round(otherTotal / base * order.dOrder.cashDiscountSum) : 0;

  // calc works on this copy, so order.dOrder keeps its old figures until the result is taken over
  // below.
  DOrder header = DOrder::copy(order.dOrder);
  header.taxesandfeesid = order.dOrder.taxesandfeesid;
  SplitShares::noteCashDiscountsGiven(order, header,
                                     event.splitCheck ? event.splitCheck->checkOfLine : std::map<QString, int>{});
  std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
  OrderCalcArgs args;
  args.tOrders = &lines;
  args.calcTax = !liveDetail(order, "tax_exempt");
  args.calcCashDiscount = true;
  args.applyCashDiscount = true;
  args.cashFromClient = event.amount;
  // A priceDifference of 0 leaves the three check fields unset, and the discount is then
  // calculated without regard to the check.
  if (event.splitCheck && event.splitCheck->priceDifference != 0) {
    // A check that owns its lines takes its cash discount off them alone.
    args.cashDiscountLines = SplitShares::linesOfCheck(order.tOrders, *event.splitCheck);
    args.seatCashDiscount = checkOpen;
    // A check's cash discount was fixed when the check was made: paying
    // what the check still owes in cash takes what is left of it, a part
    // its share, whatever was paid on the other checks.
    const double owed = round(event.splitCheck->cashTotal);
    // With 50 owed and 3 open, paying 50 takes 3 and paying 20 takes 20 / 50 * 3 = 1.20. Testing
    // owed <= 0 first also avoids dividing by zero.
    args.cashDiscountTaken =
        owed <= 0 || round(event.amount) >= owed ? checkOpen : round(event.amount / owed * checkOpen);
  }
  args.allCashFromClient = cashTotal;
  // Adds the non-cash share to what was granted: 4 granted and a share of 2 give 6.
  args.totalDiscount = round(granted + otherShare);
  // Money paid by other means is taken off the cash total: 96 less 50 leaves 46. A missing total
  // counts as 0.
  args.totalCashSum = round(event.totalCashSum.value_or(0) - otherTotal);
  args.autogratuityDetails = autoGratuityChange(order);
  const CalculateOrderModel model = co_await services_.orderMath->calc(header, args);
  if (!out.isActive()) co_return;
  // Header and lines are taken over together before mergeTaxes, so the order holds one consistent
  // calculation.
  order.dOrder = header;
  order.tOrders = lines;
  mergeTaxes(order, model);

  std::vector<TOrderDiscounts> discounts = order.tOrderDiscounts;
  if (order.dOrder.cashDiscountSum != 0) {
    TOrderDiscounts cash;
    cash.id = session.newId();
    cash.d_order_id = order.dOrder.id;
    cash.t_order_id = QStringLiteral("0");
    cash.discount_amount = order.dOrder.cashDiscountSum;
    cash.discount_percent = order.dOrder.cashDiscountPercent;
    // The "-1" and the comment are what the loop above looks for at the next payment; without them
    // this discount would be granted again.
    cash.discount_id = QStringLiteral("-1");
    cash.comment = event.splitCheck ? event.splitCheck->name : QStringLiteral("Cash Discount");
    cash.dt = cash.dtedit = QStringLiteral("now()");
    cash.mark_deleted = QStringLiteral("0");
    cash.parentid = QStringLiteral("0");
    cash.isgroup = QStringLiteral("0");
    // Links the payment to its discount. A later void or refund finds the discount through this
    // id.
    row.discount_id = cash.id;
    discounts.push_back(cash);
  }
  // The order handed on holds what is stored, the new cash discount row too.
  order.tOrderDiscounts = discounts;
  if (model.paymentFeeCashShare != 0) {
    const QString feeType = order.dOrder.taxesandfeesid.value_or(QString());
    // Only negative rows count, so the fee itself, a positive row, is left out. With a share of 5
    // and an earlier row of -2, the new row is -(5 - 2) = -3, and both rows add up to -5.
    double earlier = 0;
    for (const auto& t : order.tOrderTaxes) {
      if (t.tax_id == feeType && t.mark_deleted != QStringLiteral("1") && t.fee_amount < 0) earlier += t.fee_amount;
    }
    TOrderTax fee;
    fee.id = session.newId();
    fee.d_order_id = order.dOrder.id;
    fee.t_order_id = QStringLiteral("0");
    fee.tax_id = feeType;
    fee.included = QStringLiteral("0");
    fee.dt = QStringLiteral("now()");
    fee.mark_deleted = QStringLiteral("0");
    fee.fee_amount = -round(model.paymentFeeCashShare + earlier);
    fee.fee_percent = model.paymentFeePercent;
    row.discount_id = fee.id;
    order.tOrderTaxes.push_back(fee);
  }
  // Relies on the payment still being the last in the list: nothing may be appended to
  // tOrderPriceTypes after the provisional row.
  order.tOrderPriceTypes.back() = row;
  PaymentRows::closeWhenPaid(order, digits);

  const bool afterPayment = co_await services_.fiscalization->getAfterPayment();
  if (!out.isActive()) co_return;
  const std::optional<AppFiscalName> fiscalName = co_await services_.fiscalization->defaultFiscal();
  if (!out.isActive()) co_return;
  // cashTotal already contains this payment, so the amount is not added again as in the card path.
  const bool fiscalNow = afterPayment && round(cashTotal + otherTotal) == round(order.dOrder.totalsum);
  FiscalResult fiscal;
  fiscal.result = TransactionKassaResult::success;
  if (fiscalNow) fiscal = co_await sendFiscal(TFiscalOperation::sale, order, std::nullopt, round(event.amount));
  if (!out.isActive()) co_return;
  // No terminal request has to be closed for cash; a refusal simply ends the work before anything
  // is stored.
  if (fiscalRefused(out, fiscal)) co_return;
  if (fiscalName && fiscalNow) showDone(out, fiscalNameText(*fiscalName));
  PaymentRows::takeFiscal(order, row, fiscal);
  TailArgs tail;
  tail.orderOutAtOnce = true;
  tail.payments = {row};
  tail.unsent = unsentLines(event.order);
  tail.pricetypeid = event.pricetypeid;
  tail.discounts = discounts;
  // The drawer opens for money that is on record, also when the screen
  // closed while the order was stored.
  const std::shared_ptr<TerminalPrinting> printing = services_.printing;
  // The printing object is held by its own pointer across this await. The result tells whether the
  // order was stored, and the drawer stays shut when it was not.
  const bool stored = co_await updatingOrder(order, tail, out);
  if (stored) co_await printing->openCashDrawer();
}
