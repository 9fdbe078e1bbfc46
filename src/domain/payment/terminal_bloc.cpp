/*
 * Carries the payment flow's states and the steps its handlers share: card terminal, cash
 * register, customer display, and the storing of the paid order. A paid order goes through
 * updatingOrder to runTail, which has store() write it and then puts out completed or failed.
 * Approved payments enter a journal before they are stored, and recoverApprovedPayments replays
 * what stayed there. Because a screen can close during any wait, steps test out.isActive() before
 * they put out a state, and hold the services they need in local pointers.
 */
#include "domain/payment/terminal_bloc.h"

#include <exception>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rows.h"
#include "domain/payment/approved_payment_journal.h"
#include "domain/payment/payment_logging.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/shifts/shift_use_cases.h"

namespace {


}  // namespace

// Only the status and the message fields change; the order, the terminal's type and name and the
// skip flags carry over. Callers therefore set error, failure or loadingText after this call, and
// must clear any other field themselves.
TerminalState TerminalState::next(TerminalBlocStatus nextStatus) const {
  TerminalState s = *this;
  s.status = nextStatus;
  s.error.reset();
  s.errorMessage.reset();
  s.loadingText.reset();
  s.failure.reset();
  return s;
}

TerminalBloc::TerminalBloc(Services services, QObject* parent)
    : Bloc(TerminalState{}, parent), services_(std::move(services)) {
  if (!services_.askAccess) {
    // With no one to ask for a PIN, only the signed-in employee's own rights count.
    services_.askAccess = [](RightRefs rights) -> QCoro::Task<bool> {
      co_return ApplicationRights::allEdit(rights);
    };
  }
  on<TerminalInit>(&TerminalBloc::onInit);
  on<TerminalCancel>(&TerminalBloc::onCancel);
  on<TerminalPaymentCard>(&TerminalBloc::onPaymentCard, sequential());
  on<TerminalPaymentCash>(&TerminalBloc::onPaymentCash);
  on<TerminalTips>(&TerminalBloc::onTips);
  on<TerminalRefund>(&TerminalBloc::onRefund);
  on<TerminalPartRefund>(&TerminalBloc::onPartRefund);
  on<TerminalVoid>(&TerminalBloc::onVoid);
  on<TerminalPaymentReport>(&TerminalBloc::onPaymentReport);
  on<TerminalReportX>(&TerminalBloc::onReportX);
  on<TerminalReportZ>(&TerminalBloc::onReportZ);
  on<TerminalCloseShift>(&TerminalBloc::onCloseShift);
  on<TerminalCloseBatch>(&TerminalBloc::onCloseBatch);
  on<TerminalBatchInfo>(&TerminalBloc::onBatchInfo);
  on<TerminalCustomerScreenPaymentFailed>(&TerminalBloc::onCustomerScreenFailed);
  on<TerminalCustomerScreenPayCompleted>(&TerminalBloc::onCustomerScreenCompleted);
}

TerminalBloc::~TerminalBloc() = default;

QCoro::Task<> TerminalBloc::onInit(const TerminalInit&, Emit& out) {
  TerminalState s = out.state().next(TerminalBlocStatus::initial);
  s.loadingText = AppLocalizations::instance().text(u"terminalScreenContentWait");
  // next() would carry the last run's terminal names and skip flags into this one, so they are
  // cleared by hand. Keys in running_ stay claimed, as their work may still be going on.
  s.terminalType = QString();
  s.terminalName = QString();
  s.skipTerminal = false;
  s.skipFiscal = false;
  closedInShift_.clear();
  out(std::move(s));
  co_return;
}

QCoro::Task<> TerminalBloc::onCancel(const TerminalCancel&, Emit&) {
  // The local pointer keeps the operation alive while it disconnects, even if another send
  // replaces current_ meanwhile. No state is put out from here.
  const std::shared_ptr<TerminalOperation> terminal = current_;
  if (!terminal) co_return;
  co_await terminal->disconnection();
}

