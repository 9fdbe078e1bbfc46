#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request_log.h"
#include "hardware/terminal/instant_funding_offer.h"

class CancelToken;
class DioClient;

// What the providers that reach a card terminal through the back office's
// payment gateway need from the rest of the terminal.
struct PaymentGatewayContext {
  std::shared_ptr<DioClient> backOffice;
  // Points the back-office client at the current server.
  std::function<QCoro::Task<>()> selectEndpoint;
  std::function<std::optional<QString>(const QString&)> readPreference;
  ApiRequestLog log;
  // Absent: nothing is offered.
  InstantFundingOffer instantFunding;
};

// The gateway's answer whatever its HTTP status; status 400 when no
// response came at all.
struct GatewayAnswer {
  int status = 400;
  Json body;
};

// Posts one envelope to "/paymentGateway" of the back office with the
// stored bearer token, and fills the request-log row with the address, the
// envelope, the status and the answer. Transport failures (connection,
// time-out, cancel) are thrown.
class PaymentGateway {
 public:
  explicit PaymentGateway(std::shared_ptr<const PaymentGatewayContext> context) : context_(std::move(context)) {}

  // `timeoutMs` none: the client's long limit.
  QCoro::Task<GatewayAnswer> post(Json envelope, ApiRequest& row, std::optional<qint64> timeoutMs,
                                  std::shared_ptr<CancelToken> cancel);

  const PaymentGatewayContext& context() const { return *context_; }

 private:
  std::shared_ptr<const PaymentGatewayContext> context_;
};

// A JSON value as the text a log row or an error message shows: a text
// without quotes, anything else as JSON.
QString gatewayText(const Json& value);
