#include "hardware/terminal/netevia/netevia_instant_funding.h"

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"

namespace {

QString textAtNeteviaInstantFunding(const Json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it == object.end() ? QString() : gatewayText(*it);
}

[[noreturn]] void refuse(const QString& text) { throw std::runtime_error(text.toStdString()); }

}  // namespace

NeteviaInstantFunding::NeteviaInstantFunding(std::shared_ptr<const InstantFundingContext> context)
    : context_(std::move(context)) {
  row_.method = QStringLiteral("POST");
  row_.apiName = QStringLiteral("netevia_instant_funding");
  row_.idlink = QStringLiteral("0");
}

QCoro::Task<std::optional<QString>> NeteviaInstantFunding::offer(std::shared_ptr<const InstantFundingContext> context,
                                                                 double amount) {
  NeteviaInstantFunding funding(std::move(context));
  co_return co_await funding.handle(amount);
}

QCoro::Task<std::optional<QString>> NeteviaInstantFunding::handle(double amount) {
  const std::optional<QString> merchant = co_await context_->merchantId();
  if (!merchant || merchant->isEmpty()) co_return std::nullopt;
  const Json verified = co_await sendInstant(QStringLiteral("verify"), amount);
  checkInstantResult(verified);
  const double available = json::toDouble(gatewayText(verified.value("amount", Json())));
  const QString text = QStringLiteral("$") + json::doubleText(available) +
                       QStringLiteral(" available for instant deposit.\nFees may apply based on your fee schedule. "
                                      "Would you like to perform this service?");
  const bool accepted = co_await showDialog(text);
  if (!accepted) co_return std::nullopt;
  const Json transferred = co_await sendInstant(QString(), available);
  checkInstantResult(transferred);
  co_return gatewayText(transferred.value("amount", Json()));
}

QCoro::Task<Json> NeteviaInstantFunding::sendInstant(QString word, double amount) {
  const PaymentGatewayContext& backOffice = *context_->backOffice;
  const QString token = backOffice.readPreference(QStringLiteral("token")).value_or(QString());
  co_await backOffice.selectEndpoint();
  QString base = backOffice.backOffice->baseUrl().toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString address = base + QStringLiteral("/netevia/instant-funding/transfers/") + word;
  Json body = Json::object();
  body["amount"] = amount;
  body["test"] = false;
  row_.uri = address;
  row_.function = word.isEmpty() ? QStringLiteral("transfers") : word;
  row_.request = json::dump(body);
  row_.status.reset();
  row_.response = Json();
  std::exception_ptr failure;
  Json answer;
  try {
    const RequestOptions options = RequestOptions::bearer(token);
    const std::optional<DioResponse> response = co_await backOffice.backOffice->post(address, body, options, true);
    if (!response) throw std::runtime_error("Empty response from instant funding");
    row_.status = QString::number(response->statusCode);
    answer = response->data;
    if (answer.is_string()) {
      Json decoded = Json::parse(answer.get<std::string>(), nullptr, false);
      if (!decoded.is_discarded()) answer = std::move(decoded);
    }
    row_.response = answer;
  } catch (...) {
    failure = std::current_exception();
  }
  co_await backOffice.log(row_);
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

bool NeteviaInstantFunding::checkInstantResult(const Json& answer) {
  if (textAtNeteviaInstantFunding(answer, "status") == QLatin1String("Success")) return true;
  const QString error = textAtNeteviaInstantFunding(answer, "error");
  if (!error.isEmpty()) refuse(error);
  const QString message = textAtNeteviaInstantFunding(answer, "message");
  if (!message.isEmpty()) refuse(message);
  refuse(gatewayText(answer));
}

QCoro::Task<bool> NeteviaInstantFunding::showDialog(QString text) {
  if (!context_->dialog) co_return false;
  const AppLocalizations& l10n = AppLocalizations::instance();
  const QString title = QStringLiteral("instant funding service");
  const QString accept = l10n.text(u"dialogButtonAccept");
  const QString deny = l10n.text(u"dialogButtonDeny");
  const bool accepted = co_await context_->dialog->ask(title, text, accept, deny);
  co_return accepted;
}
