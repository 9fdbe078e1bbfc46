/*
 * Runs the work that settles card payments and ends the day: tip changes, batch closes and
 * enquiries, the shift close and the fiscal X and Z reports. Handlers pass their flow to guarded,
 * so an exception thrown midway is logged and shown as failed. A flow shows that it waits, sends
 * its request, turns a refusal into a state, then prints or stores the answer and holds the shown
 * step for a second. Since the screen can go during a suspension, out.isActive() is tested before
 * further states are emitted. The shift close is meant to be repeated with steps skipped, and
 * closedInShift_ carries its progress from run to run.
 */
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/settings/dump_usecases.h"

namespace {

QString endOfDayText(std::u16string_view key) { return AppLocalizations::instance().text(key); }

// True for a provider listed in refusedAfterClose, whose tips need the check for a closed shift or
// batch first. Without a device it is false, so a payment taken without one goes on unchecked.
bool tipGuardedProvider(const TerminalProviderFacts& facts, const std::optional<SPaymentDevice>& device) {
  return device && TerminalProviderFacts::holds(facts.refusedAfterClose, device->typeProvider);
}

// Picks one operation's answer out of a reply nested by provider and then by operation. With
// provider "p" and operation "getBatch", {"p":{"getBatch":{"n":2}}} gives {"n":2}. A missing
// reply, provider block or operation gives an empty object, so callers need no null check.
Json batchSection(const std::optional<Json>& data, const QString& provider, const char* operation) {
  if (!data || !data->is_object()) return Json::object();
  const auto block = data->find(json::utf8(provider));
  if (block == data->end() || !block->is_object()) return Json::object();
  return block->value(operation, Json::object());
}

// Records a batch close under the device's id, with the data given as its evidence. Nothing is
// awaited here, so the calling flow goes on at once.
void postCloseBatch(const std::shared_ptr<OrderReasonsWriter>& reasons, const SPaymentDevice& device,
                    Json batchData) {
  OrderReasonCreateRTableDetail audit;
  audit.type = RTableDetailType::closeBatch;
  audit.rowId = device.id;
  audit.reason = QStringLiteral("Close batch");
  audit.batchData = std::move(batchData);
  postRTableRecord(reasons, audit);
}

// The common base of batch requests: they concern the device as a whole, so no card type is set
// and no order is attached. The caller adds a transaction id where it wants one.
TerminalData batchRequest(const SPaymentDevice& device, TransactionType type) {
  TerminalData request(device, type);
  request.cardType = CardType::none;
  return request;
}

}  // namespace

// ---- tip adjustment ----

QCoro::Task<> TerminalBloc::onTips(const TerminalTips& event, Emit& out) {
  // The coroutine frame holds just a reference to the event, so a copy keeps the data alive across
  // the suspensions. The lambda may capture it by reference because this frame waits until guarded
  // has finished.
  const TerminalTips copy = event;
  auto work = [this, &copy, &out]() -> QCoro::Task<> { co_await adjustTips(copy, out); };
  co_await guarded(out, "_onTerminalTips", work);
}

