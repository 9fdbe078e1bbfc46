/*
 * Runs one payment operation through the SDK and turns its answer into a TerminalResult, whose
 * data later operations read back from data_.paymentData. send() picks the operation; sale() and
 * refund() number a new document, while voids, refunds and document closings need the stored
 * identifiers. A result starts as a failure and turns into a success only after the operation's
 * last SDK call has returned. Exceptions of the SDK calls are captured first and handled after the
 * catch block, because co_await is not allowed inside a handler.
 */
#include "hardware/terminal/forte_sunmi/forte_sunmi_request.h"

#include <cmath>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "hardware/terminal/payment_data.h"

namespace {

using T = TransactionType;
using P = AppTerminalTypeProvider;

QString hint(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// Lenient read: a missing or non-text field gives an empty string, so comparing a status with a
// refusal code just fails instead of throwing.
QString textAtForteSunmiRequest(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? json::qs(it->get<std::string>()) : QString();
}

// Strict read for identifiers an SDK call cannot do without. Its callers run it under a try block,
// so the exception ends up as the error text of the result.
QString requiredText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw std::invalid_argument(std::string(key) + " is not a text");
  return json::qs(it->get<std::string>());
}

// With "sale" this gives {"forteSunmiTerminal": {"sale": entry}}, the nesting that validate() and
// validateRefund() look up later.
Json providerMap(const char* operation, Json entry) {
  Json block = Json::object();
  block[operation] = std::move(entry);
  Json map = Json::object();
  map[ForteSunmiRequest::kProviderKey] = std::move(block);
  return map;
}

// The stored ISO date as the SDK takes it: a blank between date and time.
QString sdkDate(const Json& sale) {
  // A sale without a text date gives an empty string, which goes to the SDK unchanged.
  QString date = textAtForteSunmiRequest(sale, "date");
  date.replace(u'T', u' ');
  return date;
}

}  // namespace

// The context must not be null. The parameter is moved from, so both SDK objects read context_,
// which has to stay declared before them in the class. They share messenger, log and key; closer_
// differs in its timeout of 30 seconds.
ForteSunmiRequest::ForteSunmiRequest(TerminalData& data, std::shared_ptr<const ForteContext> context)
    : data_(data),
      context_(std::move(context)),
      sdk_(context_->sdk->messenger, context_->sdk->log, context_->apiKey),
      closer_(context_->sdk->messenger, context_->sdk->log, context_->apiKey, kAbandonTimeoutMs) {}

// Rounds rather than truncates, since most decimal amounts have no exact binary form: 19.99 * 100
// comes out just under 1999, which a cast would turn into 1998, while llround gives 1999.
qint64 ForteSunmiRequest::minorUnits(double amount) {
  return std::llround(amount * 100);
}

QCoro::Task<TerminalResult> ForteSunmiRequest::send() {
  switch (data_.transactionType) {
    case T::sale:
    case T::auth:
      co_return co_await sale();
    case T::refund:
      co_return co_await refund();
    case T::voidt:
      // A void needs the batch still open. Once it is closed, the same request is carried out as a
      // refund, which refund() in turn accepts only with the batch closed.
      if (data_.isBatchOpened) co_return co_await voidTransaction();
      co_return co_await refund();
    case T::closeDoc:
      co_return co_await closeDocument();
    case T::closeAll:
      co_return co_await closeAll();
    case T::closingBatch:
      co_return co_await closeDay();
    default:
      co_return TerminalResult::failure(P::forteSunmiTerminal);
  }
}

// Any gap on the way, be it no device, no settings, an absent key or a value that is not a
// boolean, reads as the setting being off.
QCoro::Task<bool> ForteSunmiRequest::receiptSetting(QString key) {
  if (!data_.paymentDevice) co_return false;
  const std::optional<Json> settings = co_await context_->deviceSettings(data_.paymentDevice->id);
  if (!settings || !settings->is_object()) co_return false;
  const auto it = settings->find(json::utf8(key));
  co_return it != settings->end() && it->is_boolean() && it->get<bool>();
}

void ForteSunmiRequest::requirePaymentData() const {
  if (!data_.paymentData || !data_.paymentData->is_object() || data_.paymentData->empty())
    throw std::runtime_error(("Exception: " + hint(u"terminalScreenHintsNotPaymentData")).toStdString());
}

std::optional<Json> ForteSunmiRequest::validate() const {
  const Json& map = *data_.paymentData;
  const auto block = map.find(kProviderKey);
  if (block == map.end() || block->is_null()) throw std::runtime_error("Error: Incorrect payment data");
  const auto sale = block->find("sale");
  // A null sale counts as absent. Returning none instead of throwing lets closeDocument() go on to
  // look for a refund.
  if (sale == block->end() || sale->is_null()) return std::nullopt;
  return SunmiSdk::saleAnswer(*sale, true);
}

// For operations that cannot go on without a stored sale: it joins both checks and turns the
// "none" of validate() into an exception.
Json ForteSunmiRequest::requireSale() const {
  requirePaymentData();
  const std::optional<Json> sale = validate();
  if (!sale) throw std::runtime_error("Error: No sales response");
  return *sale;
}

