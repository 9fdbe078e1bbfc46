#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// One row of `api_request`: a call to a payment device, fiscal service or
// device SDK with what was sent and answered.
struct ApiRequest {
  std::optional<QString> id;
  std::optional<QString> ipAddress;
  std::optional<QString> method;  // "connect", "POST", "SDK", "printPlaintext"
  std::optional<QString> uri;
  std::optional<QString> function;  // the operation, e.g. "getStatus"
  std::optional<QString> apiName;   // the provider, e.g. "kaspi"
  std::optional<QString> request;   // "{}" when none
  Json response;                    // a map is stored as its JSON text
  std::optional<QString> status;
  std::optional<QString> apId;
  std::optional<QString> contentType;
  std::optional<QString> orderId;
  std::optional<QString> createDt;  // "yyyy-MM-dd HH:mm:ss"
  std::optional<QString> idlink = QStringLiteral("0");

  static constexpr const char* table = "api_request";

  // Keys: id, ip_address, method, uri, api_name, function, request,
  // response, status, ap_id, order_id, create_dt, idlink, content_type.
  Json toJson() const;

  // The response as stored: a map or list as its JSON text, a text as it is.
  Json storedResponse() const;
};
