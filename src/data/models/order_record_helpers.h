#pragma once

#include <optional>

#include "core/json/json.h"

// Value forms shared by the order records.
namespace orderjson {

inline double number(const Json& row, std::string_view key, double fallback = 0) {
  return json::toDouble(json::text(row, key), fallback);
}

inline qint64 integer(const Json& row, std::string_view key, qint64 fallback = 0) {
  bool ok = false;
  const qint64 v = json::text(row, key).trimmed().toLongLong(&ok);
  return ok ? v : fallback;
}

inline Json nullable(const std::optional<QString>& value) { return value ? Json(json::utf8(*value)) : Json(); }

// Discount fields go out as null when nothing is discounted.
inline Json zeroAsNull(double value) { return value == 0 ? Json() : Json(value); }

}  // namespace orderjson
