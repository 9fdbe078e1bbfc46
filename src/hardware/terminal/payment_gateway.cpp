/*
 * Sends a JSON envelope to the back office's payment gateway and reduces the outcome to a status
 * and a body, filling the caller's log row on the way. The caller keeps ownership of the row and
 * of writing it to the log.
 */
#include "hardware/terminal/payment_gateway.h"

#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"

QString gatewayText(const Json& value) {
  if (value.is_string()) return json::qs(value.get<std::string>());
  if (value.is_null()) return QString();
  return json::dump(value);
}

QCoro::Task<GatewayAnswer> PaymentGateway::post(Json envelope, ApiRequest& row, std::optional<qint64> timeoutMs,
                                                std::shared_ptr<CancelToken> cancel) {
  const QString token = context_->readPreference(QStringLiteral("token")).value_or(QString());
  // The endpoint must be selected before the base address is read, or the request could go to the
  // previous server.
  co_await context_->selectEndpoint();
  DioClient& client = *context_->backOffice;
  // Trailing slashes are dropped, so a base ending in "/api//" gives "/api/paymentGateway".
  QString base = client.baseUrl().toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString address = base + QStringLiteral("/paymentGateway");
  row.uri = address;
  row.request = json::dump(envelope);

  RequestOptions options = RequestOptions::bearer(token);
  options.timeoutMs = timeoutMs;
  options.cancelToken = std::move(cancel);
  GatewayAnswer answer;
  try {
    // The envelope travels as its JSON text, as the gateway expects it.
    const std::optional<DioResponse> response =
        co_await client.post(address, Json(json::utf8(*row.request)), options, true);
    if (response) {
      answer.status = response->statusCode;
      answer.body = response->data;
    }
  } catch (const DioException& e) {
    // A connection error marks the row 400, leaves its response unset and goes on to the caller.
    // Other kinds become an ordinary answer with the error's own status and body.
    if (e.kind() == DioException::Kind::connectionError) {
      row.status = QStringLiteral("400");
      throw;
    }
    answer.status = e.statusCode();
    answer.body = e.responseBody();
  }
  row.status = QString::number(answer.status);
  row.response = answer.body;
  co_return answer;
}
