#include "hardware/fiscal/rekassa_request.h"

#include <QUrl>
#include <QUuid>

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_functions.h"
#include "hardware/fiscal/rekassa.h"

namespace {

const QString kService = QStringLiteral("reKassa");

QByteArray newRequestId() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
}

// "Authorization", then "X-Request-ID" and "cash-register-password" when given.
KassaHeaders headersOf(const QString& token, const QByteArray& requestId = {}, const QString& password = {}) {
  KassaHeaders headers;
  headers.append({QByteArray("Authorization"), "Bearer " + token.toUtf8()});
  if (!requestId.isEmpty()) headers.append({QByteArray("X-Request-ID"), requestId});
  if (!password.isNull()) headers.append({QByteArray("cash-register-password"), password.toUtf8()});
  return headers;
}

std::runtime_error failure(const QString& text) {
  return std::runtime_error(json::utf8(text));
}

bool sameHost(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

RekassaRequest::RekassaRequest(std::shared_ptr<const FiscalContext> context, Json entry, const Fiscal& fiscal)
    : context_(std::move(context)),
      state_(*context_->rekassaState),
      entry_(std::move(entry)),
      fiscal_(fiscal),
      api_(context_->backOffice, context_->log, kTimeoutMs) {}

QCoro::Task<FiscalResult> RekassaRequest::send() {
  co_return co_await run(isFiscalReport(fiscal_.operation));
}

QCoro::Task<FiscalResult> RekassaRequest::run(bool isReport) {
  co_return co_await FiscalFunctions::failureAsResult(
      AppFiscalName::reKassa, QStringLiteral("reKassaRequest"), QStringLiteral("send"),
      [this, isReport]() -> QCoro::Task<FiscalResult> {
        co_await loadEndpoints();
        if (isReport) co_return co_await report();
        co_return co_await sale();
      });
}

QCoro::Task<> RekassaRequest::loadEndpoints() {
  if (!endpoints_) endpoints_ = co_await context_->fiscalization->endpoints();
}

bool RekassaRequest::isTestEnvironment() const {
  return endpoints_->testAccounts.contains(state_.accountPart);
}

QString RekassaRequest::baseUrl() const {
  return isTestEnvironment() ? endpoints_->rekassaTestUrl : endpoints_->rekassaUrl;
}

Json RekassaRequest::withRole(Json answer) const {
  if (!state_.role || !state_.role->is_object()) return answer;
  if (!answer.is_object()) answer = Json::object();
  for (auto it = state_.role->begin(); it != state_.role->end(); ++it) answer[it.key()] = it.value();
  return answer;
}

QCoro::Task<QString> RekassaRequest::getUrl(std::optional<TFiscalOperation> operation) {
  co_await loadEndpoints();
  const QString account = FiscalFunctions::accountPart(context_->preferences.read(QStringLiteral("login")));
  if (account != state_.accountPart) {
    state_.clear();
    state_.accountPart = account;
  }
  if (!operation) co_return baseUrl();
  if (*operation == TFiscalOperation::auth) {
    co_return baseUrl() + QStringLiteral("/auth/login?apiKey=") +
        (isTestEnvironment() ? endpoints_->rekassaTestKey : endpoints_->rekassaKey);
  }
  if (!state_.registerId) state_.registerId = co_await getCashRegisterId();
  const QString crs = baseUrl() + QStringLiteral("/crs/") + *state_.registerId;
  if (isFiscalReport(*operation)) co_return crs + QStringLiteral("/shifts?includeOpen=true&page=0&size=1");
  co_return crs + QStringLiteral("/tickets");
}

QCoro::Task<QString> RekassaRequest::getToken() {
  if (state_.tokenTime.isValid() && state_.tokenTime.secsTo(Clock::instance().now()) / 60 <= 9) {
    co_return QString(state_.token);
  }
  co_return (co_await auth()).value_or(QString());
}

QCoro::Task<std::optional<QString>> RekassaRequest::auth() {
  const QString url = co_await getUrl(TFiscalOperation::auth);
  ApiRequest r = fiscal_.requestRow(kService, QStringLiteral("auth"), true);
  // The row keeps neither the partner key nor the password.
  r.uri = url.left(url.indexOf(QLatin1String("apiKey=")) + 7);
  r.request = json::dump(Json{{"number", json::utf8(FiscalFunctions::entryText(entry_, "serial"))}});
  const Json body{{"number", json::utf8(FiscalFunctions::entryText(entry_, "serial"))},
                  {"password", json::utf8(FiscalFunctions::entryText(entry_, "password"))}};
  // The answer is the token itself.
  const auto answer = co_await api_.postRequest(std::move(r), url, body, {}, true);
  if (!answer) co_return std::nullopt;
  state_.token = answer->is_string() ? json::qs(answer->get<std::string>()) : json::textForm(*answer);
  state_.tokenTime = Clock::instance().now();
  // A copy: QCoro's promise moves from any named value given to co_return.
  co_return std::optional<QString>(state_.token);
}

QCoro::Task<QString> RekassaRequest::getCashRegisterId() {
  const QString url = baseUrl() + QStringLiteral("/crs");
  const QString token = co_await getToken();
  ApiRequest r = fiscal_.requestRow(kService, QStringLiteral("CashRegisterlist"), true);
  r.uri = url;
  const auto answer = co_await api_.getRequest(std::move(r), headersOf(token), url);
  if (!answer) throw failure(QStringLiteral("error"));
  const Json& role = answer->at("_embedded").at("userCashRegisterRoles").at(0);
  state_.role = role;
  co_return role.is_null() ? QString() : json::textForm(role.at("cashRegister").at("id"));
}

QCoro::Task<std::optional<Json>> RekassaRequest::getShift() {
  const QString url = co_await getUrl(fiscal_.operation);
  const QString token = co_await getToken();
  ApiRequest r = fiscal_.requestRow(kService, QStringLiteral("getShift"), false);
  r.uri = url;
  co_return co_await api_.getRequest(std::move(r), headersOf(token, newRequestId()), url);
}

QCoro::Task<FiscalResult> RekassaRequest::sale() {
  if (!fiscal_.order) co_return FiscalResult::failure(AppFiscalName::reKassa, QStringLiteral("error"));
  const QString url = co_await getUrl(fiscal_.operation);
  const QString token = co_await getToken();
  const QString cashId = context_->preferences.read(QStringLiteral("cashid")).value_or(QString());
  const Json body = Rekassa(*fiscal_.order, fiscal_.operation, cashId, Clock::instance().now()).toJsonSale();
  ApiRequest r = fiscal_.requestRow(kService, fiscalOperationName(fiscal_.operation), true);
  r.uri = url;
  r.request = json::dump(body);
  const auto answer = co_await api_.postRequest(std::move(r), url, body,
                                                headersOf(token, fiscal_.order->dOrder.guid.toUtf8()));
  if (!answer) co_return FiscalResult::failure(AppFiscalName::reKassa, QStringLiteral("error"));
  std::optional<Json> paymentData = fiscal_.paymentData;
  FiscalResult result;
  result.result = TransactionKassaResult::success;
  result.fiscalName = AppFiscalName::reKassa;
  result.data = FiscalFunctions::addPaymentData(kService, fiscal_.operation, paymentData, withRole(*answer));
  co_return result;
}

void RekassaRequest::checkServiceHost(const QString& link) const {
  if (!sameHost(QUrl(link), QUrl(baseUrl()))) {
    throw failure(AppLocalizations::instance().text(u"fiscalReportLinkForeignHost"));
  }
}

QCoro::Task<FiscalResult> RekassaRequest::report() {
  const auto shifts = co_await getShift();
  if (!shifts) co_return FiscalResult::failure(AppFiscalName::reKassa, QStringLiteral("error"));
  const Json& links = shifts->at("_embedded").at("shifts").at(0).at("_links");
  if (!links.contains("xReport")) throw failure(QStringLiteral("Cмена закрыта"));
  const bool isZ = fiscal_.operation == TFiscalOperation::zReport;
  const QString link = json::textForm(links.at(isZ ? "close" : "xReport").at("href"));
  checkServiceHost(link);
  const QString token = co_await getToken();
  const KassaHeaders headers = headersOf(token, newRequestId(), FiscalFunctions::entryText(entry_, "pin"));
  ApiRequest r = fiscal_.requestRow(kService, fiscalOperationName(fiscal_.operation), false);
  r.uri = link;
  std::optional<Json> answer;
  if (isZ) {
    answer = co_await api_.postRequest(std::move(r), link, Json(), headers);
  } else {
    answer = co_await api_.getRequest(std::move(r), headers, link);
  }
  if (!answer) co_return FiscalResult::failure(AppFiscalName::reKassa, QStringLiteral("error"));
  FiscalResult result;
  result.result = TransactionKassaResult::success;
  result.fiscalName = AppFiscalName::reKassa;
  result.data = withRole(*answer);
  co_return result;
}