Json ForteSunmiRequest::validateRefund() const {
  const Json& map = *data_.paymentData;
  const auto block = map.find(kProviderKey);
  if (block == map.end() || block->is_null()) throw std::runtime_error("Error: Incorrect payment data");
  const auto refund = block->find("refund");
  if (refund == block->end() || !refund->is_object()) throw std::runtime_error("Error: No sales response");
  return *refund;
}

// Builds the entry that is stored for later operations. The fields set here replace fields of the
// same name in the SDK's answer. Amounts keep the units of data_, not those sent to the SDK: a
// payment of 12.5 is stored as 12.5 although 1250 was sent.
Json ForteSunmiRequest::withExtras(Json answer, bool printReceipt, const QString& date) const {
  // The payment data keeps no cryptogram and only the last digits of the card.
  answer = SunmiSdk::loggable(std::move(answer));
  answer["amount"] = data_.mainAmt;
  answer["subtotal"] = data_.subTotal;
  answer["svcAmount"] = data_.svcAmt;
  answer["tax"] = data_.taxAmt;
  answer["tips"] = data_.tipAmt;
  answer["paymentDeviceId"] = data_.paymentDevice ? Json(json::utf8(data_.paymentDevice->id)) : Json();
  answer["printReceipt"] = printReceipt;
  answer["date"] = json::utf8(date);
  return answer;
}

// Swallows its own failure, because it runs while the caller still has the original one to report,
// and an exception from here would take its place.
QCoro::Task<> ForteSunmiRequest::abandonDocument(QString documentNr) {
  try {
    const QStringList none;
    co_await closer_.closeDocument(documentNr, none, true, true);
  } catch (...) {
  }
}

// The dialog is turned off because the callers already hand the error text back in the result.
QCoro::Task<> ForteSunmiRequest::logFailure(std::exception_ptr error, const char* method) {
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("SunmiRequest"),
                                      QString::fromLatin1(method), options);
}

