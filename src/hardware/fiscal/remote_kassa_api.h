#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request_log.h"

class DioClient;

using KassaHeaders = QList<QPair<QByteArray, QByteArray>>;

// What a cash-register service answered, whatever the status.
struct KassaAnswer {
  int status = 0;
  Json body;  // decoded from JSON; a text body as text
  QString bodyText;

  bool ok() const { return status >= 200 && status <= 299; }
};

// Sends one request of a cash-register service to its full address and
// writes its request-log row once an answer came. A connection failure is
// logged without a status and rethrown; a time-out is rethrown unlogged.
class RemoteKassaApi {
 public:
  RemoteKassaApi(std::shared_ptr<DioClient> client, ApiRequestLog log, qint64 timeoutMs)
      : client_(std::move(client)), log_(std::move(log)), timeoutMs_(timeoutMs) {}

  // A secret answer (a token) is logged as "***".
  QCoro::Task<KassaAnswer> exchange(QByteArray method, ApiRequest row, QString url, Json body,
                                    KassaHeaders headers, bool secretAnswer = false);

  // reKassa's reading of an answer: a success gives its body; a failed
  // request fails with the body's "message" or "error", gives none for an
  // object without them, and fails with the client's text otherwise.
  QCoro::Task<std::optional<Json>> postRequest(ApiRequest row, QString url, Json body, KassaHeaders headers,
                                               bool secretAnswer = false);
  QCoro::Task<std::optional<Json>> getRequest(ApiRequest row, KassaHeaders headers, QString url);

 private:
  static std::optional<Json> rekassaReading(const KassaAnswer& answer);

  std::shared_ptr<DioClient> client_;
  ApiRequestLog log_;
  qint64 timeoutMs_;
};