QCoro::Task<> TerminalBloc::onPaymentReport(const TerminalPaymentReport&, Emit&) { co_return; }

QCoro::Task<> TerminalBloc::onCustomerScreenFailed(const TerminalCustomerScreenPaymentFailed& event, Emit& out) {
  const QString token = services_.session->pairedDisplayToken();
  // An unpaired session has an empty token, which an event with an empty sender would match, so an
  // empty token is refused on its own.
  if (!awaitingDisplayOrder_ || token.isEmpty() || event.sender != token) co_return;
  awaitingDisplayOrder_.reset();
  out(out.state().next(TerminalBlocStatus::customerScreenPaymentFailed));
}

QCoro::Task<> TerminalBloc::onCustomerScreenCompleted(const TerminalCustomerScreenPayCompleted& event, Emit& out) {
  // Only the paired display's own connection may finish a payment, and only
  // the one it was handed.
  const QString token = services_.session->pairedDisplayToken();
  if (!awaitingDisplayOrder_ || token.isEmpty() || event.sender != token ||
      event.orderid != *awaitingDisplayOrder_) {
    co_return;
  }
  // Cleared before the read below: a second completion that arrives during the wait finds no
  // awaited order and is dropped.
  awaitingDisplayOrder_.reset();
  std::optional<AOrder> order;
  // A catch block cannot co_await, so the exception is kept here and logged after it. The same
  // pattern is used throughout the flow.
  std::exception_ptr error;
  try {
    const RemoteOrderRead read = co_await services_.getOrder->handle(event.orderid);
    order = read.order;
  } catch (...) {
    error = std::current_exception();
  }
  if (!out.isActive()) co_return;
  if (error) co_await log(error, "_onTerminalCustomerScreenPayCompleted");
  // An order that was not found and a read that threw both end here, since without the order there
  // is nothing to show as paid.
  if (!order) {
    fail(out, QStringLiteral("Error customer screen"));
    co_return;
  }
  TerminalState s = out.state().next(TerminalBlocStatus::customerScreenPayCompleted);
  s.order = std::move(order);
  out(std::move(s));
}

// ---- shared steps ----

QCoro::Task<> TerminalBloc::log(std::exception_ptr error, const char* method) {
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("TerminalBloc"), QString::fromLatin1(method));
}

// The failure kind stays empty, as next() has cleared it; the payment runner then reports the
// general error kind with this message.
void TerminalBloc::fail(Emit& out, const QString& message) {
  TerminalState s = out.state().next(TerminalBlocStatus::failed);
  s.error = message;
  out(std::move(s));
}