QCoro::Task<TerminalResult> ForteSunmiRequest::sale() {
  TerminalResult result = TerminalResult::failure(P::forteSunmiTerminal);
  // Numbered before the try block so that the failure path can close the document even when no
  // answer ever arrived.
  const QString documentNr = context_->uniqueId();
  std::exception_ptr failure;
  try {
    const bool print = co_await receiptSetting(QStringLiteral("print_sales_receipt"));
    const Json answer = co_await sdk_.startCardPayment(minorUnits(data_.mainAmt), documentNr, !print, !print);
    const Json entry = withExtras(answer, print, TerminalFunctions::isoLocalNow());
    // A decline is an ordinary answer, not an exception. The result stays a failure but still
    // carries the declined entry, so the caller can keep or show it.
    if (textAtForteSunmiRequest(answer, "state") == QLatin1String(kDeclined)) {
      const QStringList none;
      // Should this close throw, neither the data nor the decline text is set, and the failure
      // path tries to close the document again through closer_.
      co_await sdk_.closeDocument(textAtForteSunmiRequest(answer, "documentNr"), none, false, false);
      result.data = providerMap("sale", entry);
      result.error = hint(u"terminalScreenHintsPaymentDeclined");
    } else {
      // No close is called for an approved sale; closeDocument() or closeAll() does that in a
      // later request, using the document number stored here.
      result.result = TransactionResult::success;
      result.data = providerMap("sale", entry);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await logFailure(failure, "saleTransaction");
    co_await abandonDocument(documentNr);
    result.error = ExceptionUtils::describe(failure);
  }
  co_return result;
}

QCoro::Task<TerminalResult> ForteSunmiRequest::refund() {
  TerminalResult result = TerminalResult::failure(P::forteSunmiTerminal);
  const QString documentNr = context_->uniqueId();
  // Checked before any SDK call, so a refusal here leaves no document behind.
  if (data_.isBatchOpened) {
    result.error = hint(u"terminalScreenHintsRefundNotCloseShift");
    co_return result;
  }
  // The setting and the stored sale are read outside the try block: an exception from them goes to
  // the caller of send(), and there is nothing to abandon yet.
  const bool print = co_await receiptSetting(QStringLiteral("print_void_refund_receipt"));
  const std::optional<Json> sale = requireSale();
  const QString date = TerminalFunctions::isoLocalNow();
  std::exception_ptr failure;
  try {
    // The date is a field that withExtras() added to the stored entry, so it is read from the raw
    // block and not from the value validate() returned.
    const QString saleDate = sdkDate(data_.paymentData->at(kProviderKey).at("sale"));
    const Json answer = co_await sdk_.refundPayment(documentNr, minorUnits(data_.mainAmt),
                                                    textAtForteSunmiRequest(*sale, "RRN"),
                                                    textAtForteSunmiRequest(*sale, "STAN"), saleDate);
    // The bank's refusal is a code of the SDK, whatever the interface language.
    if (textAtForteSunmiRequest(answer, "refundStatus") == QLatin1String(kDeclined)) {
      result.error = hint(u"terminalScreenHintsDeclined");
      co_return result;
    }
    // Naming the refund's operation keeps it when the document closes; the empty list in
    // abandonDocument() keeps none. Without an operationId this throws and the failure path takes
    // over.
    const QStringList kept(requiredText(answer, "operationId"));
    co_await sdk_.closeDocument(documentNr, kept, !print, !print);
    // Set only after the close has returned, so a close that fails is reported as a failed refund.
    result.data = providerMap("refund", withExtras(answer, print, date));
    result.result = TransactionResult::success;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await logFailure(failure, "refundTransaction");
    co_await abandonDocument(documentNr);
    result.error = ExceptionUtils::describe(failure);
  }
  co_return result;
}

// Works on the operation of the stored sale and numbers no document of its own, so its failure
// path logs the error but has nothing to abandon.
QCoro::Task<TerminalResult> ForteSunmiRequest::voidTransaction() {
  TerminalResult result = TerminalResult::failure(P::forteSunmiTerminal);
  const bool print = co_await receiptSetting(QStringLiteral("print_void_refund_receipt"));
  const std::optional<Json> sale = requireSale();
  const QString date = TerminalFunctions::isoLocalNow();
  std::exception_ptr failure;
  try {
    const Json answer =
        co_await sdk_.voidTransaction(requiredText(*sale, "operationId"), minorUnits(data_.mainAmt));
    const QString status = textAtForteSunmiRequest(answer, "voidStatus");
    // A void the bank refused leaves the money taken.
    if (status == QLatin1String(kDeclined) || status == QLatin1String("FAILED")) {
      result.error = hint(u"terminalScreenHintsDeclined");
      co_return result;
    }
    result.data = providerMap("voidt", withExtras(answer, print, date));
    result.result = TransactionResult::success;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await logFailure(failure, "voidTransaction");
    result.error = ExceptionUtils::describe(failure);
  }
  co_return result;
}

// The callable is taken by value on purpose. A lambda coroutine reads its captures from the
// closure object, which must therefore live until the call has finished; as a parameter it stays
// in this coroutine's frame.
QCoro::Task<TerminalResult> ForteSunmiRequest::closing(const char* method,
                                                       std::function<QCoro::Task<>()> call) {
  TerminalResult result = TerminalResult::failure(P::forteSunmiTerminal);
  std::exception_ptr failure;
  try {
    co_await call();
    result.result = TransactionResult::success;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await logFailure(failure, method);
    result.error = ExceptionUtils::describe(failure);
  }
  co_return result;
}

QCoro::Task<TerminalResult> ForteSunmiRequest::closeDocument() {
  requirePaymentData();
  // A stored sale wins over a stored refund. When neither is there, validateRefund() throws past
  // closing(), so the caller of send() gets an exception and not a failed result.
  const std::optional<Json> sale = validate();
  Json stored;
  if (sale)
    stored = *sale;
  else
    stored = validateRefund();
  // Built before the co_await: g++ 12 destroys a temporary callable there twice.
  std::function<QCoro::Task<>()> close = [this, stored]() -> QCoro::Task<> {
    // The required fields are read inside the callable, so that closing() catches a missing one
    // and turns it into the error text.
    const QStringList kept(requiredText(stored, "operationId"));
    co_await sdk_.closeDocument(requiredText(stored, "documentNr"), kept, true, true);
  };
  co_return co_await closing("closeDocument", std::move(close));
}

// Closes the document of the stored sale without keeping any operation, whereas closeDocument()
// keeps the stored one.
QCoro::Task<TerminalResult> ForteSunmiRequest::closeAll() {
  const std::optional<Json> sale = requireSale();
  const QString documentNr = textAtForteSunmiRequest(*sale, "documentNr");
  std::function<QCoro::Task<>()> close = [this, documentNr]() -> QCoro::Task<> {
    const QStringList none;
    co_await sdk_.closeDocument(documentNr, none, false, false);
  };
  co_return co_await closing("closeAllDocuments", std::move(close));
}

QCoro::Task<TerminalResult> ForteSunmiRequest::closeDay() {
  const QString login = context_->readPreference(QStringLiteral("login")).value_or(QString());
  const std::optional<QString> employee = co_await context_->employeeId();
  // An employee id is required, while a missing login is passed on as empty text. The options stay
  // at their defaults here, unlike in logFailure().
  if (!employee || employee->isEmpty()) {
    const LogOptions options;
    co_await ExceptionUtils::logRuntime(QStringLiteral("Employee is not properly loaded!"), QString(),
                                        QStringLiteral("SunmiRequest"), QStringLiteral("closeBatch"),
                                        options);
    co_return TerminalResult::failure(P::forteSunmiTerminal);
  }
  const QString id = *employee;
  TerminalResult result = co_await closing(
      "closeBatch", [this, id, login]() -> QCoro::Task<> { co_await sdk_.closeDay(id, login); });
  // The closing gives no answer to store, so an empty object is passed as the provider's entry.
  if (result.succeeded())
    result.data = TerminalFunctions::addPaymentData(data_, QString::fromLatin1(kProviderKey), Json::object());
  co_return result;
}
