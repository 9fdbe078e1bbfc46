#include "hardware/terminal/halyk_tap2pay/halyk_tap2pay_request.h"

#include <QCryptographicHash>
#include <QUuid>

#include <cmath>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"
#include "platform/halyk_tap2pay_sdk/halyk_tap2pay_sdk_platform.h"

namespace {

using T = TransactionType;
using P = AppTerminalTypeProvider;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

[[noreturn]] void fail(const QString& text) {
  throw std::runtime_error(text.toStdString());
}

Json memberHalykTap2payRequest(const Json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it == object.end() ? Json() : *it;
}

QString textOrFail(const Json& object, const char* key) {
  const Json value = memberHalykTap2payRequest(object, key);
  if (!value.is_string()) fail(QString::fromLatin1(key) + QStringLiteral(" is not a text"));
  return json::qs(value.get<std::string>());
}

Json amountData(double amount) {
  return Json{{"currencyCode", "643"}, {"amount", HalykTap2Pay::hundredths(amount)}, {"amountExponent", "2"}};
}

Json credentials(const QString& token) {
  return Json{{"authorizationToken", json::utf8(token)}};
}

// The stored forms of secrets: a log row keeps that they were sent, not them.
Json masked(Json body) {
  if (body.contains("SysPwd")) body["SysPwd"] = "***";
  if (body.contains("Token")) body["Token"] = "***";
  if (body.contains("credentials") && body["credentials"].is_object())
    body["credentials"]["authorizationToken"] = "***";
  return body;
}

QString nowText() {
  const QDateTime now = Clock::instance().now().toLocalTime();
  QString text = now.toString(kTimeFormat);
  if (const qint64 rest = Clock::instance().nowMicros() % 1000; rest != 0)
    text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
  return text;
}

}  // namespace

qint64 HalykTap2Pay::hundredths(double amount) {
  return std::llround(amount * 100);
}

