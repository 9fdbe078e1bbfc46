/*
 * Posts one task to the terminal over HTTP and turns the answer into a TerminalResult.
 * sendRequest() takes the body from HalykHttp, collects the exchange in row_ and logs that row
 * once the post has ended, whether it was approved, refused or failed. disconnection() may be
 * called while the post is pending: it only cancels the shared token, and sendRequest() then sees
 * the cancellation and tells the terminal.
 */
#include "hardware/terminal/halyk_http/halyk_http_request.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "hardware/terminal/halyk_http/halyk_http.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"

namespace {

using T = TransactionType;

// The block of the stored payment data that holds the terminal's answers.
const QString kHalykHttpPaymentKey = providerKey(AppTerminalTypeProvider::halykHttp);

// The body may arrive as text that holds JSON. The text {"data":{}} becomes an object, while a
// text that does not parse, such as OK, is returned as it was, and no exception is thrown.
Json decoded(const Json& body) {
  if (!body.is_string()) return body;
  Json parsed = Json::parse(body.get<std::string>(), nullptr, false);
  return parsed.is_discarded() ? body : parsed;
}

// Rethrowing is the way to learn the type behind an exception_ptr; the pointer must not be null.
bool isCancel(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const RequestCancelledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

HalykHttpRequest::HalykHttpRequest(TerminalData& data, std::shared_ptr<const LanDeviceContext> context)
    : data_(data), context_(std::move(context)), cancel_(std::make_shared<CancelToken>()) {
  row_.method = QStringLiteral("POST");
  row_.function = transactionTypeName(data.transactionType);
  // The lookup is dereferenced unchecked, so the provider must be registered before a request is
  // built.
  row_.apiName = paymentProviders().find(AppTerminalTypeProvider::halykHttp)->logName;
  if (data.order) row_.orderId = data.order->dOrder.id;
  row_.idlink = QStringLiteral("0");
}

QString HalykHttpRequest::address() const {
  if (!data_.paymentDevice) throw std::runtime_error("payment device is missing");
  const SPaymentDevice& device = *data_.paymentDevice;
  return QStringLiteral("http://") + device.ip + QLatin1Char(':') + device.port;
}

QCoro::Task<TerminalResult> HalykHttpRequest::send() {
  switch (data_.transactionType) {
    case T::auth:
    case T::sale:
    case T::refund:
    case T::voidt:
    case T::closingBatch:
      co_return co_await sendRequest();
    case T::addTip:
      // The terminal has no task for it: a tip the terminal never heard of
      // must not be reported as adjusted.
      co_return TerminalResult::failure(AppTerminalTypeProvider::halykHttp,
                                        AppLocalizations::instance().text(u"terminalScreenHintsTipNotAdjustable"));
    default:
      co_return TerminalResult::failure(AppTerminalTypeProvider::halykHttp);
  }
}

QCoro::Task<TerminalResult> HalykHttpRequest::sendRequest() {
  TerminalResult result = TerminalResult::failure(AppTerminalTypeProvider::halykHttp);
  // The address and the body are made outside the try block: a missing device or incorrect payment
  // data throws to the caller before anything is posted or logged.
  const QString url = address();
  const Json body = HalykHttp(data_).toJson();
  row_.uri = url;
  row_.request = json::dump(body);
  std::exception_ptr failure;
  try {
    RequestOptions options;
    options.cancelToken = cancel_;
    const std::optional<DioResponse> response = co_await context_->http->post(url, body, options, true);
    Json answer;
    if (response) {
      row_.status = QString::number(response->statusCode);
      answer = decoded(response->data);
      row_.response = answer;
    }
    // Without a response the answer is null and has no "data", so the result stays the failure it
    // started as.
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (data != answer.end() && data->is_object()) {
      const auto code = data->find("result");
      // Only the text "0" approves; a number 0 is not what the terminal sends for it.
      if (code != data->end() && code->is_string() && code->get<std::string>() == "0") {
        result.result = TransactionResult::success;
        result.status = QStringLiteral("success");
        // Only the inner data object is stored, not the whole answer.
        result.data = TerminalFunctions::addPaymentData(data_, kHalykHttpPaymentKey, *data);
      } else {
        const auto msg = data->find("msg");
        std::optional<QString> message;
        // A msg that is not text is shown as its JSON; an absent or null one leaves the message
        // empty, and handleError() then uses "Unknown error".
        if (msg != data->end() && !msg->is_null()) message = msg->is_string() ? json::qs(msg->get<std::string>()) : json::dump(*msg);
        co_await handleError(result, message);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    std::exception_ptr handling;
    try {
      if (isCancel(failure)) {
        // Cancelling the token only ends the wait on this side, so the terminal gets a task of its
        // own. These options carry no token, since the one in cancel_ is already cancelled.
        RequestOptions options;
        const Json cancel = HalykHttp::toJsonCancel();
        co_await context_->http->post(url, cancel, options, true);
      }
    } catch (...) {
      handling = std::current_exception();
    }
    if (handling) {
      // The row is logged before the rethrow, which skips the log call at the end. The caller then
      // gets an exception and no result.
      co_await context_->log(row_);
      std::rethrow_exception(handling);
    }
    co_await handleError(result, ExceptionUtils::describe(failure));
  }
  co_await context_->log(row_);
  co_return result;
}

QCoro::Task<> HalykHttpRequest::handleError(TerminalResult& result, std::optional<QString> message) {
  const QString text = message.value_or(QStringLiteral("Unknown error"));
  result.error = text;
  // Replaces the decoded answer that sendRequest() put in the row, so the row of a refusal holds
  // the message alone.
  row_.response = json::utf8(text);
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(kHalykHttpPaymentKey + QStringLiteral(": ") + text, QString(),
                                      QStringLiteral("HalykHttpRequest"), QStringLiteral("sendRequest"),
                                      options);
}

// Returns without waiting for the terminal: true means that the cancel was asked for, not that the
// terminal has stopped.
QCoro::Task<bool> HalykHttpRequest::disconnection() {
  cancel_->cancel();
  co_return true;
}
