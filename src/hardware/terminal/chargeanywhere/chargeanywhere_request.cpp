/*
 * Carries out one terminal transaction through the gateway and turns the answer into a
 * TerminalResult. send picks the envelope by transaction type, sendRequest posts and logs it, and
 * readAnswer decides between success and refusal. An exception while posting or reading becomes a
 * failed result, followed by a background clear unless the request was cancelled. clearTransaction
 * is the caller's own way to clear: it refuses while inFlight_ is set and otherwise cancels the
 * shared token before it posts.
 */
#include "hardware/terminal/chargeanywhere/chargeanywhere_request.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/dio_client.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"

namespace {

using T = TransactionType;

const QString kChargeAnywhereProvider = QStringLiteral("chargeanywhere");

// Only a JSON number counts: 200 and 200.0 pass, the text "200" does not.
bool isNumber200(const Json& answer) {
  const auto it = answer.find("StatusCode");
  return it != answer.end() && it->is_number() && it->get<double>() == 200;
}

// A missing key and an empty text both read as empty, so callers that must tell them apart ask
// contains first.
QString textAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? QString() : gatewayText(*it);
}

// The batch total in the answer's "Details"."Totals"; 0 without one.
double batchTotal(const Json& answer) {
  const auto details = answer.find("Details");
  if (details == answer.end() || !details->is_object()) return 0;
  const auto totals = details->find("Totals");
  if (totals == details->end() || !totals->is_object()) return 0;
  const auto amount = totals->find("TotalAmount");
  if (amount == totals->end()) return 0;
  if (amount->is_number()) return amount->get<double>();
  bool ok = false;
  // The amount may also arrive as text: "12.50" gives 12.5, and a text that is no number gives 0.
  const double value = gatewayText(*amount).toDouble(&ok);
  return ok ? value : 0;
}

}  // namespace

// data_ and builder_ refer to the same TerminalData, so what sale stores in data_ is seen by the
// builder's next envelope.
ChargeAnyWhereRequest::ChargeAnyWhereRequest(TerminalData& data,
                                             std::shared_ptr<const PaymentGatewayContext> context)
    : data_(data), gateway_(std::move(context)), builder_(data), cancel_(std::make_shared<CancelToken>()) {}

ApiRequest ChargeAnyWhereRequest::newRow(const QString& function) const {
  ApiRequest row;
  row.function = function;
  row.apiName = paymentProviders().find(AppTerminalTypeProvider::chargeanywhere)->logName;
  if (data_.order) row.orderId = data_.order->dOrder.id;
  row.idlink = QStringLiteral("0");
  return row;
}

QCoro::Task<TerminalResult> ChargeAnyWhereRequest::send() {
  inFlight_ = true;
  switch (data_.transactionType) {
    // Both types take the same path: an authorisation, then the tip if there is one.
    case T::auth:
    case T::sale:
      co_return co_await sale();
    case T::refund:
      co_return co_await sendRequest(builder_.toJsonRefund());
    case T::addTip:
      co_return co_await sendRequest(builder_.toJsonTipAdd());
    case T::voidt:
      co_return co_await sendRequest(builder_.toJsonVoid());
    case T::closingBatch:
      co_return co_await sendRequest(builder_.toJsonClosingBatch());
    case T::getBatch:
      co_return TerminalResult::failure(AppTerminalTypeProvider::chargeanywhere,
                                        QStringLiteral("getBatch is not implemented"));
    default:
      co_return TerminalResult::failure(AppTerminalTypeProvider::chargeanywhere);
  }
}

QCoro::Task<TerminalResult> ChargeAnyWhereRequest::sale() {
  TerminalResult authorisation = co_await sendRequest(builder_.toJsonAuth());
  // The tip is sent only after an approved authorisation and only when it is above zero; otherwise
  // the first answer is the whole result.
  if (!authorisation.succeeded() || data_.tipAmt <= 0) co_return authorisation;
  // toJsonTipAdd takes its references from data_.paymentData, so the authorisation's answer must
  // be stored before that envelope is built.
  data_.paymentData = authorisation.data;
  co_await Clock::instance().sleep(kTipDelayMs);
  TerminalResult tip = co_await sendRequest(builder_.toJsonTipAdd());
  if (tip.succeeded()) co_return tip;
  // The authorised money has moved: the sale stands with its own answer, and
  // the tip that did not follow is reported beside it.
  authorisation.errorMessage = QStringLiteral("tip: ") + tip.error;
  co_return authorisation;
}

