#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "core/json/json_fwd.h"

namespace json {

std::string utf8(const QString& s);
QString qs(const std::string& s);

// Text form of a value the way records read it: a text as itself, a number
// as its shortest text (an integer 5 as "5", a real 10 as "10.0"), true and
// false as "true"/"false", null as "null", objects and lists as JSON text.
QString textForm(const Json& value);

// The text form of `object[key]`; an absent key or a null value reads "null".
QString text(const Json& object, std::string_view key);
// As text(), but an absent key or null gives std::nullopt (optional fields).
std::optional<QString> optText(const Json& object, std::string_view key);

// Shortest decimal text of a double that reads back to the same value,
// always with a fraction part ("10.0", "0.1", "1e+21").
QString doubleText(double value);

// Parses text as a number; `fallback` when it is not one.
double toDouble(const QString& text, double fallback = 0.0);

// JSON text of a value (compact) and a parse that gives null on bad input.
QString dump(const Json& value);
Json parseOrNull(const QString& text);

}  // namespace json