// Exceptions from `work` stop here. The order is fixed: first the caller's onFailure, while the
// screen is still there, then the log, and last the failed state, so the cleanup is done before
// the operator can act on the message.
QCoro::Task<> TerminalBloc::guarded(Emit& out, const char* method, std::function<QCoro::Task<>()> work,
                                    std::function<QCoro::Task<>()> onFailure) {
  std::exception_ptr error;
  try {
    co_await work();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  if (onFailure && out.isActive()) co_await onFailure();
  co_await log(error, method);
  if (out.isActive()) fail(out, ExceptionUtils::operatorText(error));
}

// Runs a reversal at most once per key. A second call with the same key returns without any state,
// both while the first runs and after it has succeeded, because a finished key stays claimed. Only
// work that answered false or threw gives its key back, so that it can be tried again.
QCoro::Task<> TerminalBloc::reverseOnce(Emit& out, QString key, const char* method,
                                        std::function<QCoro::Task<bool>()> work) {
  if (!claim(key)) co_return;
  bool done = false;
  // If the work throws, the assignment is never reached and `done` stays false. The captures by
  // reference hold because guarded() is awaited before this frame ends.
  auto run = [&work, &done]() -> QCoro::Task<> { done = co_await work(); };
  co_await guarded(out, method, run);
  // release() uses the bloc's own set, so it is called only while the emitter is active.
  if (!done && out.isActive()) release(key);
}

void TerminalBloc::askConfirmation(Emit& out, std::u16string_view question) {
  TerminalState s = out.state().next(TerminalBlocStatus::dialog);
  s.loadingText = AppLocalizations::instance().text(question);
  out(std::move(s));
}

void TerminalBloc::showWaiting(Emit& out, std::u16string_view text, const QString& type, const QString& name) {
  TerminalState s = out.state().next(TerminalBlocStatus::loading);
  s.loadingText = AppLocalizations::instance().text(text);
  s.terminalType = type;
  s.terminalName = name;
  out(std::move(s));
}

// True tells the caller to stop: either the emitter is no longer active, or a cancel or failed
// state has been put out. `result` and `device` are references held across a wait, so the caller
// must keep them alive until this returns.
QCoro::Task<bool> TerminalBloc::terminalRefused(const TerminalResult& result,
                                                const std::optional<SPaymentDevice>& device, QString deviceName,
                                                Emit& out) {
  if (!out.isActive()) co_return true;
  if (result.succeeded()) co_return false;
  // A failed result without an error text counts as a cancellation and is shown as cancel, not as
  // a failure.
  if (result.error.isEmpty()) {
    out(out.state().next(TerminalBlocStatus::cancel));
    co_return true;
  }
  // The lookup behind this text waits, hence the second test for an active emitter after it.
  const QString message = co_await notConfiguredText(result.error, device);
  if (!out.isActive()) co_return true;
  TerminalState s = out.state().next(TerminalBlocStatus::failed);
  s.error = message;
  s.errorMessage = result.errorMessage;
  s.failure = paymentFailureOf(result);
  s.terminalType = ParseToString::toName(result.provider);
  s.terminalName = deviceName;
  out(std::move(s));
  co_return true;
}

void TerminalBloc::showApproved(Emit& out, const TerminalResult& result, const QString& deviceName) {
  TerminalState s = out.state().next(TerminalBlocStatus::success);
  // On success the `error` field carries the terminal's status text, so a filled `error` alone
  // does not mean failure; the status decides.
  s.error = result.status;
  s.terminalType = ParseToString::toName(result.provider);
  s.terminalName = deviceName;
  out(std::move(s));
}

// Follows the same convention as the card terminal: true means stop, and a refusal without text is
// shown as cancel. A refusal with text is reported as declined.
bool TerminalBloc::fiscalRefused(Emit& out, const FiscalResult& fiscal) {
  if (fiscal.succeeded()) return false;
  if (fiscal.text.isEmpty()) {
    out(out.state().next(TerminalBlocStatus::cancel));
    return true;
  }
  TerminalState s = out.state().next(TerminalBlocStatus::failed);
  s.error = fiscal.text;
  s.failure = PaymentFailureKind::declined;
  s.terminalType = s.terminalName = fiscalNameText(fiscal.fiscalName);
  out(std::move(s));
  return true;
}

void TerminalBloc::showDone(Emit& out, const QString& name) {
  TerminalState s = out.state().next(TerminalBlocStatus::success);
  s.error = QStringLiteral("success");
  s.terminalType = s.terminalName = name;
  out(std::move(s));
}

// True only when the register did the operation and the screen is still there, so a caller can
// chain further steps on it. `name` serves as both terminal type and name on the waiting and done
// states.
QCoro::Task<bool> TerminalBloc::fiscalDayReport(TFiscalOperation operation, QString name, bool skippable,
                                                Emit& out) {
  showWaiting(out, u"terminalScreenContentWait", name, name);
  // A day operation belongs to no order, so it goes out without order or payment data and with
  // amount 0.
  const FiscalResult result = co_await sendFiscal(operation, std::nullopt, std::nullopt, 0);
  if (!out.isActive()) co_return false;
  if (!result.succeeded()) {
    TerminalState s = out.state().next(TerminalBlocStatus::failed);
    s.error = result.text;
    s.terminalType = s.terminalName = fiscalNameText(result.fiscalName);
    // The flag is only ever raised here; when the step may not be skipped, it keeps the value the
    // state already had.
    if (skippable) s.skipFiscal = true;
    out(std::move(s));
    co_return false;
  }
  showDone(out, name);
  // Held before the pause: the register has done its work by now, so its report is handed on even
  // if the screen closes during that second.
  const std::shared_ptr<TerminalReports> reports = services_.reports;
  co_await wait(1000);
  co_await reports->fiscalReport(result.fiscalName, result.data.value_or(Json::object()));
  co_return out.isActive();
}

double TerminalBloc::round(double amount) const {
  return DecimalExtension::correctTo(amount, services_.session->digits());
}

QCoro::Task<> TerminalBloc::wait(qint64 ms) {
  // A clock given with the services takes the place of the global one, so these pauses run on
  // whatever time it keeps.
  Clock& clock = services_.clock ? *services_.clock : Clock::instance();
  co_await clock.sleep(ms);
}

// There is no wait between the test and the insertion, so two handlers interleaving at their waits
// cannot both claim one key.
bool TerminalBloc::claim(const QString& key) {
  if (running_.contains(key)) return false;
  running_.insert(key);
  return true;
}

void TerminalBloc::release(const QString& key) { running_.remove(key); }

QCoro::Task<TerminalResult> TerminalBloc::sendTerminal(TerminalData data) {
  // The operation's name is read first because `data` is moved into the terminal below.
  const QString operation = transactionTypeName(data.transactionType);
  qCDebug(lcPayment).noquote() << "card terminal" << operation << "on device"
                               << (data.paymentDevice ? data.paymentDevice->id : QStringLiteral("none"));
  std::shared_ptr<TerminalOperation> terminal = services_.terminals(std::move(data));
  // Set before the send is awaited, since that is when onCancel needs to find the operation to
  // disconnect. The local pointer keeps it alive if current_ is replaced during the wait.
  current_ = terminal;
  TerminalResult result = co_await terminal->send();
  qCDebug(lcPayment).noquote() << "card terminal" << operation << (result.succeeded() ? "approved" : "failed")
                               << providerKey(result.provider) << result.status;
  co_return result;
}

// Decides whether money was taken without a card terminal. The cash flag settles it at once;
// otherwise there must be no device, a real type that is not the slip type, and no terminal data.
// Type "7" without a device and with "{}" is by hand, while the same payment with {"ref":1} is
// not.
bool TerminalBloc::takenByHand(const TerminalPaymentRequest& request) const {
  if (request.isCash) return true;
  if (request.paymentDevice || request.pricetypeid.isEmpty()) return false;
  if (request.pricetypeid == QLatin1String("0") || request.pricetypeid == services_.session->slipId()) return false;
  const QString data = request.paymentData.value_or(QString()).trimmed();
  // "{}" is the placeholder a tip request gets when it has no data, so it counts as none, as does
  // the text "null".
  return data.isEmpty() || data == QLatin1String("{}") || data == QLatin1String("null");
}

QCoro::Task<FiscalResult> TerminalBloc::sendFiscal(TFiscalOperation operation, std::optional<AOrder> order,
                                                   std::optional<Json> paymentData, double amount) {
  FiscalResult result =
      co_await services_.fiscalSend(operation, std::move(order), std::move(paymentData), amount);
  qCDebug(lcPayment).noquote() << "fiscal" << fiscalOperationName(operation)
                               << (result.succeeded() ? "done" : "failed")
                               << fiscalNameText(result.fiscalName);
  co_return result;
}

QCoro::Task<DOrder> TerminalBloc::freshHeader(QString orderId) {
  // The id goes into a condition text: only a number may.
  if (!OrderIds::isDecimalInteger(orderId)) throw std::invalid_argument("order id is not a number");
  const QString condition = QStringLiteral("id = ") + orderId;
  // For order "42" the condition reads "id = 42". No match throws, so a caller never goes on with
  // an empty header.
  const std::vector<DOrder> headers = co_await services_.getOrder->getByConditionOrder(condition);
  if (headers.empty()) throw std::runtime_error("order header is not found");
  co_return DOrder(headers.front());
}

QCoro::Task<> TerminalBloc::sendFailedMessage(const AOrder& order) {
  Json rows = Json::array();
  for (const auto& p : order.tOrderPriceTypes) rows.push_back(p.toJson());
  // The same rows go out from either side of the pair; the message name and the status tell the
  // receiver whether the display or the main screen failed.
  const bool display = services_.session->isCustomerDisplay();
  Json data = Json::array({rows, "customer_screen", display ? "payment_failed" : "main_screen_payment_failed"});
  const QString status = display ? QStringLiteral("from_customer_screen") : QStringLiteral("for_customer_screen");
  Json details{{"t_orders", rows}};
  // The paired display only hears of the failure: a closed channel must not
  // keep the payment from ending in its failure state.
  std::exception_ptr error;
  try {
    co_await services_.socket->send(std::move(data), status, std::move(details));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await log(error, "sendFailedMessage");
}

// A payment outside a split gets no label. The check's number and the count of checks are both
// read out of its name, so the name's format matters here. Only the card amount is rounded; the
// check's own sums are written as they stand.
std::optional<QString> TerminalBloc::splitLabel(const std::optional<SplitCheck>& check, double amount) const {
  if (!check) return std::nullopt;
  const QString number = NewOrderCheckoutBlocInterface::extractCurrentNumber(check->name);
  const QString count = QString::number(NewOrderCheckoutBlocInterface::extractMaxNumber(check->name));
  return SplitCheck::decodeLabel(check->splitType, number, count,
                                 QStringLiteral("Card:") + json::doubleText(round(amount)),
                                 json::doubleText(check->paid), json::doubleText(check->remaining),
                                 json::doubleText(check->subtotal));
}

void TerminalBloc::mergeTaxes(AOrder& order, const CalculateOrderModel& model) {
  OrderRows::mergeTaxesOnFees(model, order.tOrderTaxes);
  if (!model.autoGratuityTaxId || !model.autoGratuity) return;
  auto first = std::find_if(order.tOrderTaxes.begin(), order.tOrderTaxes.end(),
                            [&](const TOrderTax& t) { return t.tax_id == *model.autoGratuityTaxId; });
  // Safe to repeat: the gratuity row is added once and afterwards only corrected. With 18.00 on
  // the order and 20.00 in the model, the existing row takes the new amount and percent and keeps
  // its other fields.
  if (first == order.tOrderTaxes.end()) {
    order.tOrderTaxes.push_back(*model.autoGratuity);
  } else if (first->fee_amount != model.autoGratuity->fee_amount) {
    first->fee_amount = model.autoGratuity->fee_amount;
    first->fee_percent = model.autoGratuity->fee_percent;
  }
}

QCoro::Task<QString> TerminalBloc::notConfiguredText(QString errorText, std::optional<SPaymentDevice> device) {
  const QString id = device ? device->id : QStringLiteral("0");
  const std::shared_ptr<GetPaymentDevices> devices = services_.paymentDevices;
  const std::optional<SPaymentDevice> known = co_await devices->getDefaultDeviceById(id);
  // A device known on this workstation leaves the text alone. An unknown one, or none at all
  // (looked up as "0"), adds the hints below, such as "go to workspace [Bar, Hall]"; if the
  // workplace lookup fails, only that line is left out.
  if (known) co_return errorText;
  QString text = errorText + QLatin1Char('\n') + (device ? device->name : QString()) +
                 QStringLiteral(" terminal is not configured on this workstation.");
  QStringList names;
  std::exception_ptr error;
  try {
    names = co_await devices->getWorkplaceNameByPaymentDeviceId(id);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await log(error, "notConfiguredText");
  if (!names.isEmpty()) {
    text += QStringLiteral("\ngo to workspace [") + names.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  text += QStringLiteral("\nor check your device's internet connection");
  co_return text;
}

QCoro::Task<bool> TerminalBloc::shiftOrBatchClosed(const std::optional<TOrderPriceType>& payment) {
  const std::optional<DChange> shift = co_await services_.shifts->currentChange();
  if (!payment) throw std::runtime_error("TOrderPriceType is missing.");
  const bool open = co_await services_.batch->checkBatchOpenedForPriceType(*payment);
  // No current shift does not count as closed, nor does a closing time that is empty or the text
  // "null". Either a closed shift or a closed batch is enough for true.
  const bool shiftClosed = shift && shift->dtclosed && !shift->dtclosed->isEmpty() &&
                           *shift->dtclosed != QStringLiteral("null");
  co_return shiftClosed || !open;
}

// ---- the shared order tail ----

QCoro::Task<Outcome<AOrder>> TerminalBloc::store(AOrder& order, const TailArgs& args) {
  // An approved payment is stored even when its screen closes meanwhile:
  // the store holds what it uses and touches the bloc before its first
  // wait only.
  const std::shared_ptr<ApprovedPaymentJournal> journal = services_.journal;
  const std::shared_ptr<UpdateRemoteOrder> updateOrder = services_.updateOrder;
  const int digits = services_.session->digits();
  const int storeAttempts = services_.storeAttempts;

  OrderRows::alignLineTaxes(order.tOrderTaxes, order.tOrders);
  std::vector<Json> taxMaps;
  // Made after the alignment above, so the maps hold the tax rows as it left them.
  for (const auto& t : order.tOrderTaxes) taxMaps.push_back(t.toJsonWithID());
  // The paying screen's copy of the lines may be older than the kitchen's
  // last run: a line that Send printed can still read "to print" there.
  // The payment writes the kitchen state only of the lines it releases
  // itself; every other line keeps the state the server has, so the
  // kitchen run after the payment never prints a sent line again.
  QSet<QString> released;
  if (order.dOrder.order_type == DOrderType::kiosk) {
    for (auto& line : order.tOrders) {
      if (line.print_priority == -2) {
        line.print_priority = -1;
        line.printed = 1;
        // Without its id in `released` the new print state would stay local, because the update
        // writes kitchen state only for those ids.
        released.insert(line.id);
      }
    }
  }
  const auto note = [&](const TOrder& line) {
    if (line.printed != 0 && args.unsent.contains(line.id)) released.insert(line.id);
  };
  for (const TOrder& line : order.tOrders) {
    note(line);
    for (const TOrder& modifier : line.modifiers) note(modifier);
  }
  Json deliveryMap = Json::object();
  if (order.dOrderDelivery) {
    double paid = 0;
    // Rounded at every step so that the comparison below is not missed by a fraction: ten payments
    // of 0.10 add up to 0.9999999999999999 in plain doubles, less than a total of 1.00. A row
    // without a sum counts as 0.
    for (const auto& p : order.tOrderPriceTypes) paid = DecimalExtension::correctTo(paid + p.sum.value_or(0), digits);
    if (paid >= order.dOrder.totalsum) order.dOrderDelivery->is_payed = QStringLiteral("1");
    deliveryMap = Json{{"is_payed", json::utf8(order.dOrderDelivery->is_payed)}};
  }
  // Tip changes and updates without payments skip the journal and get a single attempt.
  const bool approved = journal && !args.payments.empty() && !args.fromTips;
  const QString paymentId = args.payments.empty() ? QString() : args.payments.back().id.value_or(QString());
  if (approved) {
    ApprovedPaymentJournal::Entry entry{paymentId, order.dOrder, args.payments, args.discounts, taxMaps};
    // Written before the first attempt: if the program stops between approval and storing, the
    // entry is what lets the payment be recorded later.
    co_await journal->approved(entry);
  }
  Outcome<AOrder> stored;
  // A setting of 0 or less still gives one attempt.
  const int attempts = approved ? std::max(1, storeAttempts) : 1;
  for (int attempt = 0; attempt < attempts && !stored.value; ++attempt) {
    // Built anew for each attempt because send() takes it by move.
    UpdateOrderArgs update;
    update.dOrder = order.dOrder;
    update.tOrderPriceTypes = args.payments;
    update.tOrders = order.tOrders;
    update.kitchenStateOf = released;
    update.tOrderDiscounts = args.discounts;
    update.taxMaps = taxMaps;
    update.rTableDetails = args.rTableDetails;
    update.dOrderDeliveryMap = deliveryMap;
    std::exception_ptr error;
    try {
      stored = co_await updateOrder->send(std::move(update));
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      co_await log(error, "_onUpdatingOrder");
      // A thrown error becomes a failed outcome, so the loop can try again and the last failure
      // reaches the caller with its text.
      stored = Outcome<AOrder>::fail(ExceptionUtils::operatorText(error));
    }
  }
  // Only a stored order settles its journal entry; otherwise the entry stays pending for
  // recoverApprovedPayments.
  if (stored.value && approved) co_await journal->stored(paymentId, order.dOrder.id);
  if (!stored.value && approved) {
    qCWarning(lcPayment).noquote() << "approved payment" << paymentId << "of order" << order.dOrder.id
                                   << "not stored after" << attempts << "attempts; the next start records it";
  }
  co_return stored;
}

// Takes the order and arguments by value because runTail and store work on references across their
// waits; this frame keeps them alive. An exception in the tail is logged, shown if the screen is
// still there, and answered with false.
QCoro::Task<bool> TerminalBloc::updatingOrder(AOrder order, TailArgs args, Emit& out) {
  std::exception_ptr error;
  bool stored = false;
  try {
    stored = co_await runTail(order, args, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return stored;
  co_await log(error, "_onUpdatingOrder");
  if (out.isActive()) fail(out, ExceptionUtils::operatorText(error));
  co_return false;
}

QCoro::Task<bool> TerminalBloc::runTail(AOrder& order, const TailArgs& args, Emit& out) {
  // Held here: the order is stored, and its kitchen run made, even when the
  // screen closes while they wait.
  const std::shared_ptr<TerminalSession> session = services_.session;
  const std::shared_ptr<GetLocalFiscalization> fiscalization = services_.fiscalization;
  const std::shared_ptr<TerminalPrinting> printing = services_.printing;
  const bool tipUse = session->tipUse();
  const bool tipAsk = session->tipAsk();
  const QString orderoutId = session->orderoutId();

  // The store reads the bloc before its first wait: it comes first.
  const Outcome<AOrder> outcome = co_await store(order, args);
  const std::optional<AOrder>& stored = outcome.value;
  if (!out.isActive()) co_return stored.has_value();
  const std::optional<AppFiscalName> fiscalName = co_await fiscalization->defaultFiscal();
  const bool afterPayment = co_await fiscalization->getAfterPayment();
  if (!out.isActive()) co_return stored.has_value();
  if (!stored) {
    fail(out, UpdateRemoteOrder::failureText(outcome));
  } else {
    // Refunds never push. When the flow asks for tips, the payment itself holds back and the tip
    // step that follows pushes, so the order goes out with its tip; with orderOutAtOnce or no tip
    // question, the payment pushes and the tip step does not.
    bool push = false;
    if (args.orderOutAtOnce) {
      push = !args.fromRefund && !args.fromTips;
    } else if (!tipAsk) {
      push = !args.fromTips && !args.fromRefund;
    } else {
      push = args.fromTips && !args.fromRefund;
    }
    if (!orderoutId.isEmpty() && stored->dOrder.closed == QStringLiteral("1") && push) {
      co_await pushOrderOut(*stored);
    }
    // The stored rows replace the local ones, so the completed state shows the payments as they
    // were saved.
    order.tOrderPriceTypes = stored->tOrderPriceTypes;
    if (!out.isActive()) co_return true;
    if (order.tOrderPriceTypes.empty()) {
      fail(out, QStringLiteral("Order saving error, payment is empty"));
    } else {
      // The last stored row is taken as this payment: its id and data go into the state, and the
      // payment runner hands that id to the screen. The test for an empty list above has to come
      // first.
      const TOrderPriceType& last = order.tOrderPriceTypes.back();
      TerminalState s = out.state().next(TerminalBlocStatus::completed);
      s.autoPrintCheck = session->autoPrintCheck();
      s.withRouteToTips = tipUse && tipAsk;
      s.fromRefund = args.fromRefund;
      s.fromTips = args.fromTips;
      s.pricetypeid = args.pricetypeid;
      s.order = order;
      s.paymantData = last.payment_data;
      s.paymendId = last.id.value_or(QString());
      s.terminalType = QString();
      s.terminalName = QString();
      // Stays off without a default register, and also when getAfterPayment answered true.
      s.isFiscalization = fiscalName.has_value() && !afterPayment;
      out(std::move(s));
    }
  }
  // Comes after the state is put out, so the screen does not wait for the ticket.
  co_await printing->kitchenTicket(order.dOrder.id);
  co_return stored.has_value();
}

QCoro::Task<> TerminalBloc::pushOrderOut(AOrder order) {
  // The lookup is optional: without one, or when it finds nobody, the order goes out with no
  // client. An error here is only logged, since the payment is already stored.
  const auto client = services_.client;
  const std::shared_ptr<OrderOutChannel> orderOut = services_.orderOut;
  std::exception_ptr error;
  try {
    std::optional<SClient> found;
    if (client) found = co_await client(order.dOrder.clientid);
    co_await orderOut->create(order, found);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await log(error, "orderOutApi");
}

// Returns how many payments were newly recorded. With three entries, one already on the server and
// one whose store is refused, the answer is 1 and the refused one stays pending.
QCoro::Task<int> TerminalBloc::recoverApprovedPayments() {
  if (!services_.journal) co_return 0;
  int recorded = 0;
  const std::vector<ApprovedPaymentJournal::Entry> entries = co_await services_.journal->pending();
  for (const auto& entry : entries) {
    std::exception_ptr error;
    try {
      const RemoteOrderRead read = co_await services_.getOrder->handle(entry.dOrder.id);
      bool present = false;
      if (read.order) {
        // The server's order is searched for the payment's id, so one that was stored just before
        // the program stopped is not added twice. An order that comes back empty counts as not
        // having it.
        for (const auto& p : read.order->tOrderPriceTypes) present = present || p.id == entry.paymentId;
      }
      if (!present) {
        UpdateOrderArgs update;
        // The entry carries no lines, so only the header, payments, discounts and taxes are sent.
        update.dOrder = entry.dOrder;
        update.tOrderPriceTypes = entry.payments;
        update.tOrderDiscounts = entry.discounts;
        update.taxMaps = entry.taxMaps;
        const std::optional<AOrder> stored = co_await services_.updateOrder->handle(std::move(update));
        if (!stored) continue;
        ++recorded;
      }
      // Reached both for a payment just recorded and for one found already present, so neither is
      // looked at again.
      co_await services_.journal->stored(entry.paymentId, entry.dOrder.id);
    } catch (...) {
      // Kept per entry, so one failing order does not stop the rest from being recovered.
      error = std::current_exception();
    }
    if (error) co_await log(error, "recoverApprovedPayments");
  }
  if (!entries.empty()) {
    qCInfo(lcPayment) << "recorded" << recorded << "of" << entries.size()
                      << "approved payments found unstored";
  }
  co_return recorded;
}
