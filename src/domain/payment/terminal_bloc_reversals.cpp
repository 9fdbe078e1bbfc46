/*
 * Reverses payments that were already taken: a void, a refund and a partial refund. A reversal
 * never edits the old row; it adds a new one with a negative sum whose parentid names the payment.
 * Each path gets an answer from the terminal, or a ready success when none is used, then the
 * fiscal answer, and only then calls updatingOrder and prints a receipt. The handlers start the
 * work through reverseOnce with a key, and the work returns true once the reversal went through.
 * The paths differ in how they leave the order: a void closes or reopens it, a refund opens it, a
 * partial refund closes it.
 */
#include <exception>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/payment_rows.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/orders/get_remote_batch.h"

namespace {

QString reversalText(std::u16string_view key) { return AppLocalizations::instance().text(key); }

// Returns a copy, so it stays valid when rows are added to the order later. Rows without an id are
// passed over, and nullopt means no match.
std::optional<TOrderPriceType> rowById(const AOrder& order, const QString& id) {
  for (const auto& p : order.tOrderPriceTypes) {
    if (p.id && *p.id == id) return p;
  }
  return std::nullopt;
}

// Unset data becomes an empty object, while text that parses to something else, such as an array,
// gives nullopt. Callers can therefore tell "no data" from "not an object".
std::optional<Json> decodeObject(const std::optional<QString>& data) {
  const Json parsed = json::parseOrNull(data.value_or(QStringLiteral("{}")));
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// Keeps unset data unset instead of storing the text of a JSON null.
std::optional<QString> dumped(const std::optional<Json>& data) {
  if (!data) return std::nullopt;
  return json::dump(*data);
}

// False without a device. voidPayment relies on this: it reads the device's name in the warning
// without testing it again.
bool guardedProvider(const TerminalProviderFacts& facts, const std::optional<SPaymentDevice>& device) {
  return device && TerminalProviderFacts::holds(facts.refusedAfterClose, device->typeProvider);
}

TerminalResult noDeviceSuccess() {
  TerminalResult r;
  r.result = TransactionResult::success;
  return r;
}

// Copies the row with the amount negated, so 4.50 becomes -4.50 and both add up to zero. Type,
// comment and percent stay those of the original. The fields guid, idout and idlink are cleared,
// as they belong to the source row, and the caller supplies a new id.
TOrderDiscounts reversalOf(const TOrderDiscounts& row, const QString& id) {
  TOrderDiscounts r = row;
  r.id = id;
  r.discount_amount = -row.discount_amount;
  r.dt = r.dtedit = QStringLiteral("now()");
  r.mark_deleted = QStringLiteral("0");
  r.guid.clear();
  r.idout.clear();
  r.idlink.clear();
  r.parentid = QStringLiteral("0");
  r.isgroup = QStringLiteral("0");
  return r;
}

// The payment's own discount, reversed in memory; its id, or "0".
QString reversePaymentDiscount(AOrder& order, const TOrderPriceType& payment, const QString& newId) {
  // An unset id and "0" both mean that the payment has no discount of its own.
  const QString discountId = payment.discount_id.value_or(QStringLiteral("0"));
  if (discountId == QStringLiteral("0")) return QStringLiteral("0");
  for (const auto& d : order.tOrderDiscounts) {
    if (d.id != discountId) continue;
    // Adding to the list can invalidate the running loop, so the function must return right after
    // it and not go on to the next row.
    order.tOrderDiscounts.push_back(reversalOf(d, newId));
    return newId;
  }
  return QStringLiteral("0");
}

}  // namespace

// ---- void ----

QCoro::Task<> TerminalBloc::onVoid(const TerminalVoid& event, Emit& out) {
  // The first event only asks for confirmation. The reversal starts when the event comes back with
  // isDialogSuccess set.
  if (!event.isDialogSuccess) {
    askConfirmation(out, u"terminalScreenHintsCancelVoid");
    co_return;
  }
  // A second confirmation of the same row is dropped: a payment is reversed once.
  const TerminalVoid copy = event;
  auto work = [this, &copy, &out]() { return voidPayment(copy, out); };
  // A refund builds its key the same way, so a void and a refund of one payment share a key and
  // cannot count as two separate reversals.
  const QString key = QStringLiteral("reverse:") + copy.paymentId;
  co_await reverseOnce(out, key, "_onTerminalVoid", work);
}

// Returns false on every way out before the reversal is recorded, and true at the end. Terminal
// and fiscal answers come first, because the rows built below are derived from them.
QCoro::Task<bool> TerminalBloc::voidPayment(TerminalVoid event, Emit& out) {
  TerminalSession& session = *services_.session;
  const std::optional<TOrderPriceType> voided = rowById(event.order, event.paymentId);
  if (!voided) {
    fail(out, QStringLiteral("TOrderPriceType is missing."));
    co_return false;
  }
  const std::optional<SPaymentDevice>& device = event.paymentDevice;
  TerminalResult result;
  // Taken by hand, the void skips both the shift check and the terminal, and goes on with a
  // success.
  if (takenByHand(event)) {
    out(out.state().next(TerminalBlocStatus::loading));
    result = noDeviceSuccess();
  } else {
    bool stopped = false;
    // An event with isDialogSkip passes this check. Otherwise a closed shift or batch ends in a
    // warning state, with nothing sent to the terminal.
    if (!event.isDialogSkip && guardedProvider(services_.providerFacts, device)) stopped = co_await shiftOrBatchClosed(voided);
    if (!out.isActive()) co_return false;
    if (stopped) {
      TerminalState s = out.state().next(TerminalBlocStatus::warningDialog);
      s.loadingText = QStringLiteral("Unable to perform void, shift closed");
      s.terminalType = device->typeProvider;
      s.terminalName = device->name;
      out(std::move(s));
      co_return false;
    }
    if (!out.isActive()) co_return false;
    showWaiting(out, u"terminalScreenContentWaitCard", device ? device->typeProvider : QString(),
                device ? device->name : QString());
    TerminalData request(device, TransactionType::voidt);
    request.order = event.order;
    request.mainAmt = event.amount;
    request.paymentData = decodeObject(event.paymentData);
    // Asked about the original payment row, since the terminal request has to say whether that
    // payment's batch is still open.
    request.isBatchOpened = co_await services_.batch->checkBatchOpenedForPriceType(*voided);
    if (!out.isActive()) co_return false;
    request.transactionUniqueId = session.newId();
    result = co_await sendTerminal(std::move(request));
  }
  const QString deviceName = event.isCash || !device ? QString() : device->name;
  // A refusal ends the work before the fiscal step, so no fiscal void is made for money the
  // terminal did not give back.
  const bool refused = co_await terminalRefused(result, device, deviceName, out);
  if (refused) co_return false;

  // Gets the order as it arrived, without the reversing row, which is built only after the fiscal
  // answer.
  const FiscalResult fiscal =
      co_await sendFiscal(TFiscalOperation::voidSale, event.order, result.data, round(event.amount));
  if (!out.isActive()) co_return false;
  if (fiscalRefused(out, fiscal)) co_return false;
  showApproved(out, result, deviceName);
  // Leaves the approved state on screen for a moment before updatingOrder goes on.
  co_await wait(1000);
  if (!out.isActive()) co_return false;

  AOrder order = event.order;
  // Runs on the working copy and before the row is filled, because the row stores the returned id
  // or "0".
  const QString discountId = reversePaymentDiscount(order, *voided, session.newId());
  TOrderPriceType row;
  row.id = session.newId();
  row.operation_type = PriceTypeOperation::voidOperation;
  row.pricetypeid = event.pricetypeid;
  // Negative, so that sums over the order's payments come out right: 50 and -50 leave 0 paid.
  row.sum = -event.amount;
  row.parentid = voided->id;
  row.orderid = order.dOrder.id;
  row.payment_data = dumped(fiscal.data);
  row.note = event.note;
  // Without a check in the event, the original label is kept, so the reversal stays with the same
  // part of the bill as the payment.
  row.label = event.splitCheck ? splitLabel(event.splitCheck, event.amount) : voided->label;
  row.discount_id = discountId;
  row.payment_device_id = device ? device->id : QStringLiteral("0");
  row.type_card = PaymentRows::cardBrand(result.data);
  // The tip is reversed whole under the same tip id, 5 becoming -5, but only when the event asks
  // for it and the payment had a tip id.
  if (event.withTips && voided->tip_id) {
    row.tip_id = voided->tip_id;
    row.tip_amount = -voided->tip_amount.value_or(0);
  }

  // Kept apart from the discount reversed in memory above: only the rows in this list are passed
  // on as tail.discounts.
  std::vector<TOrderDiscounts> cashReversals;
  const std::optional<QString> percentText = session.cashDiscountPercent();
  const bool hasCashDiscount = std::any_of(order.tOrderDiscounts.begin(), order.tOrderDiscounts.end(),
                                           [](const TOrderDiscounts& d) { return d.discount_id == "-1"; });
  // Needs a cash discount on the order, a configured percentage and a payment type other than
  // slip.
  if (hasCashDiscount && percentText && event.pricetypeid != session.slipId()) {
    std::optional<TOrderDiscounts> target;
    // A lone discount row is taken whatever its amount. When the payment's own discount was
    // reversed above, the list already has at least two rows and the search by amount applies.
    if (order.tOrderDiscounts.size() == 1) {
      target = order.tOrderDiscounts.front();
    } else {
      // With 4 percent, voiding 100 looks for a discount of 4.00 and takes the first match. Both
      // sides are rounded so that they can be compared exactly. If none matches, no cash discount
      // is reversed.
      const double share = round(event.amount * json::toDouble(*percentText, 0) / 100);
      for (const auto& d : order.tOrderDiscounts) {
        if (round(d.discount_amount) == share) {
          target = d;
          break;
        }
      }
    }
    if (target) {
      TOrderDiscounts reversal = reversalOf(*target, session.newId());
      reversal.t_order_id = QStringLiteral("0");
      reversal.discount_id = QStringLiteral("-1");
      // Replaces the "0" set by reversalOf, so the reversal names the discount it takes back.
      reversal.parentid = target->id;
      cashReversals.push_back(reversal);
      // Lowers the header's discount by the same amount, 10 less 4 leaving 6. A header at 0 is
      // left alone so it does not turn negative.
      if (order.dOrder.discountamount != 0) order.dOrder.discountamount -= target->discount_amount;
    }
  }
  order.tOrderPriceTypes.push_back(row);
  // Reopening also empties the lines, so updatingOrder gets a header and payments without order
  // lines. The time fields hold the words "null" and "now()" as text.
  if (event.reopenOrder) {
    order.dOrder.closed = QStringLiteral("0");
    order.dOrder.dtclose = QStringLiteral("null");
    order.tOrders.clear();
  } else {
    order.dOrder.closed = QStringLiteral("1");
    order.dOrder.dtclose = QStringLiteral("now()");
  }
  OrderReasonCreateRTableDetail audit;
  audit.type = RTableDetailType::voidTransaction;
  audit.rowId = order.dOrder.id;
  // Records the full sum of the voided payment, taken from its row and not from the event's
  // amount.
  audit.reason = QStringLiteral("Sum: ") + DecimalExtension::correctWithMark(voided->sum.value_or(0));
  audit.paymentData = json::parseOrNull(voided->payment_data.value_or(QString()));
  postRTableRecord(services_.reasons, audit);

  TailArgs tail;
  tail.fromRefund = true;
  // Both the original and the reversing row are handed on; the refund paths pass only the new one.
  tail.payments = {*voided, row};
  tail.pricetypeid = event.pricetypeid;
  tail.discounts = cashReversals;
  const QString orderId = order.dOrder.id;
  // The receipt and the drawer follow a stored reversal also when the
  // screen closed meanwhile.
  const std::shared_ptr<TerminalPrinting> printing = services_.printing;
  const bool stored = co_await updatingOrder(order, tail, out);
  PaymentReceiptRequest receipt;
  receipt.orderId = orderId;
  receipt.payment = row;
  co_await printing->paymentReceipt(receipt);
  // The drawer opens only for cash and only when updatingOrder reports that the reversal was
  // stored.
  if (event.isCash && stored) co_await printing->openCashDrawer();
  co_return true;
}

// ---- refund ----

QCoro::Task<> TerminalBloc::onRefund(const TerminalRefund& event, Emit& out) {
  // As with a void, an unconfirmed event changes nothing but the state shown.
  if (!event.isDialogSuccess) {
    askConfirmation(out, u"terminalScreenHintsCancelRefund");
    co_return;
  }
  const TerminalRefund copy = event;
  auto work = [this, &copy, &out]() { return refundPayment(copy, out); };
  const QString key = QStringLiteral("reverse:") + copy.paymentId;
  co_await reverseOnce(out, key, "_onTerminalRefund", work);
}

// Checks the device, the payment and the sum left before the terminal is asked, then caps the
// amount. Returns true once the refund has been handed on for storing, even if the screen has
// closed by then.
QCoro::Task<bool> TerminalBloc::refundPayment(TerminalRefund event, Emit& out) {
  TerminalSession& session = *services_.session;
  showWaiting(out, u"terminalScreenContentWait", QString(), QString());
  const std::optional<SPaymentDevice>& device = event.paymentDevice;
  const std::optional<Json> paymentData = decodeObject(event.paymentData);
  const bool byHand = takenByHand(event);
  if (!byHand) {
    const std::string provider = json::utf8(device ? device->typeProvider : QString());
    // The stored data must have an entry under this device's provider; otherwise another kind of
    // device took the payment and the refund stops. Refunds by hand skip the test.
    if (!paymentData || !paymentData->contains(provider)) {
      fail(out, QStringLiteral("This transaction was not performed with this device"));
      co_return false;
    }
  }
  const std::optional<TOrderPriceType> refunded = rowById(event.order, event.paymentId);
  if (!refunded) {
    fail(out, QStringLiteral("TOrderPriceType is missing."));
    co_return false;
  }
  // More than the payment never goes back, counting the refunds already
  // made against it: an order's list may offer its whole sum again.
  const double left = PaymentRequests::refundable(*refunded, event.order.tOrderPriceTypes);
  // Less than half a cent counts as nothing left. Doubles leave such remainders: 0.3 - 0.1 - 0.2
  // is not exactly 0.
  if (left < 0.005) {
    fail(out, reversalText(u"orderOrderCheckoutScreenRefundError"));
    co_return false;
  }
  // If 80 is asked for and 50 is left, 50 goes back. From here on this amount is used, not the
  // event's.
  const double amount = std::min(event.amount, left);
  const std::optional<AppFiscalName> fiscalName = co_await services_.fiscalization->defaultFiscal();
  if (!out.isActive()) co_return false;
  // With a default fiscal device, a refund needs an order with exactly one payment row. A second
  // payment or an earlier refund row rules it out.
  if (fiscalName && event.order.tOrderPriceTypes.size() != 1) {
    TerminalState s = out.state().next(TerminalBlocStatus::failed);
    s.error = reversalText(u"terminalScreenHintsReturnNotAvailable");
    s.terminalType = s.terminalName = fiscalNameText(*fiscalName);
    out(std::move(s));
    co_return false;
  }
  TerminalResult result;
  TerminalData request(device, TransactionType::refund);
  request.cardType = CardType::credit;
  request.order = event.order;
  request.mainAmt = round(amount);
  request.tipAmt = event.withTips ? event.tipAmount.value_or(0) : 0;
  request.paymentData = paymentData;
  if (byHand) {
    out(out.state().next(TerminalBlocStatus::loading));
    result = noDeviceSuccess();
  } else {
    showWaiting(out, u"terminalScreenContentWait", device ? device->typeProvider : QString(),
                device ? device->name : QString());
    request.isBatchOpened = co_await services_.batch->checkBatchOpenedForPriceType(*refunded);
    if (!out.isActive()) co_return false;
    request.transactionUniqueId = session.newId();
    // Passed without a move, because followUp is built from request below.
    result = co_await sendTerminal(request);
  }
  const QString deviceName = device ? device->name : QString();
  const bool refused = co_await terminalRefused(result, device, deviceName, out);
  if (refused) co_return false;
  // Repeats the refund's data for the closing request, but without tip, batch flag and transaction
  // id, which belong to the refund itself.
  TerminalData followUp = request;
  followUp.tipAmt = 0;
  followUp.isBatchOpened = false;
  followUp.transactionUniqueId.reset();
  const FiscalResult fiscal =
      co_await sendFiscal(TFiscalOperation::returnSale, event.order, result.data, round(amount));
  if (!out.isActive()) co_return false;
  // The terminal has already refunded, so it gets closeAll before the fiscal refusal is shown. By
  // hand there is no terminal to tell.
  if (!fiscal.succeeded() && !byHand) {
    followUp.transactionType = TransactionType::closeAll;
    co_await sendTerminal(followUp);
    if (!out.isActive()) co_return false;
  }
  if (fiscalRefused(out, fiscal)) co_return false;
  showApproved(out, result, deviceName);
  co_await wait(1000);
  if (!out.isActive()) co_return false;

  AOrder order = event.order;
  TOrderPriceType row;
  row.id = session.newId();
  row.operation_type = PriceTypeOperation::refund;
  row.pricetypeid = event.pricetypeid;
  // Uses the capped amount, so the rows of one payment cannot add up to less than zero through
  // this refund.
  row.sum = -amount;
  row.parentid = refunded->id;
  row.orderid = order.dOrder.id;
  row.payment_data = dumped(fiscal.data);
  // Adds the reversed discount to the working copy and keeps its id on the row, or "0" when the
  // payment had none.
  row.discount_id = reversePaymentDiscount(order, *refunded, session.newId());
  row.payment_device_id = device ? device->id : QStringLiteral("0");
  row.type_card = PaymentRows::cardBrand(result.data);
  if (event.withTips && refunded->tip_id) {
    row.tip_id = refunded->tip_id;
    row.tip_amount = -refunded->tip_amount.value_or(0);
  }
  // A label from the event's check comes first. Otherwise the original label is taken over only if
  // it describes a split; a plain payment's refund gets no label.
  if (event.splitCheck) {
    row.label = splitLabel(event.splitCheck, amount);
  } else if (refunded->label && refunded->label->contains(QStringLiteral("split_type"))) {
    row.label = refunded->label;
  }
  order.tOrderPriceTypes.push_back(row);
  // A refund leaves the order open, even if it was closed before, as money is owed on it again.
  order.dOrder.closed = QStringLiteral("0");
  order.dOrder.dtclose = QStringLiteral("null");
  TailArgs tail;
  tail.fromRefund = true;
  tail.payments = {row};
  tail.pricetypeid = event.pricetypeid;
  const QString orderId = order.dOrder.id;
  // Own pointer to the printing object, so the receipt can still be printed if the screen closes
  // during the await.
  const std::shared_ptr<TerminalPrinting> printing = services_.printing;
  co_await updatingOrder(order, tail, out);
  PaymentReceiptRequest receipt;
  receipt.orderId = orderId;
  receipt.payment = row;
  co_await printing->paymentReceipt(receipt);
  // The refund is already made at this point, so a closed screen still reports true.
  if (!out.isActive()) co_return true;
  // closeDoc comes last and carries the data of the refund, replacing the data of the original
  // payment that followUp was built with.
  if (!byHand) {
    followUp.transactionType = TransactionType::closeDoc;
    followUp.paymentData = result.data;
    co_await sendTerminal(followUp);
  }
  co_return true;
}

// ---- partial refund ----

QCoro::Task<> TerminalBloc::onPartRefund(const TerminalPartRefund& event, Emit& out) {
  const TerminalPartRefund copy = event;
  auto work = [this, &copy, &out]() { return partRefund(copy, out); };
  // The key uses the order's id and not the payment's, so partial refunds of different payments on
  // one order share it. No confirmation is asked for here.
  const QString key = QStringLiteral("reverse:") + copy.order.dOrder.id;
  co_await reverseOnce(out, key, "_onTerminalPartRefund", work);
}

// Gives back part of one payment and leaves the order closed. A missing payment is thrown and not
// shown through fail, so it surfaces in the handler that started the work.
QCoro::Task<bool> TerminalBloc::partRefund(TerminalPartRefund event, Emit& out) {
  TerminalSession& session = *services_.session;
  const std::optional<TOrderPriceType> refunded = rowById(event.order, event.paymentId);
  if (!refunded) throw std::runtime_error("tOrderPriceType is empty");
  const std::optional<SPaymentDevice>& device = event.paymentDevice;
  TerminalResult result;
  // The payment type decides here, not takenByHand: only the slip type goes to the terminal, and
  // any other type counts as paid back at once.
  if (event.pricetypeid == session.slipId()) {
    showWaiting(out, u"terminalScreenContentWaitCard", device ? device->typeProvider : QString(),
                device ? device->name : QStringLiteral("no payment device"));
    TerminalData request(device, TransactionType::refund);
    request.cardType = CardType::credit;
    request.order = event.order;
    request.mainAmt = round(event.amount);
    request.tipAmt = event.withTips ? event.tipAmount.value_or(0) : 0;
    const QString stored = refunded->payment_data.value_or(QString());
    // decodeObject covers unset data only, so an empty string is turned into an empty object
    // first.
    request.paymentData = decodeObject(stored.isEmpty() ? QStringLiteral("{}") : stored);
    request.isBatchOpened = co_await services_.batch->checkBatchOpenedForPriceType(*refunded);
    if (!out.isActive()) co_return false;
    request.transactionUniqueId = session.newId();
    result = co_await sendTerminal(std::move(request));
  } else {
    TerminalState s = out.state().next(TerminalBlocStatus::loading);
    s.loadingText = reversalText(u"terminalScreenContentWait");
    out(std::move(s));
    result = noDeviceSuccess();
  }
  const QString deviceName = device ? device->name : QString();
  const bool refused = co_await terminalRefused(result, device, deviceName, out);
  if (refused) co_return false;
  showApproved(out, result, deviceName);
  co_await wait(1000);
  if (!out.isActive()) co_return false;
  AOrder order = event.order;
  TOrderPriceType row;
  row.id = session.newId();
  row.operation_type = PriceTypeOperation::refund;
  row.pricetypeid = event.pricetypeid;
  // The refund is written negative in both sum and sum_client: giving back 20 stores -20 twice.
  row.sum = -event.amount;
  row.sum_client = -event.amount;
  row.parentid = refunded->id;
  row.orderid = order.dOrder.id;
  row.payment_device_id = device ? device->id : QStringLiteral("0");
  // The refund is of the card that paid, whether or not the terminal names it again.
  row.type_card = PaymentRows::cardBrand(result.data);
  if (!row.type_card || row.type_card->isEmpty()) row.type_card = refunded->type_card;
  // The order now holds this refund as its only payment, so the fiscal step and updatingOrder see
  // the refund without the earlier payments.
  order.tOrderPriceTypes = {row};
  const FiscalResult fiscal =
      co_await sendFiscal(TFiscalOperation::returnSale, order, result.data, round(event.amount));
  if (!out.isActive()) co_return false;
  if (fiscalRefused(out, fiscal)) co_return false;
  const std::optional<AppFiscalName> fiscalName = co_await services_.fiscalization->defaultFiscal();
  if (!out.isActive()) co_return false;
  // With a default fiscal device, its name is shown as done and stays up for a while before the
  // order is stored.
  if (fiscalName) {
    showDone(out, fiscalNameText(*fiscalName));
    co_await wait(2000);
    if (!out.isActive()) co_return false;
  }
  // The order stays closed after a partial refund, whereas refundPayment opens it.
  order.dOrder.closed = QStringLiteral("1");
  order.dOrder.dtclose = QStringLiteral("now()");
  TailArgs tail;
  tail.fromRefund = true;
  tail.payments = {row};
  tail.pricetypeid = event.pricetypeid;
  const QString refundId = order.dOrder.id;
  // The guest takes a paper of what went back, as after a whole refund, also
  // when the screen closed meanwhile.
  const std::shared_ptr<TerminalPrinting> printing = services_.printing;
  // The result is not used: the receipt is printed from the row built above, and no drawer is
  // opened on this path.
  co_await updatingOrder(order, tail, out);
  PaymentReceiptRequest receipt;
  receipt.orderId = refundId;
  receipt.payment = row;
  co_await printing->paymentReceipt(receipt);
  co_return true;
}
