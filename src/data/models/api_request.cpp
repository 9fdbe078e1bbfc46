/*
 * Turns a request-log record into a JSON object keyed by column name, writing null for an absent
 * field so that all the keys are present.
 */
#include "data/models/api_request.h"

using json::utf8;

namespace {
Json nullable(const std::optional<QString>& value) {
  return value ? Json(utf8(*value)) : Json();
}
}  // namespace

Json ApiRequest::storedResponse() const {
  // Only objects and arrays become text; a null, number or boolean passes through below with its
  // own JSON type.
  if (response.is_object() || response.is_array()) return utf8(json::dump(response));
  return response;
}

Json ApiRequest::toJson() const {
  Json j = Json::object();
  j["id"] = nullable(id);
  j["ip_address"] = nullable(ipAddress);
  j["method"] = nullable(method);
  j["uri"] = nullable(uri);
  j["api_name"] = nullable(apiName);
  j["function"] = nullable(function);
  j["request"] = nullable(request);
  j["response"] = storedResponse();
  j["status"] = nullable(status);
  j["ap_id"] = nullable(apId);
  j["order_id"] = nullable(orderId);
  j["create_dt"] = nullable(createDt);
  j["idlink"] = nullable(idlink);
  j["content_type"] = nullable(contentType);
  return j;
}
