#pragma once

#include <initializer_list>

#include "core/json/json.h"

// Reading the answers of peers, whose members may be missing or of another
// kind than expected: a member that is not there reads as null.
namespace JsonFields {

inline const Json& at(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

inline const Json& path(const Json& object, std::initializer_list<const char*> keys) {
  const Json* current = &object;
  for (const char* key : keys) current = &at(*current, key);
  return *current;
}

// The text form of a present value, "" for null.
inline QString text(const Json& value) { return value.is_null() ? QString() : json::textForm(value); }

}  // namespace JsonFields
