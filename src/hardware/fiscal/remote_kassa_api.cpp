#include "hardware/fiscal/remote_kassa_api.h"

#include <stdexcept>

#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"

namespace {

QString textOf(const Json& body) {
  if (body.is_string()) return json::qs(body.get<std::string>());
  return json::dump(body);
}

}  // namespace

QCoro::Task<KassaAnswer> RemoteKassaApi::exchange(QByteArray method, ApiRequest row, QString url, Json body,
                                                  KassaHeaders headers, bool secretAnswer) {
  RequestOptions options;
  options.headers = std::move(headers);
  options.timeoutMs = timeoutMs_;
  KassaAnswer answer;
  std::optional<DioException> failure;
  try {
    std::optional<DioResponse> response;
    if (method == "GET") {
      response = co_await client_->get(url, options);
    } else {
      response = co_await client_->post(url, std::move(body), options);
    }
    if (response) {
      answer.status = response->statusCode;
      answer.body = response->data;
    }
  } catch (const DioException& e) {
    failure = e;
  }
  if (failure && failure->kind() == DioException::Kind::connectionError) {
    row.response = "null";
    co_await log_(row);
    throw *failure;
  }
  if (failure) {
    answer.status = failure->statusCode();
    answer.body = failure->responseBody();
  }
  answer.bodyText = textOf(answer.body);
  row.response = secretAnswer && answer.ok() ? "***" : json::utf8(answer.bodyText);
  row.status = QString::number(answer.status);
  co_await log_(row);
  co_return answer;
}

std::optional<Json> RemoteKassaApi::rekassaReading(const KassaAnswer& answer) {
  if (answer.ok()) return answer.body;
  if (!answer.body.is_object()) {
    throw std::runtime_error(
        QStringLiteral("The request returned an invalid status code of %1").arg(answer.status).toStdString());
  }
  for (const char* key : {"message", "error"}) {
    const auto it = answer.body.find(key);
    if (it != answer.body.end()) throw std::runtime_error(json::utf8(json::textForm(*it)));
  }
  return std::nullopt;
}

QCoro::Task<std::optional<Json>> RemoteKassaApi::postRequest(ApiRequest row, QString url, Json body,
                                                             KassaHeaders headers, bool secretAnswer) {
  co_return rekassaReading(co_await exchange("POST", std::move(row), std::move(url), std::move(body),
                                             std::move(headers), secretAnswer));
}

QCoro::Task<std::optional<Json>> RemoteKassaApi::getRequest(ApiRequest row, KassaHeaders headers,
                                                            QString url) {
  co_return rekassaReading(
      co_await exchange("GET", std::move(row), std::move(url), Json(), std::move(headers)));
}
