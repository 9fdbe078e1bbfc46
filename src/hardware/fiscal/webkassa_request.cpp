#include "hardware/fiscal/webkassa_request.h"

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_functions.h"
#include "hardware/fiscal/webkassa.h"

namespace {

const QString kWebkassaRequestService = QStringLiteral("webKassa");
const QString kTokenKey = QStringLiteral("webkassaToken");
const QString kTokenTimeKey = QStringLiteral("webkassaTokenExp");
const QString kSentTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr qint64 kTokenLifeHours = 6;

std::runtime_error failureWebkassaRequest(const QString& text) {
  return std::runtime_error(json::utf8(text));
}

const Json& firstError(const Json& errors) {
  static const Json none = Json::object();
  return errors.is_array() && !errors.empty() && errors.front().is_object() ? errors.front() : none;
}

template <typename Work>
QCoro::Task<FiscalResult> loggedResult(QString method, Work work) {
  return FiscalFunctions::failureAsResult(AppFiscalName::webKassa, QStringLiteral("WebkassaRequest"),
                                          std::move(method), std::move(work));
}

}  // namespace

WebkassaRequest::WebkassaRequest(std::shared_ptr<const FiscalContext> context, Json entry,
                                 const Fiscal& fiscal)
    : context_(std::move(context)),
      entry_(std::move(entry)),
      fiscal_(fiscal),
      api_(context_->webkassaHttp, context_->log, kTimeoutMs) {}

QCoro::Task<FiscalResult> WebkassaRequest::send() {
  co_return co_await loggedResult(QStringLiteral("send"), [this]() -> QCoro::Task<FiscalResult> {
    endpoints_ = co_await context_->fiscalization->endpoints();
    if (isFiscalReport(fiscal_.operation)) co_return co_await report();
    co_return co_await sale();
  });
}

QString WebkassaRequest::getUrl() const {
  const QString account = FiscalFunctions::accountPart(context_->preferences.read(QStringLiteral("login")));
  return endpoints_.testAccounts.contains(account) ? endpoints_.webkassaTestUrl : endpoints_.webkassaUrl;
}

KassaHeaders WebkassaRequest::getHeaders() const {
  const QString account = FiscalFunctions::accountPart(context_->preferences.read(QStringLiteral("login")));
  const QString key =
      endpoints_.testAccounts.contains(account) ? endpoints_.webkassaTestKey : endpoints_.webkassaKey;
  return {{"Content-Type", "application/json"}, {"X-API-KEY", key.toUtf8()}};
}

QCoro::Task<KassaAnswer> WebkassaRequest::post(QString path, Json body, ApiRequest r) {
  const QString url = getUrl() + path;
  r.uri = url;
  if (!r.request) r.request = json::dump(body);
  co_return co_await api_.exchange("POST", std::move(r), url, std::move(body), getHeaders());
}

QCoro::Task<QString> WebkassaRequest::getToken() {
  const auto& prefs = context_->preferences;
  const QDateTime obtained =
      QDateTime::fromString(prefs.read(kTokenTimeKey).value_or(QString()), kSentTimeFormat);
  if (obtained.isValid() && obtained.secsTo(Clock::instance().now()) / 3600 < kTokenLifeHours) {
    co_return prefs.read(kTokenKey).value_or(QString());
  }
  const auto token = co_await auth();
  if (!token) throw failureWebkassaRequest(QStringLiteral("webKassa gave no token"));
  co_return *token;
}