// Sends the new tip to the terminal first and stores it with the order after approval, so a
// refused tip leaves the stored payment as it was.
QCoro::Task<> TerminalBloc::adjustTips(TerminalTips event, Emit& out) {
  TerminalSession& session = *services_.session;
  // Stays empty when no row of the order has the payment's id; the check below receives it as it
  // is.
  std::optional<TOrderPriceType> payment;
  for (const auto& p : event.order.tOrderPriceTypes) {
    if (p.id && *p.id == event.paymentId) payment = p;
  }
  const std::optional<SPaymentDevice>& device = event.paymentDevice;
  const QString providerText = device ? device->typeProvider : QString();
  const QString deviceName = device ? device->name : QString();
  bool stopped = false;
  // isDialogSkip is set when the operator has answered the warning below. The repeated event then
  // passes this check and goes to the terminal, instead of raising the same warning again.
  if (!event.isDialogSkip && tipGuardedProvider(services_.providerFacts, device)) stopped = co_await shiftOrBatchClosed(payment);
  if (!out.isActive()) co_return;
  if (stopped) {
    TerminalState s = out.state().next(TerminalBlocStatus::warningDialog);
    s.loadingText = QStringLiteral("Cannot adjust tip, the shift is already closed");
    s.terminalType = providerText;
    s.terminalName = deviceName;
    out(std::move(s));
    co_return;
  }
  showWaiting(out, u"terminalScreenContentWaitCard", providerText, deviceName);
  // A missing tip counts as 0. The rounded value is used both for the request and for the stored
  // row, so the two cannot differ.
  const double tip = round(event.tipAmount.value_or(0));
  TerminalData request(device, TransactionType::addTip);
  request.order = event.order;
  request.tipAmt = tip;
  // The data stored with the original payment goes along with the request. Anything that does not
  // parse to an object is sent as an empty object, so the receiver can look up keys without a type
  // check.
  const Json stored = json::parseOrNull(event.paymentData.value_or(QString()));
  request.paymentData = stored.is_object() ? stored : Json::object();
  request.transactionUniqueId = session.newId();
  const TerminalResult result = co_await sendTerminal(std::move(request));
  // terminalRefused has already shown the cancel or the failure, or found the screen gone, so
  // nothing more is emitted here.
  const bool refused = co_await terminalRefused(result, device, deviceName, out);
  if (refused) co_return;
  showApproved(out, result, deviceName);
  co_await wait(1000);
  if (!out.isActive()) co_return;
  TOrderPriceType row;
  // The row reuses the id of the existing payment, so it stands for that payment with its new tip.
  // Sum and tip stay apart: an amount of 50 with a tip of 7.5 gives sum 50 and tip_amount 7.5, not
  // 57.5.
  row.id = event.paymentId;
  row.pricetypeid = event.pricetypeid;
  row.sum = event.amount;
  row.tip_id = event.tipId;
  row.tip_amount = tip;
  row.orderid = event.order.dOrder.id;
  // Set just when the terminal returned data; otherwise the field keeps its default.
  if (result.data) row.payment_data = json::dump(*result.data);
  row.payment_device_id = device ? device->id : QStringLiteral("0");
  std::vector<Json> details;
  if (event.signature) {
    // A failed upload does not stop the flow, because the terminal has approved the tip by now.
    // The signature detail is then stored with an empty value.
    const ImageUploadResult upload = co_await services_.addImage->handle(*event.signature);
    if (!out.isActive()) co_return;
    details.push_back(Json{{"id", json::utf8(session.newId())},
                           {"table_name", "t_order_price_type"},
                           {"table_row_id", json::utf8(event.paymentId)},
                           {"key_name", "payment.signature"},
                           {"key_value", upload.ok ? json::utf8(upload.value) : std::string()}});
  }
  AOrder order = event.order;
  order.tOrderPriceTypes.push_back(row);
  TailArgs tail;
  tail.fromTips = true;
  tail.payments = {row};
  tail.pricetypeid = event.pricetypeid;
  tail.rTableDetails = details;
  co_await updatingOrder(order, tail, out);
}

// ---- batch close ----

QCoro::Task<> TerminalBloc::onCloseBatch(const TerminalCloseBatch& event, Emit& out) {
  const TerminalCloseBatch copy = event;
  auto work = [this, &copy, &out]() -> QCoro::Task<> { co_await closeBatch(copy, out); };
  co_await guarded(out, "_onTerminalCloseBatch", work);
}

// Closes the batch of one device. The order matters: the right is checked before the terminal is
// contacted, and the audit record is posted before the report is printed.
QCoro::Task<> TerminalBloc::closeBatch(TerminalCloseBatch event, Emit& out) {
  if (!event.paymentDevice) {
    fail(out, endOfDayText(u"terminalScreenHintsNoDevice"));
    co_return;
  }
  const SPaymentDevice device = *event.paymentDevice;
  // Asked here rather than by the screens, so that no way into the flow
  // closes a batch without the right.
  const bool allowed = co_await services_.askAccess(ApplicationRights::closeBatchRights());
  if (!out.isActive()) co_return;
  if (!allowed) {
    out(out.state().next(TerminalBlocStatus::cancel));
    co_return;
  }
  showWaiting(out, u"terminalScreenContentWait", device.typeProvider, device.name);
  // Read before the closing request goes out, while the batch is still open; the report later sets
  // these figures beside the provider's.
  const std::optional<OpenBatchFigures> own = co_await ownBatch(device);
  if (!out.isActive()) co_return;
  TerminalData request = batchRequest(device, TransactionType::closingBatch);
  request.transactionUniqueId = services_.session->newId();
  const TerminalResult result = co_await sendTerminal(std::move(request));
  if (!out.isActive()) co_return;
  if (!result.succeeded()) {
    TerminalState s = out.state().next(TerminalBlocStatus::failed);
    // Here a failure without an error text counts as a batch with nothing to close, unlike in
    // terminalRefused, where it means a cancel.
    s.error = result.error.isEmpty()
                  ? QStringLiteral("Is not possible to close the batch cause there are no transactions")
                  : result.error;
    s.errorMessage = result.errorMessage;
    s.terminalType = device.typeProvider;
    s.terminalName = device.name;
    s.paymentDevice = device;
    out(std::move(s));
    co_return;
  }
  // An approval without data cannot be reported or audited. The exception leaves through guarded,
  // which shows the failed state.
  if (!result.data || result.data->empty()) throw std::runtime_error("paymentData isEmpty");
  const Json section = batchSection(result.data, device.typeProvider, "closingBatch");
  services_.reports->checkBatch(device, section);
  // The audit gets its own copy, so shortening it below leaves section complete for the printed
  // report.
  Json audit = json::parseOrNull(json::dump(section));
  if (TerminalProviderFacts::holds(services_.providerFacts.auditOmitsTransactions, device.typeProvider) &&
      audit.is_object()) {
    Json* report = nullptr;
    // The contains tests come before the lookups because operator[] on a missing key would insert
    // a null and so alter the audit record.
    if (audit.contains("payload") && audit["payload"].is_object() && audit["payload"].contains("report")) {
      report = &audit["payload"]["report"];
    }
    if (report && report->is_object()) (*report)["transactions"] = "removed, please check api_request";
  }
  postCloseBatch(services_.reasons, device, audit);
  showApproved(out, result, device.name);
  co_await services_.reports->closeBatchReport(section, result.provider, false, own);
  co_await wait(1000);
  if (!out.isActive()) co_return;
  out(out.state().next(TerminalBlocStatus::success));
  co_await wait(1000);
  if (!out.isActive()) co_return;
  out(out.state().next(TerminalBlocStatus::completed));
  services_.reports->reloadCurrentStatus();
}

