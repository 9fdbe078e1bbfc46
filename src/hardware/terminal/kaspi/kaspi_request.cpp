#include "hardware/terminal/kaspi/kaspi_request.h"

#include <QUrlQuery>

#include <cmath>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_description.h"

namespace {

using T = TransactionType;

// The block of the stored payment data that holds the terminal's answers.
const QString kKaspiPaymentKey = providerKey(AppTerminalTypeProvider::kaspi);

QString hintKaspiRequest(QStringView key) { return AppLocalizations::instance().text(key); }

[[noreturn]] void failKaspiRequest(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString textAtKaspiRequest(const Json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it == object.end() ? QString() : gatewayText(*it);
}

QCoro::Task<> logFailure(const QString& text, const char* className, const char* method) {
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(text, QString(), QString::fromLatin1(className), QString::fromLatin1(method),
                                      options);
}

}  // namespace

KaspiRequest::KaspiRequest(TerminalData& data, std::shared_ptr<const LanDeviceContext> context)
    : data_(data), context_(std::move(context)), cancel_(std::make_shared<CancelToken>()) {}

QString KaspiRequest::base() const {
  const SPaymentDevice& device = *data_.paymentDevice;
  bool numeric = false;
  const int port = device.port.toInt(&numeric);
  if (device.ip.trimmed().isEmpty() || !numeric)
    throw std::invalid_argument(("Invalid argument(s): " + hintKaspiRequest(u"terminalScreenHintsInvalidHost")).toStdString());
  return QStringLiteral("http://%1:%2").arg(device.ip.trimmed()).arg(port);
}

QString KaspiRequest::getUrl() const {
  const QString address = base();
  const T type = data_.transactionType;
  if (type != T::auth && type != T::sale && type != T::refund && type != T::voidt) {
    // A tip on a taken payment has no process here: a new payment would charge again.
    failKaspiRequest(QStringLiteral("Exception: ") + hintKaspiRequest(u"terminalScreenHintsPaymentNotAvailable"));
  }
  // Another amount than asked must never be charged or refunded.
  if (std::fabs(data_.mainAmt - std::round(data_.mainAmt)) > 1e-9)
    failKaspiRequest(QStringLiteral("Exception: ") + hintKaspiRequest(u"terminalScreenHintsWholeAmountOnly"));
  const QString amount = QString::number(std::llround(data_.mainAmt));
  QUrlQuery query;
  if (type == T::auth || type == T::sale) {
    query.addQueryItem(QStringLiteral("amount"), amount);
    return address + QStringLiteral("/payment?") + query.toString(QUrl::FullyEncoded);
  }
  if (!data_.paymentData || (data_.paymentData->is_object() && data_.paymentData->empty()))
    failKaspiRequest(QStringLiteral("Exception: ") + hintKaspiRequest(u"terminalScreenHintsNotPaymentData"));
  const Json& map = *data_.paymentData;
  const auto block = map.is_object() ? map.find("kaspi") : map.end();
  const Json* stored = nullptr;
  if (block != map.end() && block->is_object()) {
    for (const char* operation : {"auth", "sale"}) {
      if (const auto entry = block->find(operation); entry != block->end() && entry->is_object()) {
        stored = &*entry;
        break;
      }
    }
  }
  if (!stored) failKaspiRequest(hintKaspiRequest(u"terminalScreenHintsNotPaymentData"));
  const auto cheque = stored->find("chequeInfo");
  query.addQueryItem(QStringLiteral("method"),
                     QString(QUrl::toPercentEncoding(cheque != stored->end() ? textAtKaspiRequest(*cheque, "method") : QString())));
  query.addQueryItem(QStringLiteral("amount"), amount);
  query.addQueryItem(QStringLiteral("transactionId"),
                     QString(QUrl::toPercentEncoding(textAtKaspiRequest(*stored, "transactionId"))));
  return address + QStringLiteral("/refund?") + query.toString(QUrl::FullyEncoded);
}

ApiRequest KaspiRequest::newRow(const QString& address, const QString& function) const {
  ApiRequest row;
  row.ipAddress = address;
  row.function = function;
  row.apiName = paymentProviders().find(AppTerminalTypeProvider::kaspi)->logName;
  if (data_.order) row.orderId = data_.order->dOrder.id;
  row.idlink = QStringLiteral("0");
  return row;
}

QCoro::Task<Json> KaspiRequest::post(const QString& address, ApiRequest& row) {
  RequestOptions options;
  options.cancelToken = cancel_;
  const std::optional<DioResponse> response = co_await context_->http->post(address, Json(), options, true);
  if (!response) co_return Json();
  row.status = QString::number(response->statusCode);
  Json body = response->data;
  if (body.is_string()) {
    const Json decoded = Json::parse(body.get<std::string>(), nullptr, false);
    if (!decoded.is_discarded()) body = decoded;
  }
  co_return body;
}

QCoro::Task<TerminalResult> KaspiRequest::send() {
  TerminalResult result = TerminalResult::failure(AppTerminalTypeProvider::kaspi);
  const T type = data_.transactionType;
  if (type == T::closeDoc || type == T::closingBatch) {
    result.result = TransactionResult::success;
    result.status = QStringLiteral("success");
    result.data = TerminalFunctions::addPaymentData(data_, kKaspiPaymentKey, Json{{"data", "no batch data"}});
    co_return result;
  }
  const QString address = getUrl();
  ApiRequest row = newRow(address, transactionTypeName(type));
  std::exception_ptr failure;
  try {
    const Json answer = co_await post(address, row);
    if (answer.is_null()) co_return result;
    row.response = answer;
    if (!answer.is_object() || !answer.contains("processId")) {
      const bool hasMessage = answer.is_object() && answer.contains("message");
      result.error = hasMessage ? textAtKaspiRequest(answer, "message") : QStringLiteral("payment error");
      co_await logFailure(hasMessage ? result.error : QStringLiteral("kaspi payment error"), "kaspiSource", "send");
    } else {
      const Json status = co_await getStatus(textAtKaspiRequest(answer, "processId"));
      if (!status.empty() && textAtKaspiRequest(status, "status") == QLatin1String("success")) {
        result.data = TerminalFunctions::addPaymentData(data_, kKaspiPaymentKey, status);
        result.status = QStringLiteral("success");
        result.result = TransactionResult::success;
      } else if (!status.empty()) {
        result.error = QStringLiteral("payment fail");
        co_await logFailure(QStringLiteral("kaspi payment fail"), "kaspiSource", "send");
      } else {
        result.error = QStringLiteral("payment error");
        co_await logFailure(QStringLiteral("kaspi payment error"), "kaspiSource", "send");
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result.error = ExceptionUtils::describe(failure);
    row.response = json::utf8(result.error);
    LogOptions options;
    options.disableDialog = true;
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("KaspiRequest"), QStringLiteral("send"),
                                        options);
  }
  co_await context_->log(row);
  co_return result;
}

QCoro::Task<Json> KaspiRequest::getStatus(QString processId) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("processId"), QString(QUrl::toPercentEncoding(processId)));
  const QString address = base() + QStringLiteral("/status?") + query.toString(QUrl::FullyEncoded);
  ApiRequest row = newRow(address, QStringLiteral("getStatus"));
  std::exception_ptr failure;
  try {
    for (int poll = 0; poll < kPolls; ++poll) {
      const Json answer = co_await post(address, row);
      // A cancel that came while the answer was on its way wins over it.
      if (cancel_->isCancelled()) co_return Json::object();
      if (!answer.is_null()) {
        row.response = answer;
        const QString status = textAtKaspiRequest(answer, "status");
        if (status == QLatin1String("success") || status == QLatin1String("fail")) co_return answer;
        co_await context_->log(row);
      }
      co_await Clock::instance().sleep(kPollPauseMs);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    LogOptions options;
    options.disableDialog = true;
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("KaspiRequest"),
                                        QStringLiteral("getStatus"), options);
    co_await context_->log(row);
  }
  co_return Json::object();
}

QCoro::Task<bool> KaspiRequest::disconnection() {
  cancel_->cancel();
  co_return true;
}
