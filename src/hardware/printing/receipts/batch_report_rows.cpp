/*
 * Turns single fields of a provider's batch answer into values a report can print, reading them
 * through JsonFields so that a missing member arrives as null instead of failing.
 */
#include "hardware/printing/receipts/batch_report_rows.h"

#include "core/money/decimal_extension.h"
#include "hardware/printing/receipts/json_fields.h"

namespace BatchReportRows {

const Json& member(const Json& object, const char* key) { return JsonFields::at(object, key); }

Json objectOf(const Json& value) { return value.is_object() ? value : Json::object(); }

double number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return json::toDouble(json::qs(value.get<std::string>()));
  return 0;
}

Json cents(const Json& object, const char* key) {
  // Null gives 0 directly, and number() also turns other unusable kinds into 0; a sent 1250 or
  // "1250" becomes 12.5 before it is formatted.
  const Json& value = member(object, key);
  return json::utf8(DecimalExtension::correctWithString(value.is_null() ? 0 : number(value) / 100.0));
}

Json asSent(const Json& object, const char* key) { return member(object, key); }

Json orEmpty(const Json& object, const char* key) {
  const Json& value = member(object, key);
  return value.is_null() ? Json("") : value;
}

Json row(const QString& item, const Json& amount) { return Json{{"item", json::utf8(item)}, {"amount", amount}}; }

QString plain(const Json& value) { return JsonFields::text(value); }

}  // namespace BatchReportRows
