#pragma once

#include <QString>

#include "core/json/json.h"

// The pieces a provider's rows of a card-batch report are made of: its
// batch answer's fields as printed.
namespace BatchReportRows {

const Json& member(const Json& object, const char* key);
Json objectOf(const Json& value);
// A number sent as a number or as text; 0 for anything else.
double number(const Json& value);
// A field the provider sends in cents, as printed money without symbol.
Json cents(const Json& object, const char* key);
Json asSent(const Json& object, const char* key);
// Present values as sent, an absent one as the empty text.
Json orEmpty(const Json& object, const char* key);
// One transaction row.
Json row(const QString& item, const Json& amount);
QString plain(const Json& value);

}  // namespace BatchReportRows