QString HalykTap2Pay::hashPassword(const QString& salt, const QString& password) {
  return QString::fromLatin1(
      QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

Json HalykTap2Pay::toJsonGetToken(const std::function<QString(const QString&, const QString&)>& decrypt,
                                  const QString& salt, const QString& language) const {
  if (!data_.paymentDevice) fail(QStringLiteral("no payment device"));
  const SPaymentDevice& device = *data_.paymentDevice;
  if (!device.extra || device.extra->isEmpty()) fail(QStringLiteral("no authorization data"));
  const QString plain = decrypt(*device.extra, QStringLiteral("payment device ") + device.id);
  Json credentials = plain.isEmpty() ? Json::object() : Json::parse(json::utf8(plain));
  if (!credentials.is_object()) fail(QStringLiteral("no authorization data"));
  return Json{{"@MsgNum", json::utf8(QUuid::createUuid().toString(QUuid::WithoutBraces))},
              {"OpLogin", memberHalykTap2payRequest(credentials, "login")},
              {"SysLogin", memberHalykTap2payRequest(credentials, "sysLogin")},
              {"SysPwd", json::utf8(hashPassword(salt, textOrFail(credentials, "sysPassword")))},
              {"Lang", language == QLatin1String("ru") ? "rus" : "eng"}};
}

Json HalykTap2Pay::toJson(const QString& operationType, const QString& token) const {
  if (operationType == QLatin1String("CLOSE_DAY")) return Json{{"credentials", credentials(token)}};
  if (operationType == QLatin1String("REFUND")) {
    if (!data_.paymentData) fail(QStringLiteral("error. no payment data"));
    const Json block = memberHalykTap2payRequest(*data_.paymentData, "halykTap2Pay");
    if (!block.is_object()) fail(QStringLiteral("error. incorrect payment data"));
    const Json auth = memberHalykTap2payRequest(block, "auth");
    if (!auth.is_object()) fail(QStringLiteral("error. no auth payment"));
    const Json transaction = memberHalykTap2payRequest(auth, "transaction");
    return Json{{"credentials", credentials(token)},
                {"operationData",
                 {{"instrument", "CARD"},
                  {"amountData", amountData(data_.mainAmt)},
                  {"parentTransaction",
                   {{"terminalId", memberHalykTap2payRequest(transaction, "terminalId")},
                    {"operationDay", memberHalykTap2payRequest(transaction, "operationDay")},
                    {"transactionNumber", memberHalykTap2payRequest(transaction, "transactionNumber")}}}}}};
  }
  Json products = Json::array();
  if (data_.order) {
    for (const TOrder& line : data_.order->tOrders) {
      products.push_back(Json{{"name", json::utf8(line.name)},
                              {"price", hundredths(line.price)},
                              {"quantity", line.quantity},
                              {"quantityExponent", "0"},
                              {"taxRate", "TAX_20"},
                              {"accountingSubject", "PRODUCT"}});
    }
  }
  return Json{{"credentials", credentials(token)},
              {"operationData",
               {{"instrument", "CARD"},
                {"operationExternalId",
                 data_.transactionUniqueId ? Json(json::utf8(*data_.transactionUniqueId)) : Json()},
                {"amountData", amountData(data_.mainAmt)},
                {"goods", {{"product", products}}}}}};
}

HalykTap2PayRequest::HalykTap2PayRequest(TerminalData& data, std::shared_ptr<HalykTap2paySdkPlatform> sdk,
                                         std::shared_ptr<const Tap2PayContext> context)
    : data_(data), sdk_(std::move(sdk)), context_(std::move(context)) {
  row_.apiName = paymentProviders().find(AppTerminalTypeProvider::halykTap2Pay)->logName;
  if (data.order) row_.orderId = data.order->dOrder.id;
  row_.idlink = QStringLiteral("0");
}

QCoro::Task<> HalykTap2PayRequest::writeRow() {
  co_await context_->gateway->log(row_);
}

QCoro::Task<TerminalResult> HalykTap2PayRequest::send() {
  switch (data_.transactionType) {
    case T::auth:
    case T::sale:
      co_return co_await sendRequest(QStringLiteral("PAYMENT"));
    case T::refund:
    case T::voidt:
      co_return co_await sendRequest(QStringLiteral("REFUND"));
    case T::closingBatch:
      co_return co_await sendRequest(QStringLiteral("CLOSE_DAY"));
    default:
      co_return TerminalResult::failure(P::halykTap2Pay);
  }
}

QCoro::Task<QString> HalykTap2PayRequest::getToken() {
  const PaymentGatewayContext& gateway = *context_->gateway;
  const std::optional<QString> stamp = gateway.readPreference(QStringLiteral("halykTap2PayTokenExp"));
  if (stamp) {
    const QDateTime received = QDateTime::fromString(stamp->left(23), kTimeFormat);
    const qint64 minutes = received.msecsTo(Clock::instance().now().toLocalTime()) / 60'000;
    if (received.isValid() && minutes < kTokenMinutes)
      co_return gateway.readPreference(QStringLiteral("halykTap2PayToken")).value_or(QString());
  }
  const std::optional<QString> token = co_await auth();
  co_return token.value_or(QString());
}

QCoro::Task<std::optional<QString>> HalykTap2PayRequest::auth() {
  const PaymentGatewayContext& gateway = *context_->gateway;
  DioClient& client = *gateway.backOffice;
  QString base = client.baseUrl().toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString address = base + QStringLiteral("/halykGetToken");
  std::exception_ptr failure;
  std::optional<QString> token;
  try {
    const Json body = HalykTap2Pay(data_).toJsonGetToken(context_->decrypt, context_->salt,
                                                         AppLocalizations::instance().language());
    const QString bearer = gateway.readPreference(QStringLiteral("token")).value_or(QString());
    row_.function = QStringLiteral("getToken");
    row_.method = QStringLiteral("POST");
    row_.uri = address;
    row_.request = json::dump(masked(body));
    co_await gateway.selectEndpoint();
    int status = 400;
    Json answer;
    try {
      RequestOptions options = RequestOptions::bearer(bearer);
      const std::optional<DioResponse> response = co_await client.post(address, body, options, true);
      if (response) {
        status = response->statusCode;
        answer = response->data;
      }
    } catch (const DioException& e) {
      if (e.kind() == DioException::Kind::connectionError) throw;
      status = e.statusCode();
      answer = e.responseBody();
    }
    if (answer.is_string()) {
      const Json decoded = json::parseOrNull(json::qs(answer.get<std::string>()));
      if (!decoded.is_null()) answer = decoded;
    }
    row_.status = QString::number(status);
    row_.response = masked(answer);
    if (answer.is_null()) fail(QStringLiteral("Empty response from terminal"));
    if (status != 200) fail(gatewayText(answer));
    const Json description = memberHalykTap2payRequest(memberHalykTap2payRequest(answer, "Response"), "Description");
    if (!description.is_null() && !gatewayText(description).isEmpty()) fail(gatewayText(description));
    if (answer.contains("Token")) {
      token = gatewayText(answer["Token"]);
      co_await context_->writePreference(QStringLiteral("halykTap2PayToken"), *token);
      co_await context_->writePreference(QStringLiteral("halykTap2PayTokenExp"), nowText());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  co_await writeRow();
  if (failure) std::rethrow_exception(failure);
  co_return token;
}

QCoro::Task<TerminalResult> HalykTap2PayRequest::sendRequest(QString operationType) {
  TerminalResult result = TerminalResult::failure(P::halykTap2Pay);
  std::exception_ptr failure;
  try {
    const QString token = co_await getToken();
    const Json body = HalykTap2Pay(data_).toJson(operationType, token);
    row_.function = operationType;
    row_.method = QStringLiteral("SDK");
    row_.uri = QString::fromLatin1(HalykTap2paySdkPlatform::kPackageName);
    row_.request = json::dump(masked(body));
    const std::optional<QString> answerText = co_await sdk_->startOperation(json::dump(body), operationType);
    row_.response = Json();
    if (answerText) row_.response = json::utf8(*answerText);
    if (!answerText) fail(QStringLiteral("Exception: Empty response from terminal"));
    const Json answer = json::parseOrNull(*answerText);
    if (!answer.is_object()) {
      result.error = *answerText;
    } else {
      row_.response = answer;
      const Json outcome = memberHalykTap2payRequest(answer, "result");
      if (!outcome.is_object()) fail(QStringLiteral("the answer has no result"));
      const Json host = memberHalykTap2payRequest(outcome, "hostResponse");
      const Json& decides = host.is_object() ? host : outcome;
      // Only the number 0 approves: a text "0" is not the app's approval.
      const Json code = memberHalykTap2payRequest(decides, "code");
      const bool approved = code.is_number_integer() && code.get<qint64>() == 0 &&
                            (host.is_object() || operationType == QLatin1String("CLOSE_DAY"));
      const Json description = memberHalykTap2payRequest(decides, "description");
      if (!description.is_null() && !description.is_string())
        fail(QStringLiteral("description is not a text"));
      QString text;
      if (description.is_string()) text = json::qs(description.get<std::string>());
      if (approved) {
        result.result = TransactionResult::success;
        result.status = text;
        result.data = TerminalFunctions::addPaymentData(data_, QStringLiteral("halykTap2Pay"), answer);
      } else {
        result.error = text;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result.error = ExceptionUtils::describe(failure);
    LogOptions options;
    options.disableDialog = true;
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("HalykTap2PayRequest"),
                                        QStringLiteral("sale"), options);
  }
  co_await writeRow();
  co_return result;
}