QCoro::Task<TerminalResult> ChargeAnyWhereRequest::sendRequest(Json envelope) {
  // Starts as a failure, so each early return in readAnswer leaves a failed result without having
  // to set it.
  TerminalResult result = TerminalResult::failure(AppTerminalTypeProvider::chargeanywhere);
  // The row is named after data_.transactionType, so the tip that follows a sale is logged under
  // the sale's type too.
  ApiRequest row = newRow(transactionTypeName(data_.transactionType));
  // C++ does not allow co_await inside a catch handler, so the exception is kept here and logged
  // after the block.
  std::exception_ptr failure;
  try {
    const GatewayAnswer answer = co_await gateway_.post(std::move(envelope), row, kReceiveTimeoutMs, cancel_);
    // readAnswer looks up keys and needs an object. Throwing here sends any other answer down the
    // same path as a failed post, including the clear.
    if (!answer.body.is_object()) throw std::runtime_error("The gateway's answer is not an object");
    co_await readAnswer(result, answer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result.error = ExceptionUtils::describe(failure);
    result.result = TransactionResult::error;
    // readAnswer may have filled the data before something threw; a failed result must not carry
    // it.
    result.data.reset();
    LogOptions options;
    options.disableDialog = true;
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("chargeanywhereSsource"),
                                        QStringLiteral("sendRequest"), options);
  }
  co_await gateway_.context().log(row);
  inFlight_ = false;
  // A refusal by the gateway is an answer and not an exception, so it starts no clear. A cancelled
  // request is left out because clearTransaction, which cancels the token, posts a clear itself.
  if (failure && !cancel_->isCancelled()) {
    // What the gateway may have opened is cleared in the background; the
    // clear names this transaction, whatever other requests do meanwhile.
    auto context = std::make_shared<PaymentGatewayContext>(gateway_.context());
    Json clear = builder_.toJsonClearTransaction(builder_.uniqueId());
    ApiRequest clearRow = newRow(QStringLiteral("clearTransaction"));
    // The lambda owns copies of the envelope and the row and shares a fresh context. It does not
    // capture this, so the task may outlive the request object.
    spawnGuarded(
        [context, clear, clearRow]() mutable -> QCoro::Task<> {
          PaymentGateway gateway(context);
          std::exception_ptr error;
          try {
            co_await gateway.post(clear, clearRow, kReceiveTimeoutMs, nullptr);
          } catch (...) {
            error = std::current_exception();
          }
          // The row is logged before the exception is thrown again; the other way round, a failed
          // clear would leave no row.
          co_await context->log(clearRow);
          if (error) std::rethrow_exception(error);
        },
        QStringLiteral("chargeanywhereSource"), QStringLiteral("clearTransaction"));
  }
  co_return result;
}

QCoro::Task<> ChargeAnyWhereRequest::readAnswer(TerminalResult& result, const GatewayAnswer& answer) {
  const Json& body = answer.body;
  // The refusal text is TransactionResult when that key exists, else StatusText, else "unknown
  // error".
  if (!isNumber200(body)) {
    QString text = textAt(body, "TransactionResult");
    if (!body.contains("TransactionResult")) text = textAt(body, "StatusText");
    if (!body.contains("TransactionResult") && !body.contains("StatusText")) text = QStringLiteral("unknown error");
    result.error = text;
    co_await logRefusal(text, "sendRequest");
    co_return;
  }
  const QString transaction =
      body.contains("TransactionResult") ? textAt(body, "TransactionResult") : QStringLiteral("complete");
  // One of the two signs is enough. A body without TransactionResult but with StatusText "OK"
  // passes and gets the status "complete".
  if (transaction != QLatin1String("APPROVED") && textAt(body, "StatusText") != QLatin1String("OK")) {
    result.error = body.contains("TransactionResult") ? transaction : QStringLiteral("Unknown error");
    co_await logRefusal(result.error, "sendRequest");
    co_return;
  }
  Json stored = body;
  if (data_.transactionType == T::closingBatch) {
    const double total = batchTotal(body);
    // The batch is already closed at this point, so a refusal here only sets errorMessage and the
    // result still ends as a success.
    const std::optional<QString> refused = co_await offerClosedBatch(gateway_.context().instantFunding, total, stored);
    if (refused) {
      result.errorMessage = refused;
      co_await logRefusal(*refused, "sendRequest");
    }
  }
  // The provider name is the same key under which storedTransaction looks for the earlier answer.
  result.data = TerminalFunctions::addPaymentData(data_, kChargeAnywhereProvider, std::move(stored));
  result.result = TransactionResult::success;
  result.status = transaction;
}

QCoro::Task<> ChargeAnyWhereRequest::logRefusal(const QString& text, const char* method) {
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(kChargeAnywhereProvider + QStringLiteral(" \"") + text + QLatin1Char('"'), QString(),
                                      QStringLiteral("chargeAnyWhereSource"), QString::fromLatin1(method),
                                      options);
}

QCoro::Task<bool> ChargeAnyWhereRequest::clearTransaction() {
  if (inFlight_) co_return false;
  // Cancels a token shared with earlier posts. The post below passes none, so this cancellation
  // does not reach the clear itself.
  cancel_->cancel();
  ApiRequest row = newRow(QStringLiteral("clearTransaction"));
  std::exception_ptr failure;
  bool cleared = false;
  try {
    const GatewayAnswer answer =
        co_await gateway_.post(builder_.toJsonClearTransaction(builder_.uniqueId()), row, kReceiveTimeoutMs, nullptr);
    // Cleared needs both the number 200 and StatusText "OK". An exception leaves it false, and the
    // row is logged either way.
    cleared = answer.body.is_object() && isNumber200(answer.body) &&
              textAt(answer.body, "StatusText") == QLatin1String("OK");
    if (!cleared) co_await logRefusal(gatewayText(answer.body), "clearTransaction");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    LogOptions options;
    options.disableDialog = true;
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("chargeanywhereSource"),
                                        QStringLiteral("clearTransaction"), options);
  }
  co_await gateway_.context().log(row);
  co_return cleared;
}