// The figures are an extra to the report, so a missing port or a failed read gives none and the
// caller carries on.
QCoro::Task<std::optional<OpenBatchFigures>> TerminalBloc::ownBatch(SPaymentDevice device) {
  if (!services_.openBatch) co_return std::nullopt;
  std::exception_ptr error;
  try {
    co_return co_await services_.openBatch(device.id);
  } catch (...) {
    // co_await is not allowed inside a catch block, so the exception is kept and logged after it.
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("TerminalBloc"), QStringLiteral("_ownBatch"));
  co_return std::nullopt;
}

QCoro::Task<> TerminalBloc::onBatchInfo(const TerminalBatchInfo& event, Emit& out) {
  const TerminalBatchInfo copy = event;
  auto work = [this, &copy, &out]() -> QCoro::Task<> { co_await batchInfo(copy, out); };
  co_await guarded(out, "_onTerminalBatchInfo", work);
}

// Reads the open batch without closing it, so nothing is audited or checked. Without a device it
// ends with no state emitted.
QCoro::Task<> TerminalBloc::batchInfo(TerminalBatchInfo event, Emit& out) {
  if (!event.paymentDevice) co_return;
  const SPaymentDevice device = *event.paymentDevice;
  showWaiting(out, u"terminalScreenContentWait", device.typeProvider, device.name);
  const std::optional<OpenBatchFigures> own = co_await ownBatch(device);
  if (!out.isActive()) co_return;
  const TerminalResult result = co_await sendTerminal(batchRequest(device, TransactionType::getBatch));
  if (!out.isActive()) co_return;
  if (!result.succeeded()) {
    TerminalState s = out.state().next(TerminalBlocStatus::failed);
    s.error = result.error;
    s.errorMessage = result.errorMessage;
    s.terminalType = device.typeProvider;
    s.terminalName = device.name;
    s.paymentDevice = device;
    out(std::move(s));
    co_return;
  }
  const Json section = batchSection(result.data, device.typeProvider, "getBatch");
  showApproved(out, result, device.name);
  co_await services_.reports->closeBatchReport(section, result.provider, true, own);
  co_await wait(1000);
  if (!out.isActive()) co_return;
  out(out.state().next(TerminalBlocStatus::completed));
}

// ---- shift close ----

QCoro::Task<> TerminalBloc::onCloseShift(const TerminalCloseShift& event, Emit& out) {
  const TerminalCloseShift copy = event;
  auto work = [this, &copy, &out]() -> QCoro::Task<> { co_await closeShift(copy, out); };
  co_await guarded(out, "_onTerminalCloseShift", work);
}