QCoro::Task<std::optional<QString>> WebkassaRequest::auth() {
  ApiRequest r = fiscal_.requestRow(kWebkassaRequestService, QStringLiteral("auth"), true);
  // The row keeps the login, never the password.
  r.request = json::dump(Json{{"Login", json::utf8(FiscalFunctions::entryText(entry_, "login"))}});
  const Json body{{"Login", json::utf8(FiscalFunctions::entryText(entry_, "login"))},
                  {"Password", json::utf8(FiscalFunctions::entryText(entry_, "password"))}};
  const KassaAnswer answer = co_await post(QStringLiteral("/api/Authorize"), body, std::move(r));
  if (answer.status != 200) {
    throw failureWebkassaRequest(
        QStringLiteral("webKassa authorization failed (%1): %2").arg(answer.status).arg(answer.bodyText));
  }
  if (answer.body.contains("Data")) {
    const Json& data = answer.body["Data"];
    const QString token =
        data.is_object() && data.contains("Token") ? json::textForm(data["Token"]) : QString();
    co_await context_->preferences.write(kTokenKey, token);
    co_await context_->preferences.write(kTokenTimeKey, Clock::instance().now().toString(kSentTimeFormat));
    co_return token;
  }
  if (answer.body.contains("Errors")) {
    const Json& error = firstError(answer.body["Errors"]);
    throw failureWebkassaRequest(
        QStringLiteral("webKassa authorization refused (%1): %2")
            .arg(json::textForm(error.value("Code", Json())), json::textForm(error.value("Text", Json()))));
  }
  co_return std::nullopt;
}

QCoro::Task<FiscalResult> WebkassaRequest::refused(const Json& errors) {
  const Json& error = firstError(errors);
  if (error.value("Code", Json()) == 2) co_await auth();
  co_return FiscalResult::failure(AppFiscalName::webKassa, json::textForm(error.value("Text", Json(""))));
}

QCoro::Task<FiscalResult> WebkassaRequest::sale() {
  co_return co_await loggedResult(QStringLiteral("sale"), [this]() -> QCoro::Task<FiscalResult> {
    if (!fiscal_.order) co_return FiscalResult::failure(AppFiscalName::webKassa, QStringLiteral("error"));
    const QString token = co_await getToken();
    // Before the sales point's card type is known, card rows carry the
    // back office's own card type id.
    const QString cardId = context_->preferences.read(QStringLiteral("slipid")).value_or(QStringLiteral("2"));
    const Json body = Webkassa(token, entry_, fiscal_.operation, cardId).toJson(*fiscal_.order);
    const KassaAnswer answer = co_await post(
        QStringLiteral("/api/Check"), body,
        fiscal_.requestRow(kWebkassaRequestService, fiscalOperationName(fiscal_.operation), true));
    if (answer.status != 200) co_return FiscalResult::failure(AppFiscalName::webKassa, answer.bodyText);
    if (answer.body.contains("Errors")) co_return co_await refused(answer.body["Errors"]);
    if (!answer.body.contains("Data")) {
      co_return FiscalResult::failure(AppFiscalName::webKassa, QStringLiteral("webkasssa error"));
    }
    std::optional<Json> paymentData = fiscal_.paymentData;
    FiscalResult result;
    result.result = TransactionKassaResult::success;
    result.fiscalName = AppFiscalName::webKassa;
    result.data = FiscalFunctions::addPaymentData(kWebkassaRequestService, fiscal_.operation, paymentData,
                                                  answer.body["Data"]);
    co_return result;
  });
}

QCoro::Task<FiscalResult> WebkassaRequest::report() {
  co_return co_await loggedResult(QStringLiteral("report"), [this]() -> QCoro::Task<FiscalResult> {
    const QString token = co_await getToken();
    const Json body = Webkassa(token, entry_, fiscal_.operation, QString()).toJsonReport();
    const QString name = fiscalOperationName(fiscal_.operation);
    const KassaAnswer answer = co_await post(QStringLiteral("/api/") + name, body,
                                             fiscal_.requestRow(kWebkassaRequestService, name, false));
    if (answer.status != 200) co_return FiscalResult::failure(AppFiscalName::webKassa, answer.bodyText);
    if (answer.body.contains("Data")) {
      FiscalResult result;
      result.result = TransactionKassaResult::success;
      result.fiscalName = AppFiscalName::webKassa;
      result.data = answer.body;
      co_return result;
    }
    if (answer.body.contains("Errors")) co_return co_await refused(answer.body["Errors"]);
    co_return FiscalResult::failure(AppFiscalName::webKassa, QStringLiteral("webkasssa error"));
  });
}
