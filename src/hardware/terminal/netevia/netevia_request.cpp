#include "hardware/terminal/netevia/netevia_request.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/dio_client.h"
#include "hardware/terminal/netevia/netevia.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"

namespace {

using T = TransactionType;

QString textAtNeteviaRequest(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? QString() : gatewayText(*it);
}

}  // namespace

NeteviaRequest::NeteviaRequest(TerminalData& data, std::shared_ptr<const PaymentGatewayContext> context)
    : data_(data), gateway_(std::move(context)), cancel_(std::make_shared<CancelToken>()) {
  row_.method = QStringLiteral("POST");
  row_.function = transactionTypeName(data.transactionType);
  row_.apiName = paymentProviders().find(AppTerminalTypeProvider::netevia)->logName;
  if (data.order) row_.orderId = data.order->dOrder.id;
  row_.idlink = QStringLiteral("0");
}

bool NeteviaRequest::checkResponseData(TransactionType type, const Json& answer) {
  if (!answer.is_object() || textAtNeteviaRequest(answer, "Status") != QLatin1String("success")) return false;
  const QString code = textAtNeteviaRequest(answer, "ErrorCode");
  switch (type) {
    case T::auth:
    case T::sale:
    case T::voidt:
    case T::refund:
      return code == QLatin1String("000") || code == QLatin1String("100");
    case T::addTip:
      return (code == QLatin1String("000") || code == QLatin1String("100")) &&
             textAtNeteviaRequest(answer, "ResultText") == QLatin1String("APPROVED");
    case T::closingBatch:
      return code == QLatin1String("00");
    case T::getBatch:
      return code == QLatin1String("000");
    default:
      return true;
  }
}

QCoro::Task<TerminalResult> NeteviaRequest::send() {
  TerminalResult result = TerminalResult::failure(AppTerminalTypeProvider::netevia);
  const Json envelope = Netevia(data_).toJson();
  std::exception_ptr failure;
  try {
    spawnGuarded(
        [flag = canCancel_]() -> QCoro::Task<> {
          co_await Clock::instance().sleep(kCancelAfterMs);
          *flag = true;
        },
        QStringLiteral("NeteviaRequest"), QStringLiteral("cancelGuard"));
    const GatewayAnswer answer = co_await gateway_.post(envelope, row_, std::nullopt, cancel_);
    co_await handle(result, answer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    LogOptions options;
    options.disableDialog = true;
    const QString text = ExceptionUtils::describe(failure);
    result.error = text;
    result.errorMessage.reset();
    row_.response = json::utf8(text);
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("NeteviaRequest"),
                                        QStringLiteral("sendRequest"), options);
  }
  co_await gateway_.context().log(row_);
  co_return result;
}

QCoro::Task<> NeteviaRequest::handle(TerminalResult& result, const GatewayAnswer& answer) {
  if (answer.body.is_null() || (answer.body.is_string() && answer.body.get<std::string>().empty()))
    throw std::runtime_error("Empty response from terminal");
  if (answer.status != 200) {
    co_await handleError(result, gatewayText(answer.body));
    co_return;
  }
  const T type = data_.transactionType;
  if (checkResponseData(type, answer.body)) {
    Json stored = answer.body;
    if (type == T::closingBatch) {
      bool ok = false;
      double credit = textAtNeteviaRequest(answer.body, "CreditAmt").toDouble(&ok);
      if (!ok) credit = 0;
      const std::optional<QString> refused =
          co_await offerClosedBatch(gateway_.context().instantFunding, credit / 100, stored);
      if (refused) {
        result.errorMessage = refused;
        LogOptions options;
        options.disableDialog = true;
        co_await ExceptionUtils::logRuntime(*refused, QString(), QStringLiteral("NeteviaRequest"),
                                            QStringLiteral("instantFunding"), options);
      }
    }
    result.data = TerminalFunctions::addPaymentData(data_, QStringLiteral("netevia"), std::move(stored));
    result.status = QStringLiteral("success");
    result.result = TransactionResult::success;
    co_return;
  }
  if (answer.body.is_object() && answer.body.contains("ErrorText")) {
    const QString code = textAtNeteviaRequest(answer.body, "ErrorCode");
    QString message;
    if (code == QLatin1String("A23")) {
      message = QStringLiteral("No transactions");
    } else if (code == QLatin1String("220")) {
      message = QStringLiteral("Terminal offline");
    }
    co_await handleError(result, textAtNeteviaRequest(answer.body, "ErrorText"), message);
  } else if (answer.body.is_object() && answer.body.contains("message")) {
    co_await handleError(result, textAtNeteviaRequest(answer.body, "message"));
  } else {
    co_await handleError(result, QStringLiteral("Unknown error"));
  }
}

QCoro::Task<> NeteviaRequest::handleError(TerminalResult& result, QString text,
                                          std::optional<QString> errorMessage) {
  result.error = text;
  result.errorMessage = std::move(errorMessage);
  row_.response = json::utf8(text);
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(QStringLiteral("netevia: ") + text, QString(),
                                      QStringLiteral("NeteviaRequest"), QStringLiteral("sendRequest"), options);
}

QCoro::Task<bool> NeteviaRequest::disconnection() {
  if (!*canCancel_) co_return false;
  cancel_->cancel();
  co_return true;
}
