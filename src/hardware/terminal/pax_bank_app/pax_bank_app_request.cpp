/*
 * Runs a sale, refund or batch close in a bank's payment app and turns its JSON text answer into a
 * TerminalResult. send() sets the package name, then hands over to sale(), refund() or settle(),
 * and these make their SDK call through call(), which logs a row whether the call worked or threw.
 * Errors inside those three become the result's error text and a runtime log entry rather than
 * leaving send(). A sale stores a block in the payment data that a later refund reads for its
 * reference, so the names used on both sides must agree.
 */
#include "hardware/terminal/pax_bank_app/pax_bank_app_request.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"
#include "platform/halyk_sdk/halyk_sdk_platform.h"

namespace {

using P = AppTerminalTypeProvider;
using T = TransactionType;

// Fields copied from the bank's answer into the stored block. refund() later reads tagRRN from
// there, so without it a refund would fail, or go out with reference "0" where the bank allows
// that.
constexpr const char* kTransactionKeys[] = {"amount",      "cardNo", "channel", "dateTime", "issuerName",
                                            "receiptInfo", "tagRRN", "msg",     "result",   "terminalId"};

QString hintPaxBankAppRequest(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// Only a result whose text form is "0" is an approval; a transaction without a result is not
// approved.
bool approved(const Json& transaction) {
  const auto it = transaction.find("result");
  return it != transaction.end() && json::textForm(*it) == QLatin1String("0");
}

// Throws for a missing or non-text field. The callers' catch blocks turn that into the result's
// error, so a decline without a "msg" is reported as "msg is not a text".
QString textOfPaxBankAppRequest(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw std::invalid_argument(std::string(key) + " is not a text");
  return json::qs(it->get<std::string>());
}

Json amountRequest(const QString& amount) {
  return Json{{"amount", json::utf8(amount)}};
}

Json refundRequest(const QString& amount, const QString& reference) {
  return Json{{"amount", json::utf8(amount)}, {"origRRN", json::utf8(reference)}};
}

// Nests the block as provider key, then operation, then block. The map is new and holds just this
// operation; stored payment data is neither read nor changed.
Json providerBlock(AppTerminalTypeProvider provider, const char* operation, Json block) {
  Json entry = Json::object();
  entry[operation] = std::move(block);
  Json map = Json::object();
  map[json::utf8(providerKey(provider))] = std::move(entry);
  return map;
}

// Wraps a decline text as an exception, because logFailure() takes an exception pointer.
std::exception_ptr failureOf(const QString& text) {
  return std::make_exception_ptr(std::runtime_error(text.toStdString()));
}

}  // namespace

// The values are positional. The last four are checksPaxItself, acceptsFlatAnswer,
// refundsWithoutReference and localizedNoDataText; Halyk checks the device itself and has a
// translated text for missing payment data.
const PaxBankAppRequest::Bank HalykRequest::kBank{P::HalykPaxTerminal,
                                                  "com.pax.pspn",
                                                  "HalykPaxRequest",
                                                  "saleTransaction",
                                                  "refundTransaction",
                                                  "closeBatch",
                                                  true,
                                                  false,
                                                  false,
                                                  true};
// Freedom accepts a flat answer and a refund without a reference. Its flat-answer flag also makes
// declines go to the runtime log.
const PaxBankAppRequest::Bank FreedomRequest::kBank{P::FreedomPaxTerminal,
                                                    "com.pax.pspn.fb",
                                                    "FreedomRequest",
                                                    "saleTransaction",
                                                    "refundTransaction",
                                                    "closeBatchTransaction",
                                                    false,
                                                    true,
                                                    true,
                                                    false};
// With all four flags off, an answer needs its "data" object and a refund needs a stored
// reference.
const PaxBankAppRequest::Bank BankCenterRequest::kBank{P::BankCenterPaxTerminal,
                                                       "com.pax.pspn.bcc",
                                                       "BankCenterCreditRequest",
                                                       "sale",
                                                       "refund",
                                                       "closeBatch",
                                                       false,
                                                       false,
                                                       false,
                                                       false};

// bank and data are kept by reference. The banks are static constants, but the caller's
// TerminalData must outlive the request and its running coroutines.
PaxBankAppRequest::PaxBankAppRequest(const Bank& bank, TerminalData& data,
                                     std::shared_ptr<HalykSdkPlatform> sdk,
                                     std::shared_ptr<const SdkChannelContext> context)
    : bank_(bank), data_(data), sdk_(std::move(sdk)), context_(std::move(context)) {}

QString PaxBankAppRequest::amountText(double amount) {
  return json::doubleText(amount);
}

QCoro::Task<TerminalResult> PaxBankAppRequest::send() {
  if (bank_.checksPaxItself && !context_->facts.isPax)
    co_return TerminalResult::failure(bank_.provider,
                                      hintPaxBankAppRequest(u"terminalScreenHintsNotDeviceHalyk"));
  const T type = data_.transactionType;
  const bool runs =
      type == T::auth || type == T::sale || type == T::refund || type == T::voidt || type == T::closingBatch;
  // An unsupported type ends here, before the package name on the native side is touched.
  if (!runs) co_return TerminalResult::failure(bank_.provider);
  // The package name is the native side's state shared by the three banks,
  // so it is set anew, and in force, before the operation's own call.
  std::exception_ptr failure;
  try {
    co_await sdk_->setPackageName(QString::fromLatin1(bank_.packageName));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_await logFailure(failure, "setPackageName");
  // Auth runs as a plain sale, and a void runs as a refund of the main amount against the stored
  // sale.
  if (type == T::auth || type == T::sale) co_return co_await sale();
  if (type == T::refund || type == T::voidt) co_return co_await refund();
  co_return co_await settle();
}

// Unwraps the answer: {"data":{"result":"0"}} gives the inner object for every bank. The flat
// {"result":"0"} is returned as it is for Freedom and throws for the others. Text that is not JSON
// throws from the parser.
Json PaxBankAppRequest::transaction(const QString& answer) const {
  const Json parsed = Json::parse(json::utf8(answer));
  const auto data = parsed.is_object() ? parsed.find("data") : parsed.end();
  if (data != parsed.end() && data->is_object()) return *data;
  if (bank_.acceptsFlatAnswer && parsed.is_object()) return parsed;
  throw std::invalid_argument("the answer holds no \"data\" object");
}

Json PaxBankAppRequest::block(const Json& transaction) const {
  Json block = Json::object();
  // A key the bank left out is stored as null, so the block has the same set of keys whatever the
  // answer held.
  for (const char* key : kTransactionKeys) block[key] = transaction.contains(key) ? transaction[key] : Json();
  // What the bank charged is the record of the payment; the request's
  // amount stands in only when the bank named none.
  if (block["amount"].is_null()) block["amount"] = data_.mainAmt;
  block["subtotal"] = data_.mainAmt;
  block["svcAmount"] = data_.svcAmt;
  block["tax"] = data_.taxAmt;
  block["tips"] = data_.tipAmt;
  block["paymentDeviceId"] = data_.paymentDevice ? Json(json::utf8(data_.paymentDevice->id)) : Json();
  block["date"] = json::utf8(TerminalFunctions::isoLocalNow());
  return block;
}

// Starts from a failed result, and only an approved transaction changes it to success. Exceptions
// end up in result.error.
QCoro::Task<TerminalResult> PaxBankAppRequest::sale() {
  TerminalResult result = TerminalResult::failure(bank_.provider);
  const QString amount = amountText(data_.mainAmt);
  std::exception_ptr failure;
  try {
    // The callable and the request are built before the co_await: g++ 12
    // destroys temporaries there twice.
    std::function<QCoro::Task<QString>()> invoke = [&] { return sdk_->startSale(amount); };
    Json request = amountRequest(amount);
    const QString answer = co_await call(QStringLiteral("startSale"), std::move(request), std::move(invoke));
    const Json tx = transaction(answer);
    // Both auth and sale are stored under "sale", the name validate() looks for when the payment
    // is refunded.
    if (approved(tx)) {
      result.result = TransactionResult::success;
      result.data = providerBlock(bank_.provider, "sale", block(tx));
    } else {
      result.error = textOfPaxBankAppRequest(tx, "msg");
      if (bank_.acceptsFlatAnswer) co_await logFailure(failureOf(result.error), bank_.saleMethod);
    }
  } catch (...) {
    // co_await is not allowed in a catch handler, so the exception is carried out of the block and
    // logged below.
    failure = std::current_exception();
  }
  if (failure) {
    result.error = ExceptionUtils::describe(failure);
    co_await logFailure(failure, bank_.saleMethod);
  }
  co_return result;
}

// Finds the block an earlier sale stored for this bank. It dereferences paymentData unchecked, so
// refund() must first make sure the data is there. A payment taken through another provider has no
// entry under this key and is rejected.
Json PaxBankAppRequest::validate() const {
  const Json& map = *data_.paymentData;
  const auto provider = map.find(json::utf8(providerKey(bank_.provider)));
  if (provider == map.end() || !provider->is_object() || !provider->contains("sale") ||
      !(*provider)["sale"].is_object())
    throw std::runtime_error("Exception: Invalid payment data");
  return (*provider)["sale"];
}

QCoro::Task<TerminalResult> PaxBankAppRequest::refund() {
  TerminalResult result = TerminalResult::failure(bank_.provider);
  // Missing, non-object and empty payment data all end here without an SDK call or a log entry.
  if (!data_.paymentData || !data_.paymentData->is_object() || data_.paymentData->empty()) {
    result.error = QStringLiteral("No payment data available for validation");
    if (bank_.localizedNoDataText) result.error = hintPaxBankAppRequest(u"terminalScreenHintsNotPaymentData");
    co_return result;
  }
  const QString amount = amountText(data_.mainAmt);
  std::exception_ptr failure;
  try {
    const Json sale = validate();
    QString reference;
    const auto rrn = sale.find("tagRRN");
    // "0" replaces only a missing or null reference, and only where the bank allows it. A
    // reference of another type than text still throws, as does a missing one for the other banks.
    if (bank_.refundsWithoutReference && (rrn == sale.end() || rrn->is_null()))
      reference = QStringLiteral("0");
    else
      reference = textOfPaxBankAppRequest(sale, "tagRRN");
    // The lambda captures locals by reference; they live in this coroutine's frame, which stays
    // suspended until call() has finished.
    std::function<QCoro::Task<QString>()> invoke = [&] { return sdk_->startRefund(amount, reference); };
    Json request = refundRequest(amount, reference);
    const QString answer =
        co_await call(QStringLiteral("startRefund"), std::move(request), std::move(invoke));
    const Json tx = transaction(answer);
    // A void also stores its block under "refund".
    if (approved(tx)) {
      result.result = TransactionResult::success;
      result.data = providerBlock(bank_.provider, "refund", block(tx));
    } else {
      result.error = textOfPaxBankAppRequest(tx, "msg");
      if (bank_.acceptsFlatAnswer) co_await logFailure(failureOf(result.error), bank_.refundMethod);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result.error = ExceptionUtils::describe(failure);
    co_await logFailure(failure, bank_.refundMethod);
  }
  co_return result;
}

// Closes the batch. Unlike a sale, the answer may be flat for any bank, and the stored block is
// the whole parsed answer, not just the report inside "data".
QCoro::Task<TerminalResult> PaxBankAppRequest::settle() {
  TerminalResult result = TerminalResult::failure(bank_.provider);
  std::exception_ptr failure;
  try {
    std::function<QCoro::Task<QString>()> invoke = [&] { return sdk_->startSettle(); };
    const QString answer = co_await call(QStringLiteral("settle"), Json::object(), std::move(invoke));
    const Json parsed = Json::parse(json::utf8(answer));
    if (!parsed.is_object()) throw std::invalid_argument("the batch close answer is not an object");
    // {"data":{"result":"0"}} is judged by its inner object, {"result":"0"} by itself. A report
    // with no "result" counts as closed.
    const Json& report = parsed.contains("data") && parsed["data"].is_object() ? parsed["data"] : parsed;
    // A close the app reports as failed leaves the batch open: never a success.
    const bool failed = report.contains("result") && !approved(report);
    if (failed) {
      // The app's message is preferred; without a text "msg", the result code itself becomes the
      // error.
      if (report.contains("msg") && report["msg"].is_string())
        result.error = textOfPaxBankAppRequest(report, "msg");
      else
        result.error = json::textForm(report["result"]);
    } else {
      result.result = TransactionResult::success;
      result.data = TerminalFunctions::addPaymentData(data_, providerKey(bank_.provider), parsed);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result.error = ExceptionUtils::describe(failure);
    co_await logFailure(failure, bank_.settleMethod);
  }
  co_return result;
}

// Gives the raw answer text back to the caller, which parses it again; the parsing here serves
// only the log row. Parameters are taken by value so they survive the suspensions.
QCoro::Task<QString> PaxBankAppRequest::call(QString function, Json request,
                                             std::function<QCoro::Task<QString>()> invoke) {
  QString answer;
  std::exception_ptr failure;
  try {
    answer = co_await invoke();
  } catch (...) {
    failure = std::current_exception();
  }
  Json response = json::parseOrNull(answer);
  // The row's success means that the app answered with JSON, not that it approved: a declined sale
  // is logged as a success. Text that is not JSON is logged as it came with status error, and is
  // still returned.
  const bool answered = !failure && !response.is_null();
  if (failure)
    response = json::utf8(ExceptionUtils::describe(failure));
  else if (response.is_null())
    response = json::utf8(answer);
  // Logged before the rethrow, so a failed call leaves its row too.
  co_await log(function, std::move(request), std::move(response), answered);
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

// The bank's provider must be in the catalogue, since the lookup is dereferenced for its log name.
// A batch close may have no order, so orderId is filled only when there is one.
QCoro::Task<> PaxBankAppRequest::log(QString function, Json request, Json response, bool succeeded) {
  ApiRequest row;
  row.method = QStringLiteral("SDK");
  row.uri = QString::fromLatin1(bank_.packageName);
  row.function = function;
  row.apiName = paymentProviders().find(bank_.provider)->logName;
  row.request = json::dump(request);
  row.response = std::move(response);
  row.status = succeeded ? QStringLiteral("success") : QStringLiteral("error");
  if (data_.order) row.orderId = data_.order->dOrder.id;
  co_await context_->log(std::move(row));
}

// Files the error under the bank's own class and method names. The dialog is disabled for this
// entry; in sale(), refund() and settle() the same failure also reaches the caller as
// result.error.
QCoro::Task<> PaxBankAppRequest::logFailure(std::exception_ptr error, const char* method) {
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(error, QString(), QString::fromLatin1(bank_.className),
                                      QString::fromLatin1(method), options);
}