// Closes the batches of the default devices one after another, then runs the Z report, then closes
// the work. A failure stops the run at that step. With devices A, B and C, a failure at B leaves A
// closed; a repeat with B in skip goes straight to C.
QCoro::Task<> TerminalBloc::closeShift(TerminalCloseShift event, Emit& out) {
  const std::optional<SPaymentDevices> defaults = co_await services_.paymentDevices->getDefaultDevices();
  std::vector<SPaymentDevice> devices;
  // Without default devices the list is empty and the run starts with the fiscal part.
  for (const auto& d : defaults ? defaults->list : std::vector<SPaymentDevice>{}) {
    const bool skipped = std::any_of(event.skip.begin(), event.skip.end(),
                                     [&](const SPaymentDevice& s) { return s.id == d.id; });
    // A batch this screen closed already stays closed when the run is repeated.
    if (!skipped && !closedInShift_.contains(d.id)) devices.push_back(d);
  }
  for (const SPaymentDevice& device : devices) {
    if (!out.isActive()) co_return;
    showWaiting(out, u"terminalScreenContentWait", device.typeProvider, device.name);
    const std::optional<OpenBatchFigures> own = co_await ownBatch(device);
    if (!out.isActive()) co_return;
    const TerminalResult result = co_await sendTerminal(batchRequest(device, TransactionType::closingBatch));
    if (!out.isActive()) co_return;
    const bool empty = !result.data || result.data->empty();
    if (!result.succeeded() || empty) {
      TerminalState s = out.state().next(TerminalBlocStatus::failed);
      s.error = result.succeeded() ? QStringLiteral("PaymentData is empty") : result.error;
      if (!result.succeeded()) s.errorMessage = result.errorMessage;
      s.terminalType = device.typeProvider;
      s.terminalName = device.name;
      s.paymentDevice = device;
      // Tells the screen that this device can be passed over; paymentDevice names the one to add
      // to skip for the repeat.
      s.skipTerminal = true;
      out(std::move(s));
      co_return;
    }
    // Marked before the audit and the report, so an exception in either does not make a repeated
    // run close this batch a second time.
    closedInShift_.insert(device.id);
    const Json section = batchSection(result.data, device.typeProvider, "closingBatch");
    services_.reports->checkBatch(device, section);
    postCloseBatch(services_.reasons, device, *result.data);
    showApproved(out, result, device.name);
    co_await services_.reports->closeBatchReport(section, result.provider, false, own);
    co_await wait(1000);
  }
  if (!out.isActive()) co_return;
  if (!event.skipFiscal) {
    const std::optional<AppFiscalName> fiscalName = co_await services_.fiscalization->defaultFiscal();
    if (!out.isActive()) co_return;
    if (fiscalName) {
      const QString name = fiscalNameText(*fiscalName);
      // The report is skippable here: after a refusal the event can come again with skipFiscal
      // set, and the batches closed before are left out of that run.
      const bool reported = co_await fiscalDayReport(TFiscalOperation::zReport, name, true, out);
      if (!reported) co_return;
    }
  }
  // Reached once the Z report went through, was skipped or had no register to run on. A refused
  // report returns earlier and leaves the work open.
  services_.reports->closeWork();
  showDone(out, services_.session->interfaceName());
  co_await wait(1000);
  if (!out.isActive()) co_return;
  out(out.state().next(TerminalBlocStatus::completed));
}

// ---- fiscal reports ----

QCoro::Task<> TerminalBloc::onReportX(const TerminalReportX&, Emit& out) {
  auto work = [this, &out]() -> QCoro::Task<> { co_await fiscalReport(TFiscalOperation::xReport, out); };
  co_await guarded(out, "_onTerminalReportX", work);
}

QCoro::Task<> TerminalBloc::onReportZ(const TerminalReportZ&, Emit& out) {
  auto work = [this, &out]() -> QCoro::Task<> { co_await fiscalReport(TFiscalOperation::zReport, out); };
  co_await guarded(out, "_onTerminalReportZ", work);
}

// A report asked for by itself needs a register, so a missing one is a failure here, while the
// shift close goes on without it.
QCoro::Task<> TerminalBloc::fiscalReport(TFiscalOperation operation, Emit& out) {
  const std::optional<AppFiscalName> fiscalName = co_await services_.fiscalization->defaultFiscal();
  if (!out.isActive()) co_return;
  if (!fiscalName) {
    TerminalState s = out.state().next(TerminalBlocStatus::failed);
    s.error = QStringLiteral("Fiscalization not found");
    // next() keeps the terminal fields, so they are blanked; otherwise this error would appear
    // beside the device of an earlier operation.
    s.terminalType = s.terminalName = QString();
    out(std::move(s));
    co_return;
  }
  const QString name = fiscalNameText(*fiscalName);
  // Not skippable, as the report is the whole operation and there is no later step to go on to.
  const bool reported = co_await fiscalDayReport(operation, name, false, out);
  if (!reported) co_return;
  out(out.state().next(TerminalBlocStatus::completed));
}
